#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "analyzer/BlockSpectrum.h"
#include "analyzer/Levels.h"
#include "analyzer/SignalGenerator.h"

namespace dsp {
namespace {

std::vector<float> Render(const GeneratorSettings& s, int samples) {
    SignalGenerator g(s);
    std::vector<float> out(static_cast<std::size_t>(samples));
    // In uneven pieces, as an audio sink asks for them.
    for (std::size_t at = 0; at < out.size();) {
        const std::size_t n = std::min<std::size_t>(out.size() - at, 1000 + at % 777);
        g.Render(std::span<float>(out).subspan(at, n));
        at += n;
    }
    return out;
}

TEST(SignalGenerator, EverySignalPlaysAtItsLevelAndTheCapHolds) {
    struct Case {
        GeneratorSignal signal;
        double level, cap, expected;
    };
    const Case cases[] = {
        {GeneratorSignal::Sine, -20, -3, -20},       {GeneratorSignal::PinkNoise, -20, -3, -20},
        {GeneratorSignal::WhiteNoise, -20, -3, -20}, {GeneratorSignal::Sweep, -20, -3, -20},
        {GeneratorSignal::Sine, 0, -3, -3},          {GeneratorSignal::Sine, -1, 0, -1},
        {GeneratorSignal::Sine, 6, 10, 0},
    };
    for (const Case& c : cases) {
        GeneratorSettings s;
        s.signal = c.signal;
        s.levelDb = c.level;
        s.capDb = c.cap;
        s.sweepSeconds = 1;
        SCOPED_TRACE(std::string(GeneratorSignalName(c.signal)) + " " + std::to_string(c.level));
        EXPECT_EQ(EffectiveLevelDb(s), c.expected);
        const LevelReading r = MeasureLevel(Render(s, 3 * 16384));
        EXPECT_NEAR(r.rmsDbfs, c.expected, c.signal == GeneratorSignal::WhiteNoise ? 0.1 : 0.02);
        if (c.signal == GeneratorSignal::Sine || c.signal == GeneratorSignal::Sweep) {
            EXPECT_NEAR(r.peakDbfs, c.expected, 0.01);
        }
        EXPECT_LE(r.peakDbfs, 0.0);
    }
}

// Periodic pink noise: the same n samples over and over, and its spectrum over one period is
// exactly 1 / k in power in the band it fills, nothing outside.
TEST(SignalGenerator, PeriodicPinkNoiseRepeatsAndHasAPinkLineSpectrum) {
    const int n = 4096;
    const auto pink = MakePeriodicPinkNoise(n, 48000, 0.1, 7, 100, 10000);
    GeneratorSettings s;
    s.pinkPeriod = n;
    const auto played = Render(s, 3 * n);
    for (int i = 0; i < n; ++i) {
        ASSERT_EQ(played[i], played[i + 2 * n]);
    }
    MixedRadixPlan plan(n);
    std::vector<TComplex> x(n);
    for (int i = 0; i < n; ++i) {
        x[i].Re = pink[i];
    }
    plan.Execute(x.data(), x.data());
    const double binHz = 48000.0 / n;
    const int k0 = static_cast<int>(std::ceil(100 / binHz));
    const double ref = k0 * (double(x[k0].Re) * x[k0].Re + double(x[k0].Im) * x[k0].Im);
    for (int k = 1; k < n / 2; ++k) {
        const double p = double(x[k].Re) * x[k].Re + double(x[k].Im) * x[k].Im;
        if (k * binHz >= 100 && k * binHz <= 10000) {
            EXPECT_NEAR(k * p / ref, 1.0, 1e-3) << k;
        } else {
            EXPECT_LT(p, ref * 1e-9) << k;
        }
    }
}

TEST(SignalGenerator, NamesRoundTrip) {
    for (auto s : {GeneratorSignal::PinkNoise, GeneratorSignal::WhiteNoise, GeneratorSignal::Sine,
                   GeneratorSignal::Sweep}) {
        GeneratorSignal back{};
        ASSERT_TRUE(ParseGeneratorSignal(GeneratorSignalName(s), back));
        EXPECT_EQ(back, s);
    }
    GeneratorSignal s{};
    EXPECT_FALSE(ParseGeneratorSignal("brown", s));
}

} // namespace
} // namespace dsp
