#include "report/ReportTexts.h"

namespace dsp {

std::string ReportTextOf(ReportText text, bool chinese) {
    struct Pair {
        const char* zh;
        const char* en;
    };
    static constexpr Pair kTexts[] = {
        {"设置报告", "Settings report"},
        {"场所 / 文件", "Venue / file"},
        {"日期", "Date"},
        {"设备", "Device"},
        {"程序", "Program"},
        {"dsptuner（输出按用途命名）", "dsptuner (outputs named by role)"},
        {"dsptuner8（输出 1–8）", "dsptuner8 (outputs 1–8)"},
        {"模式", "Mode"},
        {"均衡平直，已直通", "EQ flat, bypassed"},
        {"唱歌", "Sing"},
        {"热舞", "Disco"},
        {"唱歌 = 热舞", "Sing = Disco"},
        {"音量与限制", "Volumes and limits"},
        {"输入", "Inputs"},
        {"通道设置", "Routing"},
        {"设备", "Device"},
        {"用户均衡", "User EQ"},
        {"系统设定", "System setting"},
        {"段", "Band"},
        {"类型", "Type"},
        {"频率", "Frequency"},
        {"增益", "Gain"},
        {"Q", "Q"},
        {"EQ 直通开启", "EQ bypass on"},
        {"第 %1 页，共 %2 页", "Page %1 of %2"},
        {"参数文件", "Parameter file"},
        {"（续）", "(continued)"},
    };
    const Pair& p = kTexts[int(text)];
    return chinese ? p.zh : p.en;
}

} // namespace dsp
