#include "filters/ImportMessage.h"

namespace dsp {

namespace {

struct Texts {
    const char* en;
    const char* zh;
};

// "%s" stands for the message's detail.
Texts TextsOf(ImportMessageKind k) {
    using K = ImportMessageKind;
    switch (k) {
    case K::ThousandsSeparator:
        return {"read \"%s\" with a thousands separator", "“%s”按千位分隔符读取"};
    case K::DecimalComma:
        return {"read \",\" as the decimal point (first seen in \"%s\")",
                "“,”按小数点读取（首次出现于“%s”）"};
    case K::BadNumber:
        return {"\"%s\" is not a number; line not imported", "“%s”不是数字，此行未导入"};
    case K::MissingField:
        return {"no %s given; line not imported", "缺少 %s，此行未导入"};
    case K::OtherChannelBlock:
        return {"filters of channel block \"%s\" are not imported (only the first block is)",
                "通道段“%s”的滤波器未导入（只导入第一段）"};
    case K::CommandIgnored:
        return {"command \"%s\" holds no filter; ignored", "命令“%s”不含滤波器，已忽略"};
    case K::NoFilterNumber:
        return {"filters without a number are taken in file order", "无编号的滤波器按文件顺序读取"};
    case K::NotImportable:
        return {"filter type %s has no device band; not imported",
                "滤波器类型 %s 无对应频段，未导入"};
    case K::NoCrossover:
        return {"%s: this channel has no high-/low-pass filter; not imported",
                "%s：此通道没有高通/低通滤波器，未导入"};
    case K::ExtraCrossover:
        return {"a second %s; only the first is used", "第二个 %s，只使用第一个"};
    case K::FirstOrderCrossover:
        return {"%s is first order; set as the channel's Bessel filter",
                "%s 为一阶，设为通道的 Bessel 滤波器"};
    case K::Dropped:
        return {"more filters than bands: dropped (smaller gain)",
                "滤波器多于频段：增益较小，已舍弃"};
    case K::GainClamped:
        return {"gain %s dB lies outside -24 ... +12 dB; limited",
                "增益 %s dB 超出 -24 … +12 dB，已限制"};
    case K::SlopeLimited:
        return {"shelf slope %s lies outside the device's 0.40 ... 1.60; nearest used",
                "搁架斜率 %s 超出设备的 0.40 … 1.60，取最近值"};
    case K::OffKeptBypassed:
        return {"filter is OFF; kept as a BYPSS band", "滤波器为 OFF，保留为 BYPSS 频段"};
    case K::OffCrossover:
        return {"%s is OFF; the channel's crossover is left as it is",
                "%s 为 OFF，通道的分频滤波器保持不变"};
    case K::BwConverted:
        return {"bandwidth in octaves read as Q %s", "倍频程带宽换算为 Q %s"};
    case K::CornerConverted:
        return {"corner frequency converted to the centre frequency %s Hz",
                "转角频率换算为中心频率 %s Hz"};
    case K::Preamp:
        return {"preamp %s dB is not applied to the channel", "前级增益 %s dB 未应用到通道"};
    case K::UnusedBandsReset:
        return {"%s bands without a filter are set to 0 dB PEQ (as EQ Reset leaves them)",
                "%s 个无滤波器的频段设为 0 dB PEQ（同 EQ 重置）"};
    case K::NothingImportable:
        return {"the file holds no filter this channel can take; nothing is written",
                "文件中没有此通道可用的滤波器，未写入任何内容"};
    }
    return {"", ""};
}

std::string Fill(const char* pattern, const std::string& detail) {
    std::string out = pattern;
    const size_t at = out.find("%s");
    if (at != std::string::npos)
        out.replace(at, 2, detail);
    return out;
}

} // namespace

std::string ImportMessageText(const ImportMessage& m, bool chinese) {
    const Texts t = TextsOf(m.kind);
    std::string out;
    if (m.line > 0)
        out += chinese ? "第 " + std::to_string(m.line) + " 行："
                       : "line " + std::to_string(m.line) + ": ";
    if (m.band > 0)
        out += chinese ? "频段 " + std::to_string(m.band) + "："
                       : "band " + std::to_string(m.band) + ": ";
    out += Fill(chinese ? t.zh : t.en, m.detail);
    return out;
}

bool IsImportWarning(const ImportMessage& m) {
    using K = ImportMessageKind;
    switch (m.kind) {
    case K::DecimalComma:
    case K::NoFilterNumber:
    case K::BwConverted:
    case K::CornerConverted:
    case K::UnusedBandsReset:
        return false;
    default:
        return true;
    }
}

} // namespace dsp
