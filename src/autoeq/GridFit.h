#pragma once

// The second stage: the continuous bands snapped to the device's tables, then improved on the
// tables themselves (neighbouring frequency and Q entries tried band by band, each with its
// gain re-fitted in 0.2 dB steps) until no change lowers the error.

#include <vector>

#include "autoeq/BandModel.h"
#include "autoeq/ContinuousFit.h"

namespace dsp::autoeq {

struct GridFitResult {
    std::vector<AutoEqBand> rounded; // each band rounded to the nearest entries, once
    std::vector<AutoEqBand> bands;   // after the search on the tables
    double roundedRms = 0;
    double rms = 0;
};

// The table entries nearest to a continuous band, within the limits.
AutoEqBand SnapToTables(const ContinuousBand& band, const FitLimits& limits);

GridFitResult FitOnTables(const FitProblem& problem, const FitLimits& limits,
                          const std::vector<ContinuousBand>& continuous, SteppedCurves& curves);

// Sum of the stepped curves over kRawFirst ... EQGridSteps + kSmoothPad.
std::vector<double> SteppedRawTotal(const std::vector<AutoEqBand>& bands, SteppedCurves& curves);

// Sum of the stepped curves of the bands over the fit range, as the device does it or
// smoothed as the error sees it.
std::vector<double> SteppedTotal(const FitProblem& problem, const std::vector<AutoEqBand>& bands,
                                 SteppedCurves& curves, bool smoothed);

} // namespace dsp::autoeq
