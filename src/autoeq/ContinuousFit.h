#pragma once

// The unconstrained fit (first stage): bands placed one by one on the largest remaining
// deviations, then all their positions, Qs and gains optimised together (Levenberg-Marquardt
// with numerical derivatives, on the grid's logarithmic frequency axis).

#include <vector>

#include "autoeq/FitProblem.h"

namespace dsp::autoeq {

struct FitLimits {
    int budget = 0;
    double maxBoostDb = 0; // 0 for cut-only
    double maxQ = 10;      // peaking bands
    double maxSlope = 1.5; // shelves (their Q table ends at 1.50)
    bool allowShelves = true;
    double lowPosition = 0; // the fit range on the grid
    double highPosition = 0;
};

FitLimits LimitsOf(const AutoEqOptions& options, const FitProblem& problem);

// Keeps a set of continuous bands, their curves and their sum over the fit range.
class ContinuousFitter {
public:
    ContinuousFitter(const FitProblem& problem, const FitLimits& limits);

    const std::vector<ContinuousBand>& Bands() const { return bands_; }
    const std::vector<double>& Total() const { return total_; }
    double Error() const;
    void Add(const ContinuousBand& band); // clamped to the limits
    void Remove(int index);
    // Optimises the listed bands together, the others held; at most maxIterations steps.
    void Optimise(const std::vector<int>& which, int maxIterations);

private:
    double Param(int band, int k) const;
    void SetParam(int band, int k, double value); // clamps to the limits
    void Refresh(int band);                       // recomputes its curve and the total
    std::vector<double> Residual() const;         // weighted, around the weighted mean

    const FitProblem* problem_;
    FitLimits limits_;
    std::vector<ContinuousBand> bands_;
    std::vector<std::vector<double>> curves_;
    std::vector<double> total_;
};

// Greedy placement and joint optimisation within the band budget.
std::vector<ContinuousBand> FitContinuous(const FitProblem& problem, const FitLimits& limits);

} // namespace dsp::autoeq
