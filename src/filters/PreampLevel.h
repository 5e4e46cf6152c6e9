#pragma once

// A filter file's preamp put on the channel's own level, where the channel has one in dB:
// the music input gain of the selected input and a microphone's input gain (both 0.5 dB
// steps from -10 to +10 dB). Other channels' levels are percentages and take no preamp.

#include <optional>

#include "filters/DeviceBand.h"

namespace dsp {

struct PreampLevel {
    ParamWrite write;     // the level's device address and its new raw value
    int previousRaw = 0;  // the raw value before
    bool clamped = false; // the level hit -10 or +10 dB
};

// Whether the channel has a level a preamp can be applied to.
bool ChannelHasDbLevel(const EqChannel& channel);

// The level with preampDb added (rounded to the nearest step, a tie to the even one), read
// from a table addressed by device address; none for a channel without such a level.
std::optional<PreampLevel> PreampLevelWrite(const EqChannel& channel, const ParamTable& device,
                                            double preampDb);

} // namespace dsp
