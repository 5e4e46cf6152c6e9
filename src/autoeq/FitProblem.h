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

// Grid positions a band curve must extend beyond each end of the range to be smoothed there.
constexpr int kSmoothPad = 4;

struct FitProblem {
    int first = 0; // grid positions of the fit range, first ... last
    int last = -1;
    std::vector<double> measured;                // per position: the measurement as given
    std::vector<double> smoothed;                // smoothed, narrow deep dips bridged
    std::vector<double> target;                  // target shape placed at the measurement's level
    std::vector<double> weight;                  // 1, or 0 inside an ignored dip
    std::vector<double> base;                    // smoothed - target: what the bands must cancel
    std::vector<std::pair<double, double>> dips; // ignored dips as grid-position intervals
    // Level of the target: the median of smoothed - target shape over the range, so that
    // peaks and dips (a minority of the range) do not move it.
    double level = 0;

    int Size() const { return last - first + 1; }
    double FreqAt(int i) const; // frequency of index i (position first + i)
    bool InDip(double position) const;
    // 1/6-octave smoothing of a curve given at positions first - kSmoothPad ...
    // last + kSmoothPad (wide) into out (positions first ... last).
    void Smooth(const double* wide, double* out) const;
    int WideSize() const { return Size() + 2 * kSmoothPad; }
};

// Checks the inputs and builds the problem; status tells why it could not be built.
AutoEqStatus BuildFitProblem(const std::vector<MeasurementPoint>& measurement,
                             const AutoEqOptions& options, FitProblem& problem);

// The target's shape at a frequency (file, tilt and low-frequency shelf; no level offset).
double TargetShapeAt(const AutoEqTarget& target, const LogCurve& file, double freqHz);

// RMS of base + eq over the range, dips left out; eq holds Size() smoothed values (nullptr:
// no bands).
double ErrorRms(const FitProblem& problem, const double* eq);

} // namespace dsp::autoeq
