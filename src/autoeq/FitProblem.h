#pragma once

// The measurement and the target brought onto the EQ graph's grid positions of the fit range,
// with the error measure the fit minimises.

#include <utility>
#include <vector>

#include "autoeq/AutoEq.h"

namespace dsp::autoeq {

// A curve over log2(frequency): linear between its points, held beyond its ends.
struct LogCurve {
    std::vector<double> u; // log2 of the frequency, increasing
    std::vector<double> v;
    double At(double x) const;
    double Mean(double a, double b) const; // average over [a, b] (a < b)
};

LogCurve ToLogCurve(const std::vector<MeasurementPoint>& points);

// Half the width of the smoothing window, in octaves (the window is 1/6 octave wide).
constexpr double kSmoothHalfOctave = 1.0 / 12.0;

struct FitProblem {
    int first = 0; // grid positions of the fit range, first ... last
    int last = -1;
    std::vector<double> measured;                // per position: the measurement as given
    std::vector<double> smoothed;                // smoothed, narrow deep dips bridged
    std::vector<double> target;                  // target shape (its level is free)
    std::vector<double> weight;                  // 1, or 0 inside an ignored dip
    std::vector<double> base;                    // smoothed - target: what the bands must cancel
    std::vector<std::pair<double, double>> dips; // ignored dips as grid-position intervals

    int Size() const { return last - first + 1; }
    double FreqAt(int i) const; // frequency of index i (position first + i)
    bool InDip(double position) const;
};

// Checks the inputs and builds the problem; status tells why it could not be built.
AutoEqStatus BuildFitProblem(const std::vector<MeasurementPoint>& measurement,
                             const AutoEqOptions& options, FitProblem& problem);

// The target's shape at a frequency (file, tilt and low-frequency shelf; no level offset).
double TargetShapeAt(const AutoEqTarget& target, const LogCurve& file, double freqHz);

struct ErrorStats {
    double rms = 0;  // weighted RMS of base + eq around its weighted mean
    double mean = 0; // weighted mean of base + eq: the level the target is placed at
};

// Error of base + eq over the range; eq holds Size() values (nullptr: no bands).
ErrorStats DeviationError(const FitProblem& problem, const double* eq);

} // namespace dsp::autoeq
