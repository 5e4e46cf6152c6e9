#pragma once

// The unconstrained fit (first stage): bands placed one by one on the largest remaining
// deviations, then all their positions, Qs and gains optimised together (Levenberg-Marquardt
// with numerical derivatives, on the grid's logarithmic frequency axis).

#include <optional>
#include <utility>
#include <vector>

#include "autoeq/FitProblem.h"
#include "eq/EqGeometry.h"

namespace dsp::autoeq {

struct FitLimits {
    int budget = 0;
    double maxBoostDb = 0; // 0 for cut-only
    double maxQ = 10;      // peaking bands
    double maxSlope = 1.6; // shelves (their Q table ends at 1.60)
    bool allowShelves = true;
    double lowPosition = 0; // the fit range on the grid
    double highPosition = 0;
};

FitLimits LimitsOf(const AutoEqOptions& options, const FitProblem& problem);

// Raw band curves are kept over grid positions kRawFirst ... EQGridSteps + kSmoothPad: the
// whole graph (where the boost limit is checked) and the margin the smoothing needs.
constexpr int kRawFirst = -kSmoothPad;
constexpr size_t kRawSize = EQGridSteps + 1 + 2 * kSmoothPad;
constexpr size_t kGridPoints = EQGridSteps + 1;
// Weight of the boost limit: 0.1 dB above it costs as much as 1 dB of error at one position.
constexpr double kBoostPenalty = 10.0;

// Keeps a set of continuous bands, their curves (as the device draws them and smoothed as the
// error sees them) and their sums.
class ContinuousFitter {
public:
    ContinuousFitter(const FitProblem& problem, const FitLimits& limits);

    const std::vector<ContinuousBand>& Bands() const { return bands_; }
    const std::vector<double>& Total() const { return total_; } // smoothed, over the range
    double Error() const;                                       // RMS error over the range
    double Objective() const;             // the error with the cost of any boost above the limit
    void Add(const ContinuousBand& band); // clamped to the limits
    // Optimises the listed bands together, the others held; at most maxIterations steps.
    void Optimise(const std::vector<int>& which, int maxIterations);

private:
    double Param(int band, int k) const;
    void SetParam(int band, int k, double value); // clamps to the limits
    std::pair<double, double> Bounds(int band, int k) const;
    void Refresh(int band); // recomputes its curves and the totals
    void Curves(const ContinuousBand& band, double* raw, double* smoothed) const;
    // Weighted deviation from the target over the range, then the boost-limit excess per
    // grid position.
    std::vector<double> Residual() const;

    // One Levenberg-Marquardt step: the normal equations of the residual r, linearised.
    struct NormalEquations {
        int k = 0;             // parameters
        std::vector<double> a; // J^T J, k x k
        std::vector<double> g; // J^T r
    };
    void Derivative(int band, int p, const std::vector<size_t>& rows, std::vector<double>& column);
    NormalEquations Linearise(const std::vector<int>& which, const std::vector<double>& r);
    void HoldAtLimits(const std::vector<int>& which, NormalEquations& eq) const;
    std::optional<double> TryStep(const std::vector<int>& which, const NormalEquations& eq,
                                  double lambda, double err2);

    const FitProblem* problem_;
    FitLimits limits_;
    std::vector<ContinuousBand> bands_;
    std::vector<std::vector<double>> curves_;    // smoothed, over the range
    std::vector<std::vector<double>> rawCurves_; // kRawSize each
    std::vector<double> total_;
    std::vector<double> rawTotal_;
    std::vector<double> rawScratch_, smoothScratch_; // a moved band's curves
};

// Greedy placement and joint optimisation within the band budget.
// GreedyOnly stops after placing the bands one by one, each optimised alone: the naive fit the
// benchmark measures the whole method against.
enum class FitStages { GreedyOnly, Joint };
std::vector<ContinuousBand> FitContinuous(const FitProblem& problem, const FitLimits& limits,
                                          FitStages stages = FitStages::Joint);

} // namespace dsp::autoeq
