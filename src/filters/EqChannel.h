#pragma once

// The channels whose EQ can be imported and exported, found by the names the command line and
// the files use: music, mic1, mic2, echo, reverb, out1 ... out8, and in variant A the output
// page names (main, center, sur, sub, rec, ...).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "params/SlotLayout.h"
#include "params/Variant.h"

namespace dsp {

struct EqChannel {
    int section = 0;                 // device section
    int bandCount = 0;               // EQ bands of the section
    int firstBandSlot = 0;           // slot of band 1's type
    std::optional<FilterSlots> pass; // high-pass and low-pass slots, when the channel has them

    bool HasHighLowPass() const { return pass.has_value(); }
    // Slot of a band parameter: band counted from 0, offset kBandType ... kBandShelfQ.
    int Slot(int band, int offset) const { return firstBandSlot + kBandSlots * band + offset; }
};

// Set of an output: 0 sing, 1 disco. Channels that are not outputs have one set.
constexpr int kSetSing = 0;
constexpr int kSetDisco = 1;

// The channel of a device section with EQ bands and crossovers (0-20); none for any other.
std::optional<EqChannel> EqChannelOfSection(int section);

// The channel a name stands for, in the given set (outputs only). Case, spaces, "-" and "_"
// do not matter ("Out 3", "OUT-3", "out3"; "SUR L", "sur-l", "sur"). None for an unknown name.
std::optional<EqChannel> FindEqChannel(std::string_view name, Variant variant, int set);

// The names FindEqChannel accepts, canonical spelling, for help texts and messages.
std::vector<std::string> EqChannelNames(Variant variant);

// The canonical name of a channel section: "music", "mic1", ..., "out3" (variant B) or the
// page name of the output in variant A ("sub"), with "/disco" for a disco set.
std::string EqChannelName(Variant variant, int section);

} // namespace dsp
