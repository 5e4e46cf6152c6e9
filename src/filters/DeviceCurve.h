#pragma once

// The response of device bands on the EQ graph's grid, by the graph's own filter math, so
// that what an import or an automatic EQ predicts is what the graph then draws.

#include <array>

#include "eq/EqGeometry.h"
#include "filters/DeviceBand.h"

namespace dsp {

// dB at grid positions 0 ... EQGridSteps.
using GridCurve = std::array<double, EQGridSteps + 1>;

// The graph's curve of any band type code (0-3 bands, 100 + shape high-pass, 200 + shape
// low-pass) at any frequency, Q or slope and gain, also off the device's tables: the
// frequency is rounded to whole Hz as the graph rounds it.
GridCurve DrawnCurve(double freqHz, int typeCode, double q, double gainDb);

// One band as the graph draws it (frequency rounded to whole Hz, Q or slope from QTable).
GridCurve DeviceBandCurve(const DeviceBand& band);

// A high-pass or low-pass filter as the graph draws it (index 0 of a high-pass and index 360
// of a low-pass draw flat).
GridCurve PassFilterCurve(const PassFilter& filter, bool lowPass);

// Sum of every band and crossover of eq.
GridCurve ChannelEqCurve(const ChannelEq& eq);

// Adds b to a, position by position.
void AddCurve(GridCurve& a, const GridCurve& b);

} // namespace dsp
