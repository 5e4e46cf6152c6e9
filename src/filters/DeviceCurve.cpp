#include "filters/DeviceCurve.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "eq/FilterResponse.h"
#include "params/ScaleTables.h"

namespace dsp {

namespace {

constexpr int kLastFreq = kFrequencyCount - 1;

} // namespace

GridCurve DrawnCurve(double freqHz, int typeCode, double q, double gainDb) {
    // Far beyond the axis every frequency draws alike; the bound keeps the rounding in range.
    const double hz = std::isfinite(freqHz) ? std::clamp(freqHz, 0.0, 1e6) : 0.0;
    std::vector<TComplex> cells(size_t(EQGridSteps + 1));
    BandResponse(cells.data(), EQGridSteps, RoundPx(hz), uint8_t(typeCode), float(q),
                 float(gainDb));
    GridCurve out{};
    for (size_t p = 0; p < out.size(); ++p)
        out[p] = cells[p].Re;
    return out;
}

GridCurve DeviceBandCurve(const DeviceBand& band) {
    // The graph keeps the frequency and gain as 32-bit floats before it rounds and draws.
    return DrawnCurve(float(band.FreqHz()), band.type, band.QValue(), float(band.GainDb()));
}

GridCurve PassFilterCurve(const PassFilter& filter, bool lowPass) {
    const int index = std::clamp(filter.freqIndex, 0, kLastFreq);
    const double hz = float(FrequencyTable[size_t(index)]);
    if (!lowPass && index == 0)
        return DrawnCurve(19.0, 100, 0, 0);
    if (lowPass && index >= kLastFreq)
        return DrawnCurve(hz, 200, 0, 0);
    return DrawnCurve(hz, (lowPass ? 200 : 100) + filter.type, 0, 0);
}

GridCurve ChannelEqCurve(const ChannelEq& eq) {
    GridCurve sum{};
    for (const DeviceBand& b : eq.bands)
        AddCurve(sum, DeviceBandCurve(b));
    if (eq.highPass)
        AddCurve(sum, PassFilterCurve(*eq.highPass, false));
    if (eq.lowPass)
        AddCurve(sum, PassFilterCurve(*eq.lowPass, true));
    return sum;
}

void AddCurve(GridCurve& a, const GridCurve& b) {
    for (size_t p = 0; p < a.size(); ++p)
        a[p] += b[p];
}

} // namespace dsp
