#include "autoeq/ContinuousFit.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <optional>

#include "autoeq/BandModel.h"
#include "params/ScaleTables.h"

namespace dsp::autoeq {

namespace {

constexpr int kParams = 3;                             // position, ln Q, gain
constexpr double kSteps[kParams] = {0.02, 1e-3, 1e-3}; // numerical derivative steps
constexpr double kMinImprovementDb = 0.002;            // a new band must gain at least this much
constexpr double kSmallestDeviationDb = 0.1;           // deviations below this are left alone
constexpr int kPeakCandidates = 2;
constexpr int kShelfReach = 82; // positions (about two octaves) a shelf corner may lie outside

// Solves (a) x = b in place by Gaussian elimination with partial pivoting; false when singular.
bool Solve(std::vector<double>& a, std::vector<double>& b, int k) {
    for (int c = 0; c < k; ++c) {
        int pivot = c;
        for (int r = c + 1; r < k; ++r)
            if (std::fabs(a[size_t(r * k + c)]) > std::fabs(a[size_t(pivot * k + c)]))
                pivot = r;
        if (std::fabs(a[size_t(pivot * k + c)]) < 1e-300)
            return false;
        if (pivot != c) {
            for (int j = 0; j < k; ++j)
                std::swap(a[size_t(c * k + j)], a[size_t(pivot * k + j)]);
            std::swap(b[size_t(c)], b[size_t(pivot)]);
        }
        for (int r = c + 1; r < k; ++r) {
            const double f = a[size_t(r * k + c)] / a[size_t(c * k + c)];
            if (f == 0)
                continue;
            for (int j = c; j < k; ++j)
                a[size_t(r * k + j)] -= f * a[size_t(c * k + j)];
            b[size_t(r)] -= f * b[size_t(c)];
        }
    }
    for (int r = k - 1; r >= 0; --r) {
        double s = b[size_t(r)];
        for (int j = r + 1; j < k; ++j)
            s -= a[size_t(r * k + j)] * b[size_t(j)];
        b[size_t(r)] = s / a[size_t(r * k + r)];
    }
    return true;
}

// Width (grid positions at or below half the gain) of a -6 dB peak for each Q of the table:
// the first guess of a new band's Q from the width of the deviation it is to cancel.
const std::array<int, kQCount>& PeakHalfWidths() {
    static std::array<int, kQCount> widths{};
    static std::once_flag once;
    std::call_once(once, [] {
        std::vector<double> curve(EQGridSteps + 1);
        for (int q = 0; q < kQCount; ++q) {
            ContinuousBand b{AutoEqBandType::Peak, EQGridSteps / 2.0, QTable[size_t(q)], -6.0};
            ContinuousCurve(b, 0, EQGridSteps + 1, curve.data());
            widths[size_t(q)] =
                int(std::count_if(curve.begin(), curve.end(), [](double v) { return v <= -3.0; }));
        }
    });
    return widths;
}

double QForHalfWidth(int width, double maxQ) {
    const auto& widths = PeakHalfWidths();
    int best = 0;
    for (int q = 0; q < kQCount && QTable[size_t(q)] <= maxQ; ++q)
        if (std::abs(widths[size_t(q)] - width) < std::abs(widths[size_t(best)] - width))
            best = q;
    return QTable[size_t(best)];
}

} // namespace

FitLimits LimitsOf(const AutoEqOptions& options, const FitProblem& problem) {
    FitLimits l;
    l.budget = std::max(0, options.bandBudget);
    l.maxBoostDb = options.cutOnly ? 0.0 : std::clamp(options.maxBoostDb, 0.0, 12.0);
    l.maxQ = std::clamp(options.maxQ, QTable.front(), QTable.back());
    l.maxSlope = std::min(QTable[24], l.maxQ);
    l.allowShelves = options.allowShelves;
    l.lowPosition = problem.first;
    l.highPosition = problem.last;
    return l;
}

ContinuousFitter::ContinuousFitter(const FitProblem& problem, const FitLimits& limits)
    : problem_(&problem), limits_(limits), total_(size_t(problem.Size()), 0.0),
      rawTotal_(kRawSize, 0.0), rawScratch_(kRawSize), smoothScratch_(size_t(problem.Size())) {}

double ContinuousFitter::Error() const {
    return ErrorRms(*problem_, total_.data());
}

double ContinuousFitter::Objective() const {
    double sum = 0;
    for (double r : Residual())
        sum += r * r;
    double sw = 0;
    for (double w : problem_->weight)
        sw += w;
    return sw > 0 ? std::sqrt(sum / sw) : 0.0;
}

void ContinuousFitter::Add(const ContinuousBand& band) {
    bands_.push_back(band);
    curves_.emplace_back(size_t(problem_->Size()), 0.0);
    rawCurves_.emplace_back(kRawSize, 0.0);
    const int b = int(bands_.size()) - 1;
    for (int k = 0; k < kParams; ++k)
        SetParam(b, k, Param(b, k));
    Refresh(b);
}

double ContinuousFitter::Param(int band, int k) const {
    const ContinuousBand& b = bands_[size_t(band)];
    return k == 0 ? b.position : k == 1 ? std::log(b.q) : b.gainDb;
}

std::pair<double, double> ContinuousFitter::Bounds(int band, int k) const {
    const ContinuousBand& b = bands_[size_t(band)];
    switch (k) {
    case 0: {
        double lo = limits_.lowPosition, hi = limits_.highPosition;
        if (b.type == AutoEqBandType::LowShelf)
            lo = std::max(double(TablePosition(0)), lo - kShelfReach);
        if (b.type == AutoEqBandType::HighShelf)
            hi = std::min(double(TablePosition(kFrequencyCount - 1)), hi + kShelfReach);
        return {lo, hi};
    }
    case 1: {
        const bool peak = b.type == AutoEqBandType::Peak;
        return {std::log(QTable.front()), std::log(peak ? limits_.maxQ : limits_.maxSlope)};
    }
    default:
        return {-24.0, limits_.maxBoostDb};
    }
}

void ContinuousFitter::SetParam(int band, int k, double value) {
    ContinuousBand& b = bands_[size_t(band)];
    const auto [lo, hi] = Bounds(band, k);
    value = std::clamp(value, lo, hi);
    if (k == 0)
        b.position = value;
    else if (k == 1)
        b.q = std::exp(value);
    else
        b.gainDb = value;
}

void ContinuousFitter::Curves(const ContinuousBand& band, double* raw, double* smoothed) const {
    ContinuousCurve(band, kRawFirst, int(kRawSize), raw);
    problem_->Smooth(raw + (problem_->first - kSmoothPad - kRawFirst), smoothed);
}

void ContinuousFitter::Refresh(int band) {
    std::vector<double>& c = curves_[size_t(band)];
    std::vector<double>& raw = rawCurves_[size_t(band)];
    for (size_t i = 0; i < total_.size(); ++i)
        total_[i] -= c[i];
    for (size_t i = 0; i < kRawSize; ++i)
        rawTotal_[i] -= raw[i];
    Curves(bands_[size_t(band)], raw.data(), c.data());
    for (size_t i = 0; i < total_.size(); ++i)
        total_[i] += c[i];
    for (size_t i = 0; i < kRawSize; ++i)
        rawTotal_[i] += raw[i];
}

std::vector<double> ContinuousFitter::Residual() const {
    const size_t n = total_.size();
    std::vector<double> r(n + kGridPoints);
    for (size_t i = 0; i < n; ++i)
        r[i] = std::sqrt(problem_->weight[i]) * (problem_->base[i] + total_[i]);
    // The boost limit holds for the whole curve, not only for each band: where bands add up
    // above it, the excess costs as much as a large error.
    for (size_t p = 0; p < kGridPoints; ++p)
        r[n + p] = kBoostPenalty * std::max(0.0, rawTotal_[p + kSmoothPad] - limits_.maxBoostDb);
    return r;
}

// The derivative of the residual by one parameter at the rows listed, by a forward step
// (backward at the upper limit). Only the band whose parameter moves changes its curve.
void ContinuousFitter::Derivative(int band, int p, const std::vector<size_t>& rows,
                                  std::vector<double>& column) {
    const size_t n = total_.size();
    const ContinuousBand saved = bands_[size_t(band)];
    const double v = Param(band, p);
    SetParam(band, p, v + kSteps[p]);
    double h = Param(band, p) - v;
    if (h == 0) {
        SetParam(band, p, v - kSteps[p]);
        h = Param(band, p) - v;
    }
    column.assign(rows.size(), 0.0);
    if (h == 0) { // a parameter whose limits meet cannot move
        bands_[size_t(band)] = saved;
        return;
    }
    Curves(bands_[size_t(band)], rawScratch_.data(), smoothScratch_.data());
    bands_[size_t(band)] = saved;
    const std::vector<double>& c = curves_[size_t(band)];
    const std::vector<double>& raw = rawCurves_[size_t(band)];
    for (size_t x = 0; x < rows.size(); ++x) {
        const size_t i = rows[x];
        if (i < n) {
            column[x] = std::sqrt(problem_->weight[i]) * (smoothScratch_[i] - c[i]) / h;
        } else {
            const size_t at = i - n + kSmoothPad;
            column[x] = kBoostPenalty * (rawScratch_[at] - raw[at]) / h;
        }
    }
}

ContinuousFitter::NormalEquations ContinuousFitter::Linearise(const std::vector<int>& which,
                                                              const std::vector<double>& r) {
    // The rows that count: every error row, and the limit's rows where the curve is above it.
    std::vector<size_t> rows;
    for (size_t i = 0; i < r.size(); ++i)
        if (i < total_.size() || r[i] > 0)
            rows.push_back(i);
    const int k = int(which.size()) * kParams;
    std::vector<std::vector<double>> jac(static_cast<size_t>(k));
    for (int j = 0; j < k; ++j)
        Derivative(which[size_t(j / kParams)], j % kParams, rows, jac[size_t(j)]);
    NormalEquations eq{k, std::vector<double>(size_t(k * k)), std::vector<double>(size_t(k))};
    for (int x = 0; x < k; ++x) {
        const std::vector<double>& cx = jac[size_t(x)];
        double g = 0;
        for (size_t i = 0; i < rows.size(); ++i)
            g += cx[i] * r[rows[i]];
        eq.g[size_t(x)] = g;
        for (int y = x; y < k; ++y) {
            const std::vector<double>& cy = jac[size_t(y)];
            double a = 0;
            for (size_t i = 0; i < rows.size(); ++i)
                a += cx[i] * cy[i];
            eq.a[size_t(x * k + y)] = eq.a[size_t(y * k + x)] = a;
        }
    }
    return eq;
}

// A parameter held at a limit that the descent would push further out stays there for this
// step: leaving it in would make the clamped step fall short of its prediction again and again.
void ContinuousFitter::HoldAtLimits(const std::vector<int>& which, NormalEquations& eq) const {
    const int k = eq.k;
    for (int x = 0; x < k; ++x) {
        const int band = which[size_t(x / kParams)], p = x % kParams;
        const auto [lo, hi] = Bounds(band, p);
        const double v = Param(band, p);
        const double g = eq.g[size_t(x)];
        if ((v >= hi - 1e-12 && g < 0) || (v <= lo + 1e-12 && g > 0)) {
            for (int y = 0; y < k; ++y)
                eq.a[size_t(x * k + y)] = eq.a[size_t(y * k + x)] = 0.0;
            eq.a[size_t(x * k + x)] = 1.0;
            eq.g[size_t(x)] = 0.0;
        }
    }
}

// Takes the damped step; keeps it and returns the new squared error when it is lower,
// otherwise puts the bands back and returns nothing.
std::optional<double> ContinuousFitter::TryStep(const std::vector<int>& which,
                                                const NormalEquations& eq, double lambda,
                                                double err2) {
    const int k = eq.k;
    std::vector<double> m = eq.a, step = eq.g;
    for (int x = 0; x < k; ++x)
        m[size_t(x * k + x)] += lambda * eq.a[size_t(x * k + x)] + 1e-9;
    for (double& s : step)
        s = -s;
    if (!Solve(m, step, k))
        return std::nullopt;
    std::vector<ContinuousBand> saved;
    for (int b : which)
        saved.push_back(bands_[size_t(b)]);
    for (int j = 0; j < k; ++j) {
        const int band = which[size_t(j / kParams)];
        SetParam(band, j % kParams, Param(band, j % kParams) + step[size_t(j)]);
    }
    for (int b : which)
        Refresh(b);
    double next = 0;
    for (double x : Residual())
        next += x * x;
    if (next < err2)
        return next;
    for (size_t s = 0; s < which.size(); ++s)
        bands_[size_t(which[s])] = saved[s];
    for (int b : which)
        Refresh(b);
    return std::nullopt;
}

void ContinuousFitter::Optimise(const std::vector<int>& which, int maxIterations) {
    if (which.empty())
        return;
    double lambda = 1e-3;
    for (int iter = 0; iter < maxIterations; ++iter) {
        const std::vector<double> r = Residual();
        double err2 = 0;
        for (double x : r)
            err2 += x * x;
        NormalEquations eq = Linearise(which, r);
        HoldAtLimits(which, eq);
        std::optional<double> next;
        while (!next && lambda < 1e7) {
            next = TryStep(which, eq, lambda, err2);
            lambda = next ? std::max(lambda / 3, 1e-7) : lambda * 4;
        }
        if (!next || err2 - *next < 1e-9 * err2 + 1e-12)
            return; // no step helps, or converged
    }
}

namespace {

// First guesses for the next band: peaks on the widest-and-highest stretches of deviation
// (area above or below the target level between crossings), and shelves at the range's ends.
std::vector<ContinuousBand> Candidates(const FitProblem& problem, const FitLimits& limits,
                                       const ContinuousFitter& fitter) {
    const int n = problem.Size();
    const std::vector<double>& total = fitter.Total();
    std::vector<double> e(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        e[size_t(i)] = problem.base[size_t(i)] + total[size_t(i)];

    struct Run {
        double area;
        int peak;
    };
    std::vector<Run> runs;
    int start = 0;
    while (start < n) {
        const bool above = e[size_t(start)] > 0;
        int end = start;
        while (end + 1 < n && (e[size_t(end + 1)] > 0) == above)
            ++end;
        Run run{0, -1};
        for (int i = start; i <= end; ++i) {
            const double a = problem.weight[size_t(i)] * std::fabs(e[size_t(i)]);
            run.area += a;
            if (a > 0 && (run.peak < 0 || a > std::fabs(e[size_t(run.peak)])))
                run.peak = i;
        }
        if (run.peak >= 0 && std::fabs(e[size_t(run.peak)]) >= kSmallestDeviationDb)
            runs.push_back(run);
        start = end + 1;
    }
    std::sort(runs.begin(), runs.end(), [](const Run& x, const Run& y) { return x.area > y.area; });

    std::vector<ContinuousBand> out;
    for (const Run& run : runs) {
        if (int(out.size()) >= kPeakCandidates)
            break;
        const double height = e[size_t(run.peak)];
        const double gain = std::clamp(-height, -24.0, limits.maxBoostDb);
        if (std::fabs(gain) < kSmallestDeviationDb)
            continue; // a boost that is not allowed
        const double position = problem.first + run.peak;
        if (gain > 0 && problem.InDip(position))
            continue;
        int lo = run.peak, hi = run.peak;
        while (lo > 0 && e[size_t(lo - 1)] * height >= height * height / 2)
            --lo;
        while (hi + 1 < n && e[size_t(hi + 1)] * height >= height * height / 2)
            ++hi;
        out.push_back(
            {AutoEqBandType::Peak, position, QForHalfWidth(hi - lo + 1, limits.maxQ), gain});
    }
    if (!limits.allowShelves)
        return out;
    bool hasLow = false, hasHigh = false;
    for (const ContinuousBand& b : fitter.Bands()) {
        hasLow |= b.type == AutoEqBandType::LowShelf;
        hasHigh |= b.type == AutoEqBandType::HighShelf;
    }
    const int octave = std::min(n, 41);
    auto meanOf = [&](int from, int count) {
        double s = 0, sw = 0;
        for (int i = from; i < from + count; ++i) {
            s += problem.weight[size_t(i)] * e[size_t(i)];
            sw += problem.weight[size_t(i)];
        }
        return sw > 0 ? s / sw : 0.0;
    };
    const double lowGain = std::clamp(-2 * meanOf(0, octave), -24.0, limits.maxBoostDb);
    const double highGain = std::clamp(-2 * meanOf(n - octave, octave), -24.0, limits.maxBoostDb);
    if (!hasLow && std::fabs(lowGain) >= kSmallestDeviationDb)
        out.push_back({AutoEqBandType::LowShelf, double(problem.first + octave / 2), 0.7, lowGain});
    if (!hasHigh && std::fabs(highGain) >= kSmallestDeviationDb)
        out.push_back(
            {AutoEqBandType::HighShelf, double(problem.last - octave / 2), 0.7, highGain});
    return out;
}

std::vector<int> AllBands(const ContinuousFitter& f) {
    std::vector<int> all(f.Bands().size());
    for (size_t i = 0; i < all.size(); ++i)
        all[i] = int(i);
    return all;
}

} // namespace

std::vector<ContinuousBand> FitContinuous(const FitProblem& problem, const FitLimits& limits,
                                          FitStages stages) {
    const bool joint = stages == FitStages::Joint;
    ContinuousFitter fitter(problem, limits);
    while (int(fitter.Bands().size()) < limits.budget) {
        const double current = fitter.Objective();
        ContinuousFitter best = fitter;
        double bestError = current;
        for (const ContinuousBand& c : Candidates(problem, limits, fitter)) {
            ContinuousFitter trial = fitter;
            trial.Add(c);
            trial.Optimise({int(trial.Bands().size()) - 1}, 8);
            const double e = trial.Objective();
            if (e < bestError) {
                bestError = e;
                best = std::move(trial);
            }
        }
        if (current - bestError < kMinImprovementDb)
            break;
        fitter = std::move(best);
        if (joint && fitter.Bands().size() % 5 == 0)
            fitter.Optimise(AllBands(fitter), 10);
    }
    if (joint)
        fitter.Optimise(AllBands(fitter), 100);
    return fitter.Bands();
}

} // namespace dsp::autoeq
