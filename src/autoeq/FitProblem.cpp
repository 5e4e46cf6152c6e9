#include "autoeq/FitProblem.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "eq/EqGeometry.h"

namespace dsp::autoeq {

namespace {

// Steps of the fine curve on which dips are found: 1/96 octave.
constexpr int kFinePerOctave = 96;
// The reference a dip is measured against is the median over +-1/6 octave: a dip narrower
// than 1/6 octave covers less than half of that window and cannot pull the median down.
constexpr int kMedianHalfSteps = kFinePerOctave / 6;
// A dip is narrow when its part below half the threshold is narrower than 1/6 octave.
constexpr int kNarrowSteps = kFinePerOctave / 6;

double GridLog2(int position) {
    return std::log2(GridFrequency(position));
}

// Integral over [a, b], a stretch on which the curve is one straight piece.
double PieceIntegral(const LogCurve& c, double a, double b) {
    return 0.5 * (c.At(a) + c.At(b)) * (b - a);
}

struct FineCurve {
    LogCurve curve;
    std::vector<std::pair<double, double>> dips; // log2 intervals
};

// The measurement averaged onto 1/96-octave steps (so that dense measurements are averaged,
// not sampled), with narrow deep dips found and bridged by straight lines.
FineCurve BridgedFineCurve(const LogCurve& raw, double depthDb) {
    FineCurve fine;
    const double lo = raw.u.front(), hi = raw.u.back();
    const int count = std::max(2, int(std::floor((hi - lo) * kFinePerOctave)) + 1);
    const double step = 1.0 / kFinePerOctave;
    for (int k = 0; k < count; ++k) {
        const double u = lo + k * step;
        fine.curve.u.push_back(u);
        fine.curve.v.push_back(raw.Mean(u - step / 2, u + step / 2));
    }
    std::vector<double>& v = fine.curve.v;
    std::vector<double> reference(v.size());
    std::vector<double> window;
    for (int k = 0; k < count; ++k) {
        const int a = std::max(0, k - kMedianHalfSteps),
                  b = std::min(count - 1, k + kMedianHalfSteps);
        window.assign(v.begin() + a, v.begin() + b + 1);
        auto mid = window.begin() + window.size() / 2;
        std::nth_element(window.begin(), mid, window.end());
        reference[size_t(k)] = *mid;
    }
    if (depthDb <= 0)
        return fine;
    std::vector<double> bridged = v;
    int k = 0;
    while (k < count) {
        if (v[size_t(k)] >= reference[size_t(k)] - depthDb) {
            ++k;
            continue;
        }
        int start = k, end = k;
        while (start > 0 && v[size_t(start - 1)] < reference[size_t(start - 1)] - depthDb / 2)
            --start;
        while (end + 1 < count && v[size_t(end + 1)] < reference[size_t(end + 1)] - depthDb / 2)
            ++end;
        k = end + 1;
        if (end - start + 1 >= kNarrowSteps || start == 0 || end == count - 1)
            continue; // wide, or at an end where it cannot be told from a roll-off
        const int left = start - 1, right = end + 1;
        for (int j = start; j <= end; ++j) {
            const double t = double(j - left) / (right - left);
            bridged[size_t(j)] = v[size_t(left)] + t * (v[size_t(right)] - v[size_t(left)]);
        }
        fine.dips.push_back({fine.curve.u[size_t(left)], fine.curve.u[size_t(right)]});
    }
    v = bridged;
    return fine;
}

// Increasing positive frequencies with finite levels.
bool Usable(const std::vector<MeasurementPoint>& points) {
    for (size_t i = 0; i < points.size(); ++i) {
        const MeasurementPoint& p = points[i];
        if (!(p.freqHz > 0) || !std::isfinite(p.freqHz) || !std::isfinite(p.levelDb) ||
            (i > 0 && p.freqHz <= points[i - 1].freqHz))
            return false;
    }
    return true;
}

// Taps of the 1/6-octave smoothing on the grid: the mean over +-1/12 octave of the curve drawn
// straight between grid positions, as weights of the positions -kSmoothPad ... kSmoothPad.
const std::array<double, 2 * kSmoothPad + 1>& SmoothTaps() {
    static const std::array<double, 2 * kSmoothPad + 1> taps = [] {
        const double perOctave = EQGridSteps / (EQAxisDecades * std::log2(10.0));
        const double h = kSmoothHalfOctave * perOctave;
        // Integral of the unit hat function max(0, 1 - |x|) from -infinity to x.
        auto hat = [](double x) {
            if (x <= -1)
                return 0.0;
            if (x <= 0)
                return (x + 1) * (x + 1) / 2;
            if (x <= 1)
                return 1 - (1 - x) * (1 - x) / 2;
            return 1.0;
        };
        std::array<double, 2 * kSmoothPad + 1> t{};
        for (int k = -kSmoothPad; k <= kSmoothPad; ++k)
            t[size_t(k + kSmoothPad)] = (hat(h - k) - hat(-h - k)) / (2 * h);
        return t;
    }();
    return taps;
}

} // namespace

double LogCurve::At(double x) const {
    if (x <= u.front())
        return v.front();
    if (x >= u.back())
        return v.back();
    const size_t i = size_t(std::upper_bound(u.begin(), u.end(), x) - u.begin());
    const double t = (x - u[i - 1]) / (u[i] - u[i - 1]);
    return v[i - 1] + t * (v[i] - v[i - 1]);
}

double LogCurve::Mean(double a, double b) const {
    // Integrate piece by piece: the pieces' ends inside [a, b] split it into linear parts.
    double sum = 0;
    double x = a;
    size_t i = size_t(std::upper_bound(u.begin(), u.end(), a) - u.begin());
    while (x < b) {
        const double next = i < u.size() ? std::min(b, u[i]) : b;
        if (next > x)
            sum += PieceIntegral(*this, x, next);
        x = next;
        ++i;
    }
    return sum / (b - a);
}

LogCurve ToLogCurve(const std::vector<MeasurementPoint>& points) {
    LogCurve c;
    for (const MeasurementPoint& p : points) {
        c.u.push_back(std::log2(p.freqHz));
        c.v.push_back(p.levelDb);
    }
    return c;
}

double FitProblem::FreqAt(int i) const {
    return GridFrequency(first + i);
}

bool FitProblem::InDip(double position) const {
    for (const auto& [a, b] : dips)
        if (position >= a && position <= b)
            return true;
    return false;
}

double TargetShapeAt(const AutoEqTarget& target, const LogCurve& file, double freqHz) {
    double db = file.u.empty() ? 0.0 : file.At(std::log2(freqHz));
    db += target.tiltDbPerDecade * std::log10(freqHz / 1000.0);
    if (target.lfShelfDb != 0 && target.lfShelfHz > 0) {
        const double r = freqHz / target.lfShelfHz;
        db += target.lfShelfDb / (1.0 + r * r);
    }
    return db;
}

AutoEqStatus BuildFitProblem(const std::vector<MeasurementPoint>& measurement,
                             const AutoEqOptions& options, FitProblem& problem) {
    problem = FitProblem{};
    if (measurement.size() < 2)
        return AutoEqStatus::TooFewPoints;
    if (!(options.lowHz >= 10 && options.highHz <= 24000 && options.lowHz < options.highHz))
        return AutoEqStatus::BadRange;
    if (!Usable(measurement))
        return AutoEqStatus::BadPoints;
    if (!Usable(options.target.curve))
        return AutoEqStatus::BadTarget;

    const double lo = std::max(options.lowHz, measurement.front().freqHz);
    const double hi = std::min(options.highHz, measurement.back().freqHz);
    problem.first = int(std::ceil(GridPosition(lo) - 1e-9));
    problem.last = int(std::floor(GridPosition(hi) + 1e-9));
    const double positionsPerOctave = EQGridSteps / (EQAxisDecades * std::log2(10.0));
    if (problem.last - problem.first < positionsPerOctave) {
        problem.last = problem.first - 1;
        return AutoEqStatus::NoOverlap;
    }

    const LogCurve raw = ToLogCurve(measurement);
    const FineCurve fine = BridgedFineCurve(raw, options.dipDepthDb);
    const LogCurve file = ToLogCurve(options.target.curve);
    for (const auto& [a, b] : fine.dips)
        problem.dips.push_back({GridPosition(std::exp2(a)), GridPosition(std::exp2(b))});

    const int n = problem.Size();
    for (int i = 0; i < n; ++i) {
        const double f = problem.FreqAt(i);
        const double u = GridLog2(problem.first + i);
        problem.measured.push_back(raw.At(u));
        problem.smoothed.push_back(fine.curve.Mean(u - kSmoothHalfOctave, u + kSmoothHalfOctave));
        problem.target.push_back(TargetShapeAt(options.target, file, f));
        problem.weight.push_back(problem.InDip(problem.first + i) ? 0.0 : 1.0);
    }
    std::vector<double> offsets;
    for (int i = 0; i < n; ++i)
        if (problem.weight[size_t(i)] > 0)
            offsets.push_back(problem.smoothed[size_t(i)] - problem.target[size_t(i)]);
    if (!offsets.empty()) {
        auto mid = offsets.begin() + long(offsets.size() / 2);
        std::nth_element(offsets.begin(), mid, offsets.end());
        problem.level = *mid;
    }
    for (int i = 0; i < n; ++i) {
        problem.target[size_t(i)] += problem.level;
        problem.base.push_back(problem.smoothed[size_t(i)] - problem.target[size_t(i)]);
    }
    return AutoEqStatus::Ok;
}

double ErrorRms(const FitProblem& problem, const double* eq) {
    double sw = 0, s2 = 0;
    const int n = problem.Size();
    for (int i = 0; i < n; ++i) {
        const double w = problem.weight[size_t(i)];
        const double d = problem.base[size_t(i)] + (eq ? eq[i] : 0.0);
        sw += w;
        s2 += w * d * d;
    }
    return sw > 0 ? std::sqrt(s2 / sw) : 0.0;
}

void FitProblem::Smooth(const double* wide, double* out) const {
    const auto& w = SmoothTaps();
    const int n = Size();
    for (int i = 0; i < n; ++i) {
        const double* c = wide + i; // c[kSmoothPad] is position first + i
        double s = 0;
        for (int k = 0; k <= 2 * kSmoothPad; ++k)
            s += w[size_t(k)] * c[k];
        out[i] = s;
    }
}

} // namespace dsp::autoeq
