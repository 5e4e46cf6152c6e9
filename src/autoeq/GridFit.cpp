#include "autoeq/GridFit.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "params/ScaleTables.h"

namespace dsp::autoeq {

namespace {

constexpr int kNeighbours = 2; // table entries tried on each side of the current one
constexpr int kMaxPasses = 12;
constexpr int kZeroGainRaw = 120;
constexpr int kShelfQLast = 24; // a shelf's Q slot holds 0-24

int MaxGainRaw(const FitLimits& limits) {
    return kZeroGainRaw + int(std::floor(limits.maxBoostDb * 5.0 + 1e-9));
}

int LastQIndex(const FitLimits& limits, AutoEqBandType type) {
    const double maxQ = type == AutoEqBandType::Peak ? limits.maxQ : limits.maxSlope;
    int last = 0;
    while (last + 1 < kQCount && QTable[size_t(last + 1)] <= maxQ + 1e-9)
        ++last;
    return type == AutoEqBandType::Peak ? last : std::min(last, kShelfQLast);
}

// Where a band's centre may lie: peaks inside the fit range, shelf corners a little beyond it.
bool PositionAllowed(const FitLimits& limits, AutoEqBandType type, int position) {
    const double reach = type == AutoEqBandType::Peak ? 0.0 : 82.0;
    const double lo = limits.lowPosition - (type == AutoEqBandType::LowShelf ? reach : 0.0);
    const double hi = limits.highPosition + (type == AutoEqBandType::HighShelf ? reach : 0.0);
    return position >= lo && position <= hi;
}

// Boosts may add up to the limit and this little above it (the curves are 32-bit floats).
constexpr double kBoostTolerance = 1e-3;

class GridSearch {
public:
    GridSearch(const FitProblem& p, const FitLimits& l, SteppedCurves& c)
        : problem_(p), limits_(l), curves_(c), smoothed_(size_t(p.Size())), raw_(kRawSize),
          candidate_(kRawSize) {}

    // Error of a sum of raw curves (kRawSize values).
    double Error(const std::vector<double>& rawTotal) {
        problem_.Smooth(rawTotal.data() + (problem_.first - kSmoothPad - kRawFirst),
                        smoothed_.data());
        return ErrorRms(problem_, smoothed_.data());
    }

    // Error with band b added to the others (a sum of raw curves); infinite when b is not
    // allowed or the sum boosts above the limit anywhere on the graph.
    double ErrorWith(const std::vector<double>& others, const AutoEqBand& b) {
        if (!Legal(b))
            return std::numeric_limits<double>::infinity();
        curves_.Curve(b, kRawFirst, int(kRawSize), candidate_.data());
        for (size_t i = 0; i < kRawSize; ++i)
            raw_[i] = others[i] + candidate_[i];
        // Any band can break the limit: a cut moved away uncovers the boosts beside it.
        if (MaxOnGraph(raw_) > limits_.maxBoostDb + kBoostTolerance)
            return std::numeric_limits<double>::infinity();
        return Error(raw_);
    }

    static double MaxOnGraph(const std::vector<double>& raw) {
        return *std::max_element(raw.begin() + kSmoothPad, raw.begin() + kSmoothPad + kGridPoints);
    }

    bool Legal(const AutoEqBand& b) const {
        if (b.freqIndex < 0 || b.freqIndex >= kFrequencyCount || b.qIndex < 0 ||
            b.qIndex > LastQIndex(limits_, b.type) || b.gainRaw < 0 ||
            b.gainRaw > MaxGainRaw(limits_))
            return false;
        const int position = TablePosition(b.freqIndex);
        if (!PositionAllowed(limits_, b.type, position))
            return false;
        // Never boost into a dip that was left out of the error.
        return !(b.gainRaw > kZeroGainRaw && b.type == AutoEqBandType::Peak &&
                 problem_.InDip(position));
    }

    // Best gain for the band's frequency and Q: walks in 0.2 dB steps from its current gain.
    double FitGain(const std::vector<double>& others, AutoEqBand& b) {
        double best = ErrorWith(others, b);
        for (int dir : {1, -1}) {
            AutoEqBand t = b;
            while (true) {
                t.gainRaw += dir;
                const double e = ErrorWith(others, t);
                if (!(e < best))
                    break;
                best = e;
                b = t;
            }
        }
        return best;
    }

    // Tries the neighbouring frequency and Q entries of band b; true when it changed.
    bool Improve(std::vector<AutoEqBand>& bands, size_t b, std::vector<double>& rawTotal) {
        std::vector<double> others = rawTotal;
        curves_.Curve(bands[b], kRawFirst, int(kRawSize), candidate_.data());
        for (size_t i = 0; i < kRawSize; ++i)
            others[i] -= candidate_[i];
        AutoEqBand best = bands[b];
        double bestError = ErrorWith(others, best);
        for (int df = -kNeighbours; df <= kNeighbours; ++df) {
            for (int dq = -kNeighbours; dq <= kNeighbours; ++dq) {
                AutoEqBand t = bands[b];
                t.freqIndex += df;
                t.qIndex += dq;
                if (t.freqIndex < 0 || t.freqIndex >= kFrequencyCount || t.qIndex < 0 ||
                    t.qIndex > LastQIndex(limits_, t.type))
                    continue;
                const double e = FitGain(others, t);
                if (e < bestError - 1e-12) {
                    bestError = e;
                    best = t;
                }
            }
        }
        if (best.freqIndex == bands[b].freqIndex && best.qIndex == bands[b].qIndex &&
            best.gainRaw == bands[b].gainRaw)
            return false;
        bands[b] = best;
        curves_.Curve(best, kRawFirst, int(kRawSize), candidate_.data());
        for (size_t i = 0; i < kRawSize; ++i)
            rawTotal[i] = others[i] + candidate_[i];
        return true;
    }

private:
    const FitProblem& problem_;
    const FitLimits& limits_;
    SteppedCurves& curves_;
    std::vector<double> smoothed_, raw_, candidate_;
};

// A legal band near b: the nearest allowed frequency entry, a boost into a dip made 0 dB.
AutoEqBand MakeLegal(const FitProblem& problem, const FitLimits& limits, AutoEqBand b) {
    if (!PositionAllowed(limits, b.type, TablePosition(b.freqIndex))) {
        int bestIndex = b.freqIndex, bestDistance = std::numeric_limits<int>::max();
        for (int i = 0; i < kFrequencyCount; ++i)
            if (PositionAllowed(limits, b.type, TablePosition(i)) &&
                std::abs(i - b.freqIndex) < bestDistance) {
                bestDistance = std::abs(i - b.freqIndex);
                bestIndex = i;
            }
        b.freqIndex = bestIndex;
    }
    if (b.gainRaw > kZeroGainRaw && b.type == AutoEqBandType::Peak &&
        problem.InDip(TablePosition(b.freqIndex)))
        b.gainRaw = kZeroGainRaw;
    return b;
}

// Lowers boosts one step at a time, the largest contribution at the curve's highest point
// first, until the bands' sum keeps to the boost limit everywhere on the graph.
void LimitBoost(std::vector<AutoEqBand>& bands, const FitLimits& limits, SteppedCurves& curves) {
    std::vector<double> c(kRawSize);
    while (true) {
        const std::vector<double> total = SteppedRawTotal(bands, curves);
        const auto top =
            std::max_element(total.begin() + kSmoothPad, total.begin() + kSmoothPad + kGridPoints);
        if (*top <= limits.maxBoostDb + kBoostTolerance)
            return;
        const size_t at = size_t(top - total.begin());
        AutoEqBand* worst = nullptr;
        double most = 0;
        for (AutoEqBand& b : bands) {
            if (b.gainRaw <= kZeroGainRaw)
                continue;
            curves.Curve(b, kRawFirst, int(kRawSize), c.data());
            if (c[at] > most) {
                most = c[at];
                worst = &b;
            }
        }
        if (!worst)
            return; // cannot happen: a sum above a non-negative limit needs a boost
        --worst->gainRaw;
    }
}

} // namespace

AutoEqBand SnapToTables(const ContinuousBand& band, const FitLimits& limits) {
    AutoEqBand b;
    b.type = band.type;
    const double logF = std::log(band.FreqHz());
    int best = 0;
    for (int i = 1; i < kFrequencyCount; ++i) {
        const double di = std::fabs(TablePosition(i) - band.position);
        const double db = std::fabs(TablePosition(best) - band.position);
        if (di < db || (di == db && std::fabs(std::log(FrequencyTable[size_t(i)]) - logF) <
                                        std::fabs(std::log(FrequencyTable[size_t(best)]) - logF)))
            best = i;
    }
    b.freqIndex = best;
    const double logQ = std::log(band.q);
    int q = 0;
    for (int i = 1; i <= LastQIndex(limits, band.type); ++i)
        if (std::fabs(std::log(QTable[size_t(i)]) - logQ) <
            std::fabs(std::log(QTable[size_t(q)]) - logQ))
            q = i;
    b.qIndex = q;
    b.gainRaw = std::min(RawOfGainDb(band.gainDb), MaxGainRaw(limits));
    return b;
}

std::vector<double> SteppedRawTotal(const std::vector<AutoEqBand>& bands, SteppedCurves& curves) {
    std::vector<double> total(kRawSize, 0.0), c(kRawSize);
    for (const AutoEqBand& b : bands) {
        curves.Curve(b, kRawFirst, int(kRawSize), c.data());
        for (size_t i = 0; i < kRawSize; ++i)
            total[i] += c[i];
    }
    return total;
}

std::vector<double> SteppedTotal(const FitProblem& problem, const std::vector<AutoEqBand>& bands,
                                 SteppedCurves& curves, bool smoothed) {
    const std::vector<double> raw = SteppedRawTotal(bands, curves);
    const double* wide = raw.data() + (problem.first - kSmoothPad - kRawFirst);
    std::vector<double> total(static_cast<size_t>(problem.Size()));
    if (smoothed)
        problem.Smooth(wide, total.data());
    else
        std::copy(wide + kSmoothPad, wide + kSmoothPad + problem.Size(), total.begin());
    return total;
}

GridFitResult FitOnTables(const FitProblem& problem, const FitLimits& limits,
                          const std::vector<ContinuousBand>& continuous, SteppedCurves& curves) {
    GridFitResult result;
    for (const ContinuousBand& c : continuous)
        result.rounded.push_back(MakeLegal(problem, limits, SnapToTables(c, limits)));
    std::vector<AutoEqBand> bands = result.rounded;
    LimitBoost(bands, limits, curves);
    result.rounded = bands;
    std::vector<double> total = SteppedRawTotal(bands, curves);
    GridSearch search(problem, limits, curves);
    result.roundedRms = search.Error(total);

    // Larger bands first: they move the error most, and smaller ones then fit around them.
    std::vector<size_t> order(bands.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t x, size_t y) {
        return std::abs(bands[x].gainRaw - kZeroGainRaw) >
               std::abs(bands[y].gainRaw - kZeroGainRaw);
    });
    for (int pass = 0; pass < kMaxPasses; ++pass) {
        bool changed = false;
        for (size_t b : order)
            changed |= search.Improve(bands, b, total);
        if (!changed)
            break;
    }
    result.rms = search.Error(total);
    for (const AutoEqBand& b : bands)
        if (b.gainRaw != kZeroGainRaw)
            result.bands.push_back(b);
    std::sort(result.bands.begin(), result.bands.end(),
              [](const AutoEqBand& x, const AutoEqBand& y) { return x.freqIndex < y.freqIndex; });
    return result;
}

} // namespace dsp::autoeq
