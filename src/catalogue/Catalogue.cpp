#include "catalogue/Catalogue.h"

#include <algorithm>

#include "params/SectionMap.h"
#include "params/SlotLayout.h"
#include "params/ValueFormat.h"

namespace dsp {

namespace {

const char* const kDot = " · ";

// Chinese names of the outputs of variant A, in the order of OutputName.
const char* const kOutputChineseA[kOutputCount] = {"主左",   "主右",   "超低",   "中置",
                                                   "环绕左", "环绕右", "录音左", "录音右"};

} // namespace

std::string ParamEntry::FullName(bool chinese) const {
    return Channel.In(chinese) + kDot + Group.In(chinese) + kDot + Name.In(chinese);
}

CatText SectionChannel(Variant variant, int section) {
    if (const int k = OutputOfSection(section)) {
        const bool disco = (section - SecOut) % 2 == 1;
        const std::string en(OutputName(variant, k));
        const std::string zh =
            variant == Variant::A ? kOutputChineseA[k - 1] : "输出" + std::to_string(k);
        return {zh + (disco ? " (热舞)" : " (唱歌)"), en + (disco ? " (disco)" : " (sing)")};
    }
    switch (section) {
    case SecMusic:
        return {"音乐", "Music"};
    case SecMic1:
        return {"麦克1", "MIC 1"};
    case SecMic2:
        return {"麦克2", "MIC 2"};
    case SecEcho:
        return {"回声", "Echo"};
    case SecReverb:
        return {"混响", "Reverb"};
    case SecAux:
        return {"辅助", "Other"};
    case SecHint:
        return {"隐藏 音乐", "Hint Music"};
    case SecHint + 1:
        return {"隐藏 话筒1", "Hint MIC 1"};
    case SecHint + 2:
        return {"隐藏 话筒2", "Hint MIC 2"};
    case SecSysVol:
    case SecSystem:
        return {"系统", "System"};
    default:
        return {"区段" + std::to_string(section), "Section " + std::to_string(section)};
    }
}

std::string UnitOfCode(int code) {
    switch (code) {
    case 2:
    case 6:
        return "Hz";
    case 3:
    case 5:
    case 22:
    case 24:
    case 25:
    case 27:
    case 28:
        return "dB";
    case 14:
        return "dBu";
    case 8:
    case 9:
    case 10:
        return "%";
    case 11:
    case 12:
    case 17:
    case 18:
    case 26:
        return "ms";
    default:
        return {};
    }
}

const Catalogue& Catalogue::Of(Variant variant) {
    static const Catalogue a(Variant::A);
    static const Catalogue b(Variant::B);
    return variant == Variant::A ? a : b;
}

const ParamEntry* Catalogue::Find(Address a) const {
    if (!IsValidAddress(a) || index_[size_t(a)] < 0)
        return nullptr;
    return &entries_[size_t(index_[size_t(a)])];
}

std::string Catalogue::NameOf(Address a, bool chinese) const {
    if (const ParamEntry* e = Find(a))
        return e->FullName(chinese);
    const CatText channel = SectionChannel(variant_, SectionOf(a));
    return channel.In(chinese) + kDot + (chinese ? "槽位" : "Slot ") + std::to_string(SlotOf(a));
}

std::string Catalogue::ValueText(Address a, int32_t raw, bool chinese) const {
    const ParamEntry* e = Find(a);
    if (e && e->Kind == ValueKind::Scale) {
        if (const auto text = FormatValue(e->FormatCode, raw))
            return *text;
    }
    if (e && e->Kind == ValueKind::Choice && raw >= 0 && size_t(raw) < e->Choices.size())
        return e->Choices[size_t(raw)].In(chinese);
    return std::to_string(raw);
}

} // namespace dsp
