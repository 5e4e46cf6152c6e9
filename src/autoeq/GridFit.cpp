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

class GridSearch {
public:
    GridSearch(const FitProblem& p, const FitLimits& l, SteppedCurves& c)
        : problem_(p), limits_(l), curves_(c), n_(p.Size()), scratch_(size_t(n_)),
          candidate_(size_t(n_)) {}

    double Error(const std::vector<double>& total) {
        return DeviationError(problem_, total.data()).rms;
    }

    // Error with band b replaced: others holds the sum of every other band.
    double ErrorWith(const std::vector<double>& others, const AutoEqBand& b) {
        if (!Legal(b))
            return std::numeric_limits<double>::infinity();
        curves_.Curve(b, problem_.first, n_, candidate_.data());
        for (int i = 0; i < n_; ++i)
            scratch_[size_t(i)] = others[size_t(i)] + candidate_[size_t(i)];
        return Error(scratch_);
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
    bool Improve(std::vector<AutoEqBand>& bands, size_t b, std::vector<double>& total) {
        std::vector<double> others = total;
        curves_.Curve(bands[b], problem_.first, n_, candidate_.data());
        for (int i = 0; i < n_; ++i)
            others[size_t(i)] -= candidate_[size_t(i)];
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
                if (t.gainRaw > kZeroGainRaw && t.type == AutoEqBandType::Peak &&
                    problem_.InDip(TablePosition(t.freqIndex)))
                    t.gainRaw = kZeroGainRaw; // start the gain search where it is legal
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
        curves_.Curve(best, problem_.first, n_, candidate_.data());
        for (int i = 0; i < n_; ++i)
            total[size_t(i)] = others[size_t(i)] + candidate_[size_t(i)];
        return true;
    }

private:
    const FitProblem& problem_;
    const FitLimits& limits_;
    SteppedCurves& curves_;
    int n_;
    std::vector<double> scratch_, candidate_;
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

std::vector<double> SteppedTotal(const FitProblem& problem, const std::vector<AutoEqBand>& bands,
                                 SteppedCurves& curves) {
    const int n = problem.Size();
    std::vector<double> total(static_cast<size_t>(n), 0.0), c(static_cast<size_t>(n));
    for (const AutoEqBand& b : bands) {
        curves.Curve(b, problem.first, n, c.data());
        for (int i = 0; i < n; ++i)
            total[size_t(i)] += c[size_t(i)];
    }
    return total;
}

GridFitResult FitOnTables(const FitProblem& problem, const FitLimits& limits,
                          const std::vector<ContinuousBand>& continuous, SteppedCurves& curves) {
    GridFitResult result;
    for (const ContinuousBand& c : continuous)
        result.rounded.push_back(MakeLegal(problem, limits, SnapToTables(c, limits)));
    std::vector<double> total = SteppedTotal(problem, result.rounded, curves);
    GridSearch search(problem, limits, curves);
    result.roundedRms = search.Error(total);

    std::vector<AutoEqBand> bands = result.rounded;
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
