#pragma once

// Snapping a filter's frequency, Q and gain onto the values the device can hold.

namespace dsp {

// Index of the FrequencyTable entry nearest to hz on a logarithmic scale; a tie takes the
// lower entry. Below the table gives 0, above it 360.
int SnapFrequency(double hz);

// Index of the QTable entry nearest to q on a logarithmic scale among entries 0 ... last
// (100 for peaking bands, 24 for shelf slopes); a tie takes the lower entry.
int SnapQ(double q, int last = 100);

// A gain snapped to the device's 0.2 dB steps: the nearest step, a tie to the even step
// (as typed values round), then clamped to -24 ... +12 dB.
struct GainSnap {
    int raw = 120;
    bool clamped = false; // the gain lay outside -24 ... +12 dB
};
GainSnap SnapGain(double db);

} // namespace dsp
