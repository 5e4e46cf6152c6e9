#pragma once

// One EQ band as the device holds it (raw table indices and steps), the high-pass and
// low-pass filters of a channel, and the whole EQ of a channel read from or written to a
// parameter table.

#include <optional>
#include <ostream>
#include <vector>

#include "filters/EqChannel.h"
#include "params/ParamTable.h"
#include "params/SectionMap.h"

namespace dsp {

constexpr int kGainRawZero = 120; // 0 dB
constexpr int kGainRawMax = 180;  // +12 dB
constexpr int kShelfQLast = 24;   // shelves take their slope from QTable entries 0-24 (0.40-1.60)

struct DeviceBand {
    int type = PEQ;             // BYPSS, PEQ, LSEQ, HSEQ
    int freqIndex = 0;          // FrequencyTable index, 0-360
    int gainRaw = kGainRawZero; // 0.2 dB steps, 120 = 0 dB, 0-180
    int qIndex = 16; // QTable index: 0-100 for BYPSS and PEQ, 0-24 (the slope) for shelves

    double FreqHz() const;
    double GainDb() const;
    double QValue() const; // the Q, or the slope of a shelf
    bool IsShelf() const { return type == LSEQ || type == HSEQ; }
    bool operator==(const DeviceBand&) const = default;
};

// For test failure output: "PEQ f=204 g=120 q=16".
void PrintTo(const DeviceBand& b, std::ostream* os);

// Gain in dB of a raw gain step (120 = 0 dB, 0.2 dB a step).
double GainDbOf(int gainRaw);

// High-pass or low-pass filter of a channel: type 0 bypass, 1 Bessel, 2 Butterworth.
struct PassFilter {
    int type = 0;
    int freqIndex = 0;
    bool operator==(const PassFilter&) const = default;
};
constexpr int kPassBypass = 0;
constexpr int kPassBessel = 1;
constexpr int kPassButterworth = 2;

// The EQ of one channel: its bands in order, and its crossovers where it has them.
struct ChannelEq {
    std::vector<DeviceBand> bands;
    std::optional<PassFilter> highPass;
    std::optional<PassFilter> lowPass;
    bool operator==(const ChannelEq&) const = default;
};

// The band as EQ Reset leaves it: a 0 dB PEQ at Q 1.00 on the channel's default frequency.
DeviceBand ResetBand(const EqChannel& channel, int band);

void PrintTo(const PassFilter& p, std::ostream* os);
void PrintTo(const ChannelEq& eq, std::ostream* os);

// Reads a channel's bands and crossovers from a table addressed by device address. The Q of a
// band is the one live for its type (offset 3 for BYPSS and PEQ, offset 4 for shelves).
ChannelEq ReadChannelEq(const ParamTable& device, const EqChannel& channel);

// One raw value for one device address.
struct ParamWrite {
    Address address = 0;
    int value = 0;
    bool operator==(const ParamWrite&) const = default;
};

// The writes that put eq onto the channel: per band its type, frequency, gain and live Q
// slot, then the crossovers present in eq (on a channel that has them). Values are clamped
// to their ranges.
std::vector<ParamWrite> ChannelEqWrites(const EqChannel& channel, const ChannelEq& eq);

// Stores writes in a table addressed by device address.
void ApplyWrites(ParamTable& device, const std::vector<ParamWrite>& writes);

} // namespace dsp
