// The report's content: channel by channel what the window would show, named, valued and
// united by the parameter catalogue.
#include "report/ReportModel.h"

#include <algorithm>

#include "catalogue/Catalogue.h"
#include "params/SectionMap.h"
#include "params/SlotLayout.h"
#include "report/ReportTexts.h"

namespace dsp {

namespace {

constexpr int kGainZero = 120;

class Builder {
public:
    Builder(const ParamTable& device, const ReportSource& source)
        : device_(device), source_(source), cat_(Catalogue::Of(source.ProgramVariant)),
          zh_(source.Chinese) {}

    ReportModel Build() {
        ReportModel m;
        m.Chinese = zh_;
        m.Heading = Tr(ReportText::Heading);
        m.TitleBlock = TitleBlock();
        for (int s : {SecMusic, SecMic1, SecMic2, SecEcho, SecReverb})
            m.Channels.push_back(Channel(ChannelName(s), {s}));
        for (int k = 1; k <= kOutputCount; ++k)
            m.Channels.push_back(Output(k));
        m.System = SystemGroups();
        return m;
    }

private:
    std::string Tr(ReportText t) const { return ReportTextOf(t, zh_); }
    std::string Value(Address a) const { return cat_.ValueText(a, device_[a], zh_); }
    int32_t Raw(int section, int slot) const { return device_.At(section, slot); }

    // The channel's name without the set ("Main L", not "Main L (sing)").
    std::string ChannelName(int section) const {
        if (const int k = OutputOfSection(section)) {
            if (zh_ && source_.ProgramVariant == Variant::B)
                return "输出" + std::to_string(k);
            const std::string full = SectionChannel(source_.ProgramVariant, section).In(zh_);
            return full.substr(0, full.rfind(" ("));
        }
        return SectionChannel(source_.ProgramVariant, section).In(zh_);
    }

    std::vector<ReportRow> TitleBlock() const {
        std::vector<ReportRow> rows;
        rows.push_back({Tr(ReportText::Source), source_.Title});
        rows.push_back({Tr(ReportText::Date), source_.Date});
        rows.push_back({Tr(ReportText::Device), source_.Device});
        rows.push_back({Tr(ReportText::Program), source_.ProgramVariant == Variant::A
                                                     ? Tr(ReportText::VariantA)
                                                     : Tr(ReportText::VariantB)});
        rows.push_back({Tr(ReportText::Mode), ModeText()});
        return rows;
    }

    // "3" or "3 · KTV" when the device's name of the mode is known.
    std::string ModeText() const {
        const int32_t mode = Raw(SecSystem, kSysMode);
        std::string text = Value(MakeAddress(SecSystem, kSysMode));
        if (mode >= 0 && size_t(mode) < source_.ModeNames.size() &&
            !source_.ModeNames[size_t(mode)].empty())
            text += " · " + source_.ModeNames[size_t(mode)];
        return text;
    }

    ReportBand Band(int section, int b) const {
        ReportBand band;
        band.Number = b + 1;
        const Address typeAddr = MakeAddress(section, BandSlot(section, b, kBandType));
        const int32_t type = device_[typeAddr];
        band.Type = Value(typeAddr);
        band.Frequency = Value(MakeAddress(section, BandSlot(section, b, kBandFreq)));
        const Address gainAddr = MakeAddress(section, BandSlot(section, b, kBandGain));
        band.Gain = Value(gainAddr);
        band.Q = Value(
            MakeAddress(section, BandSlot(section, b, IsShelfType(type) ? kBandShelfQ : kBandQ)));
        band.Active = type >= PEQ && type <= HSEQ && device_[gainAddr] != kGainZero;
        return band;
    }

    // Whether a catalogue entry belongs to a band block (shown in the band table instead).
    static bool IsBandSlot(int section, int slot) {
        const int first = FirstEqSlot[section];
        return BandCount[section] > 0 && slot >= first &&
               slot < first + kBandSlots * BandCount[section];
    }

    // The section's values other than the bands, grouped as the catalogue groups them.
    std::vector<ReportGroup> Groups(int section) const {
        std::vector<ReportGroup> groups;
        const int bypass = BypassAllSlot(section);
        for (const ParamEntry& e : cat_.Entries()) {
            const int slot = SlotOf(e.Addr);
            if (SectionOf(e.Addr) != section || IsBandSlot(section, slot))
                continue;
            if (section == SecMusic && slot == bypass - 1)
                continue; // a reserved slot without a value of its own
            if (section == SecMusic &&
                (slot < kMusInputGainFirst + kMusInputGainCount || slot == kMusInputSource ||
                 slot == kMusAutoManual || slot == kMusSingDisco))
                continue; // shown with the system page
            const std::string title = e.Group.In(zh_);
            auto g = std::find_if(groups.begin(), groups.end(),
                                  [&](const ReportGroup& x) { return x.Title == title; });
            if (g == groups.end()) {
                groups.push_back({title, {}});
                g = groups.end() - 1;
            }
            g->Rows.push_back({e.Name.In(zh_), Value(e.Addr)});
        }
        return groups;
    }

    ReportSet Set(int section, std::string label) const {
        ReportSet set;
        set.Section = section;
        set.Label = std::move(label);
        const int bypass = BypassAllSlot(section);
        set.EqBypassed = bypass >= 0 && Raw(section, bypass) != 0;
        set.Curve = SectionCurve(device_, section);
        for (int b = 0; b < BandCount[section]; ++b)
            set.Bands.push_back(Band(section, b));
        set.Groups = Groups(section);
        return set;
    }

    bool FlatAndBypassed(int section) const {
        const int bypass = BypassAllSlot(section);
        return bypass >= 0 && Raw(section, bypass) != 0 && SectionEqFlat(device_, section);
    }

    // A channel of one or two sets; summarised in one line when every set's EQ is flat and
    // bypassed.
    ReportChannel Channel(std::string name, const std::vector<int>& sections,
                          const std::vector<std::string>& labels = {}) const {
        ReportChannel ch;
        ch.Name = std::move(name);
        ch.Summarised = std::all_of(sections.begin(), sections.end(),
                                    [this](int s) { return FlatAndBypassed(s); });
        if (ch.Summarised) {
            ch.Summary = Summary(sections.front());
            return ch;
        }
        for (size_t i = 0; i < sections.size(); ++i)
            ch.Sets.push_back(Set(sections[i], i < labels.size() ? labels[i] : std::string()));
        return ch;
    }

    // "EQ flat, bypassed · Output 100% · Delay 0.0ms · Mute Off" (the last three for outputs).
    std::string Summary(int section) const {
        std::string line = Tr(ReportText::FlatBypassed);
        if (OutputOfSection(section)) {
            for (int slot : {kOutLevel, kOutDelay, kOutMute}) {
                const Address a = MakeAddress(section, slot);
                if (const ParamEntry* e = cat_.Find(a))
                    line += " · " + e->Name.In(zh_) + " " + Value(a);
            }
        }
        return line;
    }

    bool SetsEqual(int a, int b) const {
        return std::equal(device_.Section(a), device_.Section(a) + SlotCount[a],
                          device_.Section(b));
    }

    ReportChannel Output(int k) const {
        const int sing = OutputFirstSection(k);
        const int disco = sing + 1;
        if (SetsEqual(sing, disco))
            return Channel(ChannelName(sing), {sing}, {Tr(ReportText::SingEqualsDisco)});
        return Channel(ChannelName(sing), {sing, disco},
                       {Tr(ReportText::Sing), Tr(ReportText::Disco)});
    }

    void AddRow(ReportGroup& g, Address a) const {
        if (const ParamEntry* e = cat_.Find(a))
            g.Rows.push_back({e->Name.In(zh_), Value(a)});
    }

    std::vector<ReportGroup> SystemGroups() const {
        std::vector<ReportGroup> groups;

        ReportGroup volumes{Tr(ReportText::Volumes), {}};
        for (int slot = 0; slot <= kSysVolRun; ++slot)
            AddRow(volumes, MakeAddress(SecSysVol, slot));
        groups.push_back(volumes);

        ReportGroup inputs{Tr(ReportText::Inputs), {}};
        AddRow(inputs, MakeAddress(SecMusic, kMusInputSource));
        const int source = Raw(SecMusic, kMusInputSource);
        if (source != 0) // the input volume is not used while the input is chosen automatically
            AddRow(inputs, MakeAddress(SecMusic, MusicGainSlotForInput(source)));
        AddRow(inputs, MakeAddress(SecMusic, kMusAutoManual));
        AddRow(inputs, MakeAddress(SecMusic, kMusSingDisco));
        groups.push_back(inputs);

        ReportGroup routing{Tr(ReportText::Routing), {}};
        if (source_.ProgramVariant == Variant::A) {
            AddRow(routing, MakeAddress(SecSystem, kSysCenRouting));
            AddRow(routing, MakeAddress(SecSystem, kSysSubRouting));
        } else {
            AddRow(routing, MakeAddress(SecSystem, kSysLeftRight));
        }
        groups.push_back(routing);

        ReportGroup device{Tr(ReportText::DeviceGroup), {}};
        AddRow(device, MakeAddress(SecSystem, kSysMode));
        AddRow(device, MakeAddress(SecSystem, kSysPanelLock));
        AddRow(device, MakeAddress(SecSystem, kSysUserMode));
        groups.push_back(device);

        ReportGroup userEq{Tr(ReportText::UserEq), {}};
        AddRow(userEq, MakeAddress(SecAux, kAuxGainStep));
        for (int n = 1; n <= kAuxBandCount; ++n) {
            for (int slot : {AuxGainSlot(n), AuxMaxBoostSlot(n), AuxMaxCutSlot(n)}) {
                const Address a = MakeAddress(SecAux, slot);
                if (const ParamEntry* e = cat_.Find(a))
                    userEq.Rows.push_back({e->Group.In(zh_) + " · " + e->Name.In(zh_), Value(a)});
            }
        }
        groups.push_back(userEq);
        return groups;
    }

    const ParamTable& device_;
    const ReportSource& source_;
    const Catalogue& cat_;
    bool zh_;
};

} // namespace

ReportModel BuildReport(const ParamTable& device, const ReportSource& source) {
    return Builder(device, source).Build();
}

} // namespace dsp
