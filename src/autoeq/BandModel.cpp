#include "autoeq/BandModel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "eq/FilterResponse.h"
#include "params/ScaleTables.h"

namespace dsp::autoeq {

namespace {

constexpr int N = EQGridSteps;
constexpr int kMiddle = N / 2;      // where a prototype's middle lies
constexpr int kShelfEdge = 108;     // flat ends of the shelf's warped grid
constexpr int kPrototypeFreq = 490; // a frequency whose grid position is the middle
constexpr double kNegligibleDb = 1e-4;

// Prototype angle at a continuous prototype index t (0 ... N - 1).
double PeakOmega(double t) {
    return t * std::numbers::pi / N;
}

// The shelf's warped grid, continued between whole steps: the steps edge ... N - edge sweep
// 0 ... pi; below the edge the angle holds the first step's, above N - edge the last's.
double ShelfOmega(double t) {
    double lambda;
    if (t <= kMiddle)
        lambda =
            t >= kShelfEdge ? double(kMiddle) * (t - kShelfEdge) / (kMiddle - kShelfEdge) : 1.0;
    else if (t <= N - kShelfEdge)
        lambda = kMiddle + double(kMiddle) * (t - kMiddle) / (kMiddle - kShelfEdge);
    else
        lambda = N - 1;
    return lambda * std::numbers::pi / N;
}

} // namespace

float GainDbOfRaw(int gainRaw) {
    return float(gainRaw) / 5.0f - 24.0f;
}

int RawOfGainDb(double gainDb) {
    return std::clamp(int(std::nearbyint((gainDb + 24.0) * 5.0)), 0, 180);
}

int TablePosition(int freqIndex) {
    const float hz = float(FrequencyTable[size_t(std::clamp(freqIndex, 0, kFrequencyCount - 1))]);
    return BandGridPosition(RoundPx(hz));
}

void ContinuousCurve(const ContinuousBand& band, int first, int count, double* out) {
    const bool peak = band.type == AutoEqBandType::Peak;
    const Biquad f = peak ? PeakBiquad(float(band.q), float(band.gainDb))
                          : ShelfBiquad(band.type == AutoEqBandType::HighShelf, float(band.q),
                                        float(band.gainDb));
    // The squared magnitudes of numerator and denominator as the filter-response math writes
    // them, with one sine and one logarithm per point.
    const double nb = double(f.b1) * (double(f.b0) + f.b2) + 4.0 * double(f.b0) * f.b2;
    const double na = double(f.a1) * (double(f.a0) + f.a2) + 4.0 * double(f.a0) * f.a2;
    const double sb = double(f.b0) + f.b1 + f.b2, sa = double(f.a0) + f.a1 + f.a2;
    const double bb = double(f.b0) * f.b2, aa = double(f.a0) * f.a2;
    auto at = [&](int i) {
        const double t = std::clamp(kMiddle + (first + i) - band.position, 0.0, double(N - 1));
        const double s = 2.0 * std::sin((peak ? PeakOmega(t) : ShelfOmega(t)) / 2.0);
        const double phi = s * s;
        const double num = phi * (phi * bb - nb) + sb * sb;
        const double den = phi * (phi * aa - na) + sa * sa;
        return 10.0 * std::log10(num / den);
    };
    if (peak) {
        // A peak falls steadily towards 0 dB on both sides of its centre: once it is below
        // kNegligibleDb the rest of that side is taken as 0 dB. Along a side the angle moves
        // by pi / N per position, so its cosine is carried by a rotation instead of a sine
        // per point (phi = 2 - 2 cos omega).
        const int centre = std::clamp(int(std::lround(band.position)) - first, 0, count - 1);
        const double stepC = std::cos(std::numbers::pi / N), stepS = std::sin(std::numbers::pi / N);
        for (int dir : {1, -1}) {
            const int start = dir > 0 ? centre : centre - 1;
            if (start < 0 || start >= count)
                continue;
            const double t0 = kMiddle + (first + start) - band.position;
            double c = std::cos(PeakOmega(t0)), s = std::sin(PeakOmega(t0));
            const double rs = dir * stepS;
            bool negligible = false;
            for (int i = start; i >= 0 && i < count; i += dir) {
                if (!negligible) {
                    const double t = kMiddle + (first + i) - band.position;
                    if (t < 0 || t > N - 1) {
                        out[i] = at(i); // held at the prototype's end
                    } else {
                        const double phi = 2.0 - 2.0 * c;
                        const double num = phi * (phi * bb - nb) + sb * sb;
                        const double den = phi * (phi * aa - na) + sa * sa;
                        out[i] = 10.0 * std::log10(num / den);
                    }
                    negligible = std::fabs(out[i]) < kNegligibleDb;
                } else {
                    out[i] = 0.0;
                }
                const double nc = c * stepC - s * rs;
                s = s * stepC + c * rs;
                c = nc;
            }
        }
        return;
    }
    // A shelf is flat below the start and above the end of its warped grid.
    const double lowEnd = at(0), highEnd = at(count - 1);
    for (int i = 0; i < count; ++i) {
        const double t = kMiddle + (first + i) - band.position;
        out[i] = t < kShelfEdge ? lowEnd : t > N - kShelfEdge ? highEnd : at(i);
    }
}

const SteppedCurves::Prototype& SteppedCurves::PrototypeOf(AutoEqBandType type, int qIndex,
                                                           int gainRaw) {
    const auto key = std::make_tuple(int(type), qIndex, gainRaw);
    auto it = cache_.find(key);
    if (it != cache_.end())
        return it->second;
    // The graph's own curve for a band whose middle lies at the prototype's middle is the
    // prototype itself.
    std::array<TComplex, N + 1> cells{};
    BandResponse(cells.data(), N, kPrototypeFreq, uint8_t(type),
                 float(QTable[size_t(std::clamp(qIndex, 0, kQCount - 1))]), GainDbOfRaw(gainRaw));
    Prototype proto{};
    for (int p = 0; p <= N; ++p)
        proto[size_t(p)] = cells[size_t(p)].Re;
    return cache_.emplace(key, proto).first->second;
}

void SteppedCurves::Curve(const AutoEqBand& band, int first, int count, double* out) {
    const Prototype& proto = PrototypeOf(band.type, band.qIndex, band.gainRaw);
    const int l = TablePosition(band.freqIndex);
    for (int i = 0; i < count; ++i)
        out[i] = proto[size_t(std::clamp(kMiddle + (first + i) - l, 0, N - 1))];
}

} // namespace dsp::autoeq
