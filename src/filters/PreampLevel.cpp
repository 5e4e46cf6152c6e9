#include "filters/PreampLevel.h"

#include <algorithm>
#include <cmath>

#include "params/SlotLayout.h"

namespace dsp {

namespace {

constexpr int kLevelMaxRaw = 40; // +10 dB; raw r is r / 2 - 10 dB

std::optional<Address> LevelAddress(const EqChannel& channel, const ParamTable& device) {
    switch (channel.section) {
    case SecMusic:
        // The input gain of the input now selected, as the write path picks it.
        return MakeAddress(SecMusic, MusicGainSlotForInput(device.At(SecMusic, kMusInputSource)));
    case SecMic1:
    case SecMic2:
        return MakeAddress(channel.section, 0);
    default:
        return std::nullopt;
    }
}

} // namespace

bool ChannelHasDbLevel(const EqChannel& channel) {
    return channel.section == SecMusic || channel.section == SecMic1 || channel.section == SecMic2;
}

std::optional<PreampLevel> PreampLevelWrite(const EqChannel& channel, const ParamTable& device,
                                            double preampDb) {
    const auto address = LevelAddress(channel, device);
    if (!address || !std::isfinite(preampDb))
        return std::nullopt;
    PreampLevel p;
    p.previousRaw = device[*address];
    // Half-dB steps; nearbyint rounds a tie to the even step in the default rounding mode.
    const double raw = p.previousRaw + std::nearbyint(std::clamp(preampDb, -100.0, 100.0) * 2);
    p.clamped = raw < 0 || raw > kLevelMaxRaw;
    p.write = {*address, int(std::clamp(raw, 0.0, double(kLevelMaxRaw)))};
    return p;
}

} // namespace dsp
