// The catalogue's entries, generated section by section from the section map and the slot
// layouts: EQ bands, filters and bypass switches come from the section tables, the rest from
// one row per slot of a section kind, spread over every section of that kind.
#include <algorithm>

#include "catalogue/Catalogue.h"
#include "params/InputNames.h"
#include "params/SectionMap.h"
#include "params/SlotLayout.h"
#include "params/SlotRange.h"
#include "params/ValueFormat.h"

namespace dsp {

namespace {

using Items = std::vector<CatText>;

const Items& OffOn() {
    static const Items items = {{"关", "Off"}, {"开", "On"}};
    return items;
}
const Items& DisableEnable() {
    static const Items items = {{"禁用", "Disable"}, {"启用", "Enable"}};
    return items;
}
const Items& Phase() {
    static const Items items = {{"0°", "0°"}, {"180°", "180°"}};
    return items;
}
const Items& BandTypes() {
    static const Items items = {
        {"BYPSS", "BYPSS"}, {"PEQ", "PEQ"}, {"LSEQ", "LSEQ"}, {"HSEQ", "HSEQ"}};
    return items;
}
const Items& FilterTypes() {
    static const Items items = {
        {"Bypass", "Bypass"}, {"Bessel", "Bessel"}, {"Butterworth", "Butterworth"}};
    return items;
}
const Items& Routing() {
    static const Items items = {{"L+R", "L+R"}, {"Left", "Left"}, {"Right", "Right"}};
    return items;
}
Items ModeNumbers() {
    Items items;
    for (int i = 1; i <= 16; ++i)
        items.push_back({std::to_string(i), std::to_string(i)});
    return items;
}

const CatText kGroupEq = {"均衡", "EQ"};
const CatText kGroupCrossover = {"分频", "Crossover"};
const CatText kGroupLimiter = {"压限", "Limiter"};
const CatText kGroupInput = {"输入", "Input"};

// Adds the entries of one section.
class SectionBuilder {
public:
    SectionBuilder(std::vector<ParamEntry>& out, Variant v, int section)
        : out_(out), variant_(v), section_(section), channel_(SectionChannel(v, section)) {}

    int Section() const { return section_; }
    Variant ProgramVariant() const { return variant_; }

    // A value shown through a scale; its range is the one the write path checks for the slot
    // (the scale's, or the control's where that is narrower).
    void Scale(int slot, const CatText& group, const CatText& name, int code) {
        ParamEntry& e = Add(slot, group, name);
        e.Kind = ValueKind::Scale;
        e.FormatCode = code;
        e.Unit = UnitOfCode(code);
        const SlotRange known = SlotRangeOf(e.Addr, variant_);
        const RawRange r = known.known ? known.range : RawRangeOf(code).value_or(RawRange{0, 0});
        e.Min = r.min;
        e.Max = r.max;
    }
    void Choice(int slot, const CatText& group, const CatText& name, const Items& items) {
        ParamEntry& e = Add(slot, group, name);
        e.Kind = ValueKind::Choice;
        e.Choices = items;
        e.Max = int(items.size()) - 1;
    }
    void Number(int slot, const CatText& group, const CatText& name, int min, int max) {
        ParamEntry& e = Add(slot, group, name);
        e.Min = min;
        e.Max = max;
    }

    // The section's EQ bands; group names from `groups` when given, else "EQ band n".
    void Bands(const std::vector<CatText>& groups = {}) {
        for (int b = 0; b < BandCount[section_]; ++b) {
            const std::string n = std::to_string(b + 1);
            const CatText group = size_t(b) < groups.size()
                                      ? groups[size_t(b)]
                                      : CatText{"均衡第" + n + "段", "EQ band " + n};
            Choice(BandSlot(section_, b, kBandType), group, {"类型", "Type"}, BandTypes());
            Scale(BandSlot(section_, b, kBandFreq), group, {"频率", "Frequency"}, 2);
            Scale(BandSlot(section_, b, kBandGain), group, {"增益", "Gain"}, 3);
            ParamEntry& q = Add(BandSlot(section_, b, kBandQ), group, {"Q", "Q"});
            SetQ(q, PEQ);
            ParamEntry& shelf =
                Add(BandSlot(section_, b, kBandShelfQ), group, {"Q (搁架)", "Q (shelf)"});
            SetQ(shelf, LSEQ);
        }
    }
    void BypassAll() {
        if (const int slot = BypassAllSlot(section_); slot >= 0)
            Choice(slot, kGroupEq, {"EQ直通", "EQ Bypass"}, OffOn());
    }
    void Filters() {
        const auto f = FilterSlotsOf(section_);
        if (!f)
            return;
        Choice(f->hpType, kGroupCrossover, {"高通类型", "High-pass Type"}, FilterTypes());
        Scale(f->hpFreq, kGroupCrossover, {"高通频率", "High-pass Frequency"}, 6);
        Choice(f->lpType, kGroupCrossover, {"低通类型", "Low-pass Type"}, FilterTypes());
        Scale(f->lpFreq, kGroupCrossover, {"低通频率", "Low-pass Frequency"}, 6);
    }
    // The EQ switch, the bands and the filters: what every channel with an EQ has.
    void Equaliser(const std::vector<CatText>& groups = {}) {
        Filters();
        BypassAll();
        Bands(groups);
    }

private:
    ParamEntry& Add(int slot, const CatText& group, const CatText& name) {
        ParamEntry e;
        e.Addr = MakeAddress(section_, slot);
        e.Channel = channel_;
        e.Group = group;
        e.Name = name;
        out_.push_back(std::move(e));
        return out_.back();
    }
    static void SetQ(ParamEntry& e, int bandType) {
        e.Kind = ValueKind::Scale;
        e.FormatCode = 4;
        e.Max = RawRangeOf(4, bandType)->max;
    }

    std::vector<ParamEntry>& out_;
    Variant variant_;
    int section_;
    CatText channel_;
};

void Music(SectionBuilder& b) {
    // One input volume per input class; the class of slot k is named by its first input.
    for (int k = 0; k < kMusInputGainCount; ++k) {
        const TextPair name = InputVolumeName(k == 0 ? 1 : k + 1);
        b.Scale(kMusInputGainFirst + k, kGroupInput, {name.Chinese, name.English}, 5);
    }
    b.Scale(kMusPitch, {"变调", "Key"}, {"音调", "Pitch"}, 21);
    // Slot 11 carries the EQ switch's address only until the first page refresh.
    b.Number(BypassAllSlot(SecMusic) - 1, kGroupEq, {"保留", "Reserved"}, 0, 1);
    b.Equaliser();
    b.Choice(kMusAutoManual, {"模式", "Mode"}, {"自动 / 手动", "Auto / Manual"},
             {{"自动", "Auto"}, {"手动", "Manual"}});
    b.Choice(kMusSingDisco, {"模式", "Mode"}, {"唱歌 / 热舞", "Sing / Disco"},
             {{"唱歌", "Sing"}, {"热舞", "Disco"}});
    Items inputs;
    for (const TextPair& p : kInputNames)
        inputs.push_back({p.Chinese, p.English});
    b.Choice(kMusInputSource, kGroupInput, {"输入源", "Source"}, inputs);
}

void Microphone(SectionBuilder& b) {
    const CatText gate = {"噪声门", "Noise Gate"};
    b.Scale(0, kGroupInput, {"输入增益", "Gain"}, 22);
    b.Scale(1, kGroupInput, {"反馈抑制", "Feedback"}, 23);
    b.Scale(2, gate, {"门限", "Threshold"}, 24);
    b.Scale(3, gate, {"启动", "Attack"}, 17);
    b.Scale(4, gate, {"释放", "Release"}, 16);
    b.Scale(5, kGroupLimiter, {"启动电平", "Threshold"}, 25);
    b.Scale(6, kGroupLimiter, {"启动时间", "Attack"}, 17);
    b.Scale(7, kGroupLimiter, {"释放时间", "Release"}, 16);
    b.Scale(8, kGroupLimiter, {"压缩比", "Ratio"}, 15);
    // The link state is kept in the first microphone's section only.
    if (b.Section() == SecMic1)
        b.Choice(kMicLinkSlot, {"同步", "SYNC"}, {"麦克同步", "MIC Link"}, OffOn());
    b.Equaliser();
    b.Scale(kMicEffectSend, {"效果", "Effect"}, {"效果音量", "Effect Vol"}, 29);
}

void Echo(SectionBuilder& b) {
    const CatText echo = {"回声", "Echo"};
    const CatText second = {"二次回声", "Second Echo"};
    b.Scale(0, echo, {"效果电平", "Effect"}, 8);
    b.Choice(1, echo, {"效果相位", "Effect Phase"}, Phase());
    if (b.ProgramVariant() == Variant::B) {
        b.Scale(2, echo, {"直达电平", "Direct"}, 8);
        b.Choice(3, echo, {"直达相位", "Direct Phase"}, Phase());
    }
    b.Scale(4, echo, {"预延时", "Predelay"}, 26);
    b.Scale(5, echo, {"回声时间", "Time"}, 11);
    b.Scale(6, echo, {"重复", "Repeat"}, 8);
    b.Scale(7, second, {"二次预延时", "Delay 2"}, 8);
    b.Scale(8, second, {"二次时间", "Time 2"}, 10);
    b.Equaliser();
}

void Reverb(SectionBuilder& b) {
    const CatText level = {"混响电平", "Reverb Level"};
    const CatText time = {"混响时间", "Time"};
    b.Scale(0, level, {"效果电平", "Effect"}, 8);
    b.Choice(1, level, {"效果相位", "Effect Phase"}, Phase());
    b.Scale(2, level, {"直达电平", "Direct"}, 8);
    b.Choice(3, level, {"直达相位", "Direct Phase"}, Phase());
    b.Scale(4, time, {"预延时", "Predelay"}, 11);
    b.Scale(5, time, {"混响时间", "Reverb Time"}, 12);
    b.Equaliser();
}

void Output(SectionBuilder& b) {
    const CatText sources = {"输入电平", "Source Level"};
    struct Source {
        int slot;
        CatText a, b; // the source's name in variant A and B
    };
    // Variant B has a second (right-hand) level for each source; A has the first only.
    static const Source kSources[8] = {
        {0, {"音乐", "Music"}, {"音乐左", "Music L"}},    {2, {}, {"音乐右", "Music R"}},
        {4, {"麦克风", "MIC"}, {"麦克1", "MIC 1"}},       {6, {}, {"麦克2", "MIC 2"}},
        {8, {"回声", "Echo"}, {"回声左", "Echo L"}},      {10, {}, {"回声右", "Echo R"}},
        {12, {"混响", "Reverb"}, {"混响左", "Reverb L"}}, {14, {}, {"混响右", "Reverb R"}}};
    const bool variantB = b.ProgramVariant() == Variant::B;
    for (const Source& s : kSources) {
        const CatText& name = variantB ? s.b : s.a;
        if (name.English.empty())
            continue;
        b.Scale(s.slot, sources, name, 9);
        b.Choice(s.slot + 1, sources, {name.Chinese + "相位", name.English + " Phase"}, Phase());
    }
    const CatText delay = {"延时 / 静音", "Delay / Mute"};
    b.Scale(kOutDelay, delay, {"延时", "Delay"}, 18);
    b.Choice(kOutMute, delay, {"静音", "Mute"}, OffOn());
    b.Scale(18, kGroupLimiter, {"启动电平", "Level"}, 14);
    b.Scale(19, kGroupLimiter, {"启动时间", "Attack"}, 17);
    b.Scale(20, kGroupLimiter, {"释放时间", "Release"}, 16);
    b.Scale(21, kGroupLimiter, {"压缩比", "Ratio"}, 15);
    b.Equaliser();
    const CatText output = {"输出电平", "Output Level"};
    b.Scale(kOutLevel, output, {"输出", "Output"}, 9);
    b.Choice(kOutPhase, output, {"输出相位", "Output Phase"}, Phase());
}

void Aux(SectionBuilder& b) {
    b.Choice(kAuxGainStep, {"用户均衡步进", "User EQ Step"}, {"增益步进", "Gain Step"},
             {{"0.2dB", "0.2dB"},
              {"0.4dB", "0.4dB"},
              {"0.6dB", "0.6dB"},
              {"0.8dB", "0.8dB"},
              {"1.0dB", "1.0dB"}});
    const std::vector<CatText> bands = {{"音乐 低音", "Music Bass"}, {"音乐 中音", "Music Mid"},
                                        {"音乐 高音", "Music High"}, {"麦克风 低音", "MIC Bass"},
                                        {"麦克风 中音", "MIC Mid"},  {"麦克风 高音", "MIC High"}};
    b.Bands(bands);
    for (int n = 1; n <= kAuxBandCount; ++n) {
        b.Scale(AuxMaxBoostSlot(n), bands[size_t(n - 1)], {"最大提升", "Max Boost"}, 27);
        b.Scale(AuxMaxCutSlot(n), bands[size_t(n - 1)], {"最大衰减", "Max Cut"}, 28);
    }
}

void SystemVolumes(SectionBuilder& b) {
    const CatText group = {"音量", "Volume"};
    const CatText who[3] = {{"麦克风", "MIC"}, {"音乐", "Music"}, {"效果", "Effect"}};
    const CatText kind[3] = {{"主音量", " Master"}, {"最大音量", " Max"}, {"起始音量", " Start"}};
    for (int k = 0; k < kSysVolSlots; ++k) {
        const CatText& w = who[k % 3];
        const CatText& t = kind[k / 3];
        b.Number(k, group, {w.Chinese + t.Chinese, w.English + t.English}, 0, 84);
    }
    b.Choice(kSysVolRun, group, {"模式独立音量", "Mode Volume"}, DisableEnable());
}

void System(SectionBuilder& b) {
    const CatText modes = {"设备模式", "Device Mode"};
    const CatText routing = {"通道设置", "Routing"};
    b.Choice(kSysMode, modes, {"当前模式", "Mode"}, ModeNumbers());
    if (b.ProgramVariant() == Variant::B)
        b.Choice(kSysLeftRight, routing, {"左右通道独立", "Independent L/R"},
                 {{"启用", "Enable"}, {"禁用", "Disable"}});
    b.Choice(kSysPanelLock, {"面板密码", "Panel Password"}, {"面板锁", "Panel Lock"},
             DisableEnable());
    b.Choice(kSysUserMode, {"使用模式", "Operating Mode"}, {"使用模式", "Mode"},
             {{"用户", "User"}, {"管理员", "Admin"}});
    if (b.ProgramVariant() == Variant::A) {
        b.Choice(kSysCenRouting, routing, {"中置", "Center"}, Routing());
        b.Choice(kSysSubRouting, routing, {"超低", "SUB"}, Routing());
    }
    b.Choice(kSysMode2, modes, {"第二组模式", "Mode (bank 2)"}, ModeNumbers());
}

} // namespace

Catalogue::Catalogue(Variant variant) : variant_(variant) {
    for (int s = 0; s < kSectionCount; ++s) {
        SectionBuilder b(entries_, variant, s);
        if (s == SecMusic)
            Music(b);
        else if (s == SecMic1 || s == SecMic2)
            Microphone(b);
        else if (s == SecEcho)
            Echo(b);
        else if (s == SecReverb)
            Reverb(b);
        else if (OutputOfSection(s) != 0)
            Output(b);
        else if (s == SecAux)
            Aux(b);
        else if (s >= SecHint && s <= SecHint + 2)
            b.Equaliser();
        else if (s == SecSysVol)
            SystemVolumes(b);
        else if (s == SecSystem)
            System(b);
    }
    // By address, entries of one address in the order they were listed. The entries are
    // heavy (texts in both languages), so their order is worked out on indices and each entry
    // is moved once.
    std::vector<size_t> order(entries_.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [this](size_t a, size_t b) { return entries_[a].Addr < entries_[b].Addr; });
    std::vector<ParamEntry> sorted;
    sorted.reserve(entries_.size());
    for (size_t i : order)
        sorted.push_back(std::move(entries_[i]));
    entries_ = std::move(sorted);
    index_.assign(size_t(kSectionCount) * 256, -1);
    for (size_t i = 0; i < entries_.size(); ++i)
        index_[size_t(entries_[i].Addr)] = int(i);
}

} // namespace dsp
