#include "filters/FilterSnap.h"

#include <algorithm>
#include <cmath>

#include "filters/DeviceBand.h"
#include "params/ScaleTables.h"

namespace dsp {

namespace {

// Values come from decimal text; distances this close count as equal.
constexpr double kTie = 1e-9;

// Nearest entry of an ascending table on a log scale, among entries 0 ... last.
int NearestLog(const double* table, int last, double v) {
    if (!(v > 0) || v <= table[0])
        return 0;
    if (v >= table[last])
        return last;
    int i = 1;
    while (i < last && table[i] < v)
        ++i;
    const double below = std::log(v / table[i - 1]);
    const double above = std::log(table[i] / v);
    return below <= above + kTie ? i - 1 : i;
}

} // namespace

int SnapFrequency(double hz) {
    return NearestLog(FrequencyTable.data(), kFrequencyCount - 1, hz);
}

int SnapQ(double q, int last) {
    return NearestLog(QTable.data(), std::clamp(last, 0, kQCount - 1), q);
}

GainSnap SnapGain(double db) {
    GainSnap g;
    if (std::isnan(db))
        return g;
    const double steps = (db + 24.0) * 5.0;
    double whole = std::floor(steps);
    const double frac = steps - whole;
    if (std::fabs(frac - 0.5) <= kTie)
        whole += std::fmod(whole, 2.0) == 0.0 ? 0.0 : 1.0; // tie: the even step
    else if (frac > 0.5)
        whole += 1.0;
    g.clamped = whole < 0 || whole > kGainRawMax;
    g.raw = int(std::clamp(whole, 0.0, double(kGainRawMax)));
    return g;
}

} // namespace dsp
