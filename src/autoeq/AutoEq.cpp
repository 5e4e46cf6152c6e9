#include "autoeq/AutoEq.h"

#include <algorithm>

#include "autoeq/BandModel.h"
#include "autoeq/ContinuousFit.h"
#include "autoeq/FitProblem.h"
#include "autoeq/GridFit.h"
#include "params/ScaleTables.h"

namespace dsp {

double AutoEqBand::FreqHz() const {
    return FrequencyTable[size_t(std::clamp(freqIndex, 0, kFrequencyCount - 1))];
}

double AutoEqBand::GainDb() const {
    return autoeq::GainDbOfRaw(gainRaw);
}

double AutoEqBand::Q() const {
    return QTable[size_t(std::clamp(qIndex, 0, kQCount - 1))];
}

double ContinuousBand::FreqHz() const {
    return GridFrequency(position);
}

AutoEqResult FitAutoEq(const std::vector<MeasurementPoint>& measurement,
                       const AutoEqOptions& options) {
    using namespace autoeq;
    AutoEqResult result;
    FitProblem problem;
    result.status = BuildFitProblem(measurement, options, problem);
    if (result.status != AutoEqStatus::Ok)
        return result;
    result.ignoredDips = int(problem.dips.size());
    result.fitLowHz = std::max(options.lowHz, measurement.front().freqHz);
    result.fitHighHz = std::min(options.highHz, measurement.back().freqHz);
    result.rmsBeforeDb = ErrorRms(problem, nullptr);

    const FitLimits limits = LimitsOf(options, problem);
    result.continuousBands = FitContinuous(problem, limits);
    {
        ContinuousFitter check(problem, limits);
        for (const ContinuousBand& b : result.continuousBands)
            check.Add(b);
        result.rmsContinuousDb = check.Error();
    }

    SteppedCurves curves;
    GridFitResult grid = FitOnTables(problem, limits, result.continuousBands, curves);
    result.bands = grid.bands;
    result.rmsRoundedDb = grid.roundedRms;

    const std::vector<double> eq = SteppedTotal(problem, result.bands, curves, false);
    result.rmsAfterDb = ErrorRms(problem, SteppedTotal(problem, result.bands, curves, true).data());
    for (int i = 0; i < problem.Size(); ++i) {
        AutoEqCurvePoint p;
        p.freqHz = problem.FreqAt(i);
        p.measuredDb = problem.measured[size_t(i)];
        p.smoothedDb = problem.smoothed[size_t(i)];
        p.targetDb = problem.target[size_t(i)];
        p.eqDb = eq[size_t(i)];
        p.predictedDb = p.measuredDb + p.eqDb;
        p.ignored = problem.weight[size_t(i)] == 0;
        result.curve.push_back(p);
    }
    return result;
}

} // namespace dsp
