#pragma once

// Band curves on the EQ graph's grid, as the filter-response math draws them: a prototype
// response slid along the grid until its middle sits on the band's grid position. The stepped
// curve is exactly the graph's curve for a band of table values; the continuous curve lets the
// position, Q and gain vary freely and equals the stepped one at table values and whole
// positions.

#include <array>
#include <map>
#include <tuple>

#include "autoeq/AutoEq.h"
#include "eq/EqGeometry.h"

namespace dsp::autoeq {

// Gain in dB of a raw gain value, as the graph computes it.
float GainDbOfRaw(int gainRaw);
// Raw gain nearest to a gain in dB, within 0 ... 180.
int RawOfGainDb(double gainDb);
// Grid position where a table frequency's curve has its middle.
int TablePosition(int freqIndex);

// The continuous band's curve at positions first ... first + count - 1, written to out.
void ContinuousCurve(const ContinuousBand& band, int first, int count, double* out);

// Curves of table bands. Prototypes are computed once per type, Q and gain and reused.
class SteppedCurves {
public:
    using Prototype = std::array<float, EQGridSteps + 1>;
    const Prototype& PrototypeOf(AutoEqBandType type, int qIndex, int gainRaw);
    // The band's curve at positions first ... first + count - 1, written to out.
    void Curve(const AutoEqBand& band, int first, int count, double* out);

private:
    std::map<std::tuple<int, int, int>, Prototype> cache_;
};

} // namespace dsp::autoeq
