// The real-time analyzer's share of a core: one iteration is one second of 48 kHz float input
// decoded from the device's bytes as it arrives (20 ms at a time), analyzed in 16k-point
// blocks with 75 % overlap, averaged, and turned into 10 pictures (10 updates a second) with
// 1/6-octave smoothing and peak hold, with the input level meter. The goal is at most 3 % of a
// core: core_percent is the time of one iteration as a share of the second it stands for,
// goal_ratio that share over 3 % (at most 1 meets the goal).
#include <benchmark/benchmark.h>

#include <ctime>
#include <vector>

#include "analyzer/AnalyzerEngine.h"
#include "analyzer/Levels.h"
#include "analyzer/SampleDecode.h"
#include "analyzer/SignalGenerator.h"

namespace {

constexpr int Rate = 48000;
constexpr int ChunkSamples = Rate / 50;
constexpr int UpdatesPerSecond = 10;
constexpr double GoalPercent = 3.0;

void BM_AnalyzerSecond(benchmark::State& state) {
    dsp::GeneratorSettings g; // pink noise at -20 dBFS, as a room is measured
    dsp::SignalGenerator generator(g);
    std::vector<float> second(Rate);
    generator.Render(second);
    std::vector<std::uint8_t> bytes;
    dsp::EncodeSamples(second, dsp::SampleEncoding::Float, 1, bytes);

    dsp::AnalyzerSettings settings;
    settings.fftLength = 16384;
    settings.smoothing = 6;
    settings.peakHold = true;
    dsp::AnalyzerEngine engine(settings);
    dsp::LevelMeter meter;
    dsp::SampleDecoder decoder(dsp::SampleEncoding::Float, 1);
    std::vector<float> samples;
    const std::size_t chunkBytes = ChunkSamples * sizeof(float);
    const std::size_t chunksPerUpdate = Rate / ChunkSamples / UpdatesPerSecond;

    // Processor time, not wall time: other programs on the machine do not count against it.
    const std::clock_t t0 = std::clock();
    for (auto _ : state) {
        for (std::size_t c = 0; c * chunkBytes < bytes.size(); ++c) {
            samples.clear();
            decoder.Decode(std::span<const std::uint8_t>(bytes).subspan(c * chunkBytes, chunkBytes),
                           samples);
            meter.Add(samples);
            engine.Push(samples);
            if ((c + 1) % chunksPerUpdate == 0) {
                benchmark::DoNotOptimize(engine.Frame());
                benchmark::DoNotOptimize(meter.Take());
            }
        }
    }
    const double seconds = static_cast<double>(std::clock() - t0) / CLOCKS_PER_SEC;
    const double percent = 100.0 * seconds / static_cast<double>(state.iterations());
    state.counters["core_percent"] = percent;
    state.counters["goal_ratio"] = percent / GoalPercent;
}

} // namespace

BENCHMARK(BM_AnalyzerSecond)->Unit(benchmark::kMillisecond);
