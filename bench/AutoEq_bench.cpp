// Auto-EQ over the fixed set of synthetic rooms: the error before, after the unconstrained fit
// (the fitter's first stage), after rounding that fit to the tables once, after the fit on the
// tables, and of a naive fit measured in the same run for reference (bands placed one by one,
// each rounded to the tables once), per curve and on average, each beside its goal as a ratio;
// and the time of a 20-band fit.
//
// Goals: the fit on the tables removes >= 90 % of the error on the modal rooms (ratio
// reduction / 0.90 >= 1), stays within 0.3 dB RMS of the continuous fit (gap / 0.3 <= 1),
// uses only legal table entries, and a 20-band fit takes <= 1 s (time / 1 s <= 1).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <string>
#include <vector>

#include "autoeq/AutoEq.h"
#include "autoeq/ContinuousFit.h"
#include "autoeq/GridFit.h"
#include "autoeq/SyntheticRooms.h"
#include "params/ScaleTables.h"

namespace {

constexpr double kReductionGoal = 0.90;
constexpr double kGapGoalDb = 0.3;
constexpr double kTimeGoalMs = 1000.0;

dsp::AutoEqOptions TwentyBands() {
    dsp::AutoEqOptions o;
    o.bandBudget = 20;
    return o;
}

bool AllLegal(const dsp::AutoEqResult& r, const dsp::AutoEqOptions& o) {
    for (const dsp::AutoEqBand& b : r.bands) {
        const bool shelf = b.type != dsp::AutoEqBandType::Peak;
        if (b.freqIndex < 0 || b.freqIndex >= dsp::kFrequencyCount || b.qIndex < 0 ||
            b.qIndex > (shelf ? 24 : dsp::kQCount - 1) || b.gainRaw < 0 ||
            b.gainRaw > 120 + int(o.maxBoostDb * 5 + 1e-9))
            return false;
    }
    return int(r.bands.size()) <= o.bandBudget;
}

struct Figures {
    dsp::AutoEqResult result;
    double ms = 0;    // wall time
    double cpuMs = 0; // processor time: the figure that does not grow when the machine is busy
};

Figures Fit(const dsp::SyntheticRoom& room) {
    const auto start = std::chrono::steady_clock::now();
    const std::clock_t cpuStart = std::clock();
    Figures f;
    f.result = dsp::FitAutoEq(room.points, TwentyBands());
    f.cpuMs = 1000.0 * double(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    f.ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return f;
}

// The naive fit on the tables: bands placed one by one on the largest deviations, each
// optimised alone, then rounded to the tables once.
double NaiveGreedyRms(const dsp::SyntheticRoom& room) {
    using namespace dsp::autoeq;
    FitProblem problem;
    if (BuildFitProblem(room.points, TwentyBands(), problem) != dsp::AutoEqStatus::Ok)
        return 0;
    const FitLimits limits = LimitsOf(TwentyBands(), problem);
    SteppedCurves curves;
    return FitOnTables(problem, limits, FitContinuous(problem, limits, FitStages::GreedyOnly),
                       curves)
        .roundedRms;
}

// One benchmark per curve: its figures as counters (the fit runs once per iteration).
void PerCurve(benchmark::State& state, const dsp::SyntheticRoom& room) {
    Figures f;
    for (auto _ : state)
        f = Fit(room);
    const dsp::AutoEqResult& r = f.result;
    state.counters["rms_before_db"] = r.rmsBeforeDb;
    state.counters["rms_continuous_db"] = r.rmsContinuousDb;
    state.counters["rms_rounded_db"] = r.rmsRoundedDb;
    state.counters["rms_stepped_db"] = r.rmsAfterDb;
    state.counters["reduction"] = 1.0 - r.rmsAfterDb / r.rmsBeforeDb;
    state.counters["rms_naive_greedy_db"] = NaiveGreedyRms(room);
    state.counters["gap_db"] = r.rmsAfterDb - r.rmsContinuousDb;
    state.counters["bands"] = double(r.bands.size());
    state.counters["legal"] = AllLegal(r, TwentyBands()) ? 1 : 0;
    state.counters["fit_ms"] = f.ms;
    state.counters["fit_cpu_ms"] = f.cpuMs;
}

// The whole set once: averages and the goals as ratios.
void Summary(benchmark::State& state) {
    const std::vector<dsp::SyntheticRoom> rooms = dsp::SyntheticRooms();
    double reductionModal = 0, reductionAll = 0, reductionRoundedModal = 0, gap = 0, maxGap = 0;
    double reductionNaiveModal = 0;
    double maxMs = 0, maxCpuMs = 0, before = 0, stepped = 0, continuous = 0;
    int modal = 0, illegal = 0;
    for (auto _ : state) {
        reductionModal = reductionAll = reductionRoundedModal = gap = maxGap = maxMs = maxCpuMs = 0;
        reductionNaiveModal = 0;
        before = stepped = continuous = 0;
        modal = illegal = 0;
        for (const dsp::SyntheticRoom& room : rooms) {
            const Figures f = Fit(room);
            const dsp::AutoEqResult& r = f.result;
            const double reduction = 1.0 - r.rmsAfterDb / r.rmsBeforeDb;
            reductionAll += reduction;
            if (room.modal) {
                reductionModal += reduction;
                reductionRoundedModal += 1.0 - r.rmsRoundedDb / r.rmsBeforeDb;
                reductionNaiveModal += 1.0 - NaiveGreedyRms(room) / r.rmsBeforeDb;
                ++modal;
            }
            gap += r.rmsAfterDb - r.rmsContinuousDb;
            maxGap = std::max(maxGap, r.rmsAfterDb - r.rmsContinuousDb);
            maxMs = std::max(maxMs, f.ms);
            maxCpuMs = std::max(maxCpuMs, f.cpuMs);
            before += r.rmsBeforeDb;
            stepped += r.rmsAfterDb;
            continuous += r.rmsContinuousDb;
            illegal += AllLegal(r, TwentyBands()) ? 0 : 1;
        }
    }
    const double n = double(rooms.size());
    state.counters["curves"] = n;
    state.counters["avg_rms_before_db"] = before / n;
    state.counters["avg_rms_continuous_db"] = continuous / n;
    state.counters["avg_rms_stepped_db"] = stepped / n;
    state.counters["avg_reduction_all"] = reductionAll / n;
    state.counters["avg_reduction_modal"] = reductionModal / modal;
    state.counters["avg_reduction_modal_rounded_once"] = reductionRoundedModal / modal;
    state.counters["reduction_modal_vs_goal_0.90"] = reductionModal / modal / kReductionGoal;
    state.counters["avg_reduction_modal_naive_greedy"] = reductionNaiveModal / modal;
    state.counters["reduction_modal_vs_naive_greedy"] = reductionModal / reductionNaiveModal;
    state.counters["avg_gap_db"] = gap / n;
    state.counters["max_gap_db"] = maxGap;
    state.counters["avg_gap_vs_goal_0.3dB"] = gap / n / kGapGoalDb;
    state.counters["max_gap_vs_goal_0.3dB"] = maxGap / kGapGoalDb;
    state.counters["illegal_results"] = illegal;
    state.counters["max_fit_ms"] = maxMs;
    state.counters["max_fit_vs_goal_1s"] = maxMs / kTimeGoalMs;
    state.counters["max_fit_cpu_ms"] = maxCpuMs;
    state.counters["max_fit_cpu_vs_goal_1s"] = maxCpuMs / kTimeGoalMs;
}

// The time of one 20-band fit on a modal room that uses all 20 bands, timed by the benchmark
// itself.
void Fit20Bands(benchmark::State& state) {
    const dsp::SyntheticRoom room = dsp::ModalRoom(3);
    double bands = 0;
    for (auto _ : state) {
        dsp::AutoEqResult r = dsp::FitAutoEq(room.points, TwentyBands());
        bands = double(r.bands.size());
        benchmark::DoNotOptimize(r.rmsAfterDb);
    }
    state.counters["bands"] = bands;
}

const bool kRegistered = [] {
    for (const dsp::SyntheticRoom& room : dsp::SyntheticRooms())
        benchmark::RegisterBenchmark(("BM_AutoEq/" + room.name).c_str(), PerCurve, room)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_AutoEqSummary", Summary)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_AutoEqFit20Bands", Fit20Bands)->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace
