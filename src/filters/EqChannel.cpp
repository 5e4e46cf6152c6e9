#include "filters/EqChannel.h"

#include <array>
#include <cctype>

#include "params/SectionMap.h"

namespace dsp {

namespace {

struct NamedChannel {
    std::string_view name; // canonical, lower case, no separators
    int section;           // first section (outputs: the sing set)
    bool variantAOnly;
};

// Outputs by role in variant A: k = 1 Main L, 2 Main R, 3 SUB, 4 Center, 5 SUR L, 6 SUR R,
// 7 REC L, 8 REC R. A page shows the left output of a pair, so the plain page name is the left.
constexpr std::array<NamedChannel, 24> kNames = {{
    {"music", SecMusic, false},
    {"mic1", SecMic1, false},
    {"mic2", SecMic2, false},
    {"echo", SecEcho, false},
    {"reverb", SecReverb, false},
    {"out1", OutputFirstSection(1), false},
    {"out2", OutputFirstSection(2), false},
    {"out3", OutputFirstSection(3), false},
    {"out4", OutputFirstSection(4), false},
    {"out5", OutputFirstSection(5), false},
    {"out6", OutputFirstSection(6), false},
    {"out7", OutputFirstSection(7), false},
    {"out8", OutputFirstSection(8), false},
    {"main", OutputFirstSection(1), true},
    {"mainl", OutputFirstSection(1), true},
    {"mainr", OutputFirstSection(2), true},
    {"sub", OutputFirstSection(3), true},
    {"center", OutputFirstSection(4), true},
    {"sur", OutputFirstSection(5), true},
    {"surl", OutputFirstSection(5), true},
    {"surr", OutputFirstSection(6), true},
    {"rec", OutputFirstSection(7), true},
    {"recl", OutputFirstSection(7), true},
    {"recr", OutputFirstSection(8), true},
}};

std::string Normalised(std::string_view name) {
    std::string out;
    for (char c : name) {
        if (c == ' ' || c == '-' || c == '_' || c == '\t')
            continue;
        out += char(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

} // namespace

std::optional<EqChannel> EqChannelOfSection(int section) {
    if (section < SecMusic || section >= SecOut + 2 * kOutputCount)
        return std::nullopt;
    EqChannel c;
    c.section = section;
    c.bandCount = BandCount[size_t(section)];
    c.firstBandSlot = FirstEqSlot[size_t(section)];
    c.pass = FilterSlotsOf(section);
    return c;
}

std::optional<EqChannel> FindEqChannel(std::string_view name, Variant variant, int set) {
    if (set != kSetSing && set != kSetDisco)
        return std::nullopt;
    const std::string key = Normalised(name);
    for (const NamedChannel& n : kNames) {
        if (n.name != key || (n.variantAOnly && variant != Variant::A))
            continue;
        const bool output = OutputOfSection(n.section) != 0;
        return EqChannelOfSection(output ? n.section + set : n.section);
    }
    return std::nullopt;
}

std::vector<std::string> EqChannelNames(Variant variant) {
    std::vector<std::string> out;
    for (const NamedChannel& n : kNames)
        if (!n.variantAOnly || variant == Variant::A)
            out.emplace_back(n.name);
    return out;
}

std::string EqChannelName(Variant variant, int section) {
    const int k = OutputOfSection(section);
    if (k == 0) {
        for (const NamedChannel& n : kNames)
            if (n.section == section)
                return std::string(n.name);
        return "section" + std::to_string(section);
    }
    std::string name = "out" + std::to_string(k);
    if (variant == Variant::A) {
        static constexpr std::array<std::string_view, kOutputCount> pageNames = {
            "main", "mainr", "sub", "center", "sur", "surr", "rec", "recr"};
        name = pageNames[size_t(k - 1)];
    }
    if ((section - SecOut) % 2 == kSetDisco)
        name += "/disco";
    return name;
}

} // namespace dsp
