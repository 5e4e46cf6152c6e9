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
    for (int i = 0; i < count; ++i) {
        const double t = std::clamp(kMiddle + (first + i) - band.position, 0.0, double(N - 1));
        out[i] = BiquadDb(f, peak ? PeakOmega(t) : ShelfOmega(t));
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
