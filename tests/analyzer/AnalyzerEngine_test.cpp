#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "analyzer/AnalyzerEngine.h"
#include "analyzer/SignalGenerator.h"

namespace dsp {
namespace {

// Feeds seconds of the generator's signal to an analyzer in audio-sized chunks.
AnalyzerFrame Analyze(const GeneratorSettings& g, const AnalyzerSettings& a, double seconds,
                      const CalibrationCurve* cal = nullptr) {
    SignalGenerator gen(g);
    AnalyzerEngine engine(a);
    if (cal) {
        engine.SetCalibration(*cal);
    }
    std::vector<float> chunk(960);
    for (long done = 0; done < std::lround(seconds * 48000); done += 960) {
        gen.Render(chunk);
        engine.Push(chunk);
    }
    return engine.Frame();
}

double LevelAt(const AnalyzerFrame& f, double hz) {
    std::size_t best = 0;
    for (std::size_t i = 0; i < f.hz.size(); ++i) {
        if (std::abs(f.hz[i] - hz) < std::abs(f.hz[best] - hz)) {
            best = i;
        }
    }
    return f.db[best];
}

// The whole chain without audio: periodic pink noise of the FFT's length, 1/3 octave,
// infinite averaging, reads flat from 25 Hz to 16 kHz; each 1/3 band holds -20 dB minus
// 10 log10 of the number of bands the noise fills.
TEST(AnalyzerEngine, PeriodicPinkNoiseReadsFlat) {
    for (int fft : {4096, 16384, 65536}) {
        SCOPED_TRACE(fft);
        GeneratorSettings g;
        g.pinkPeriod = fft;
        AnalyzerSettings a;
        a.fftLength = fft;
        a.smoothing = 3;
        a.averaging.mode = AveragingMode::Infinite;
        const AnalyzerFrame f = Analyze(g, a, 10);
        const double bands = 3 * std::log2(22000.0 / 10.0);
        const double expected = -20 - 10 * std::log10(bands);
        for (std::size_t i = 0; i < f.hz.size(); ++i) {
            if (f.hz[i] >= std::max(25.0, 12 * 48000.0 / fft) && f.hz[i] <= 16000) {
                EXPECT_NEAR(f.db[i], expected, 0.5) << f.hz[i];
            }
        }
    }
}

TEST(AnalyzerEngine, SineReadsItsLevelAndPeakHoldKeepsTheMaximum) {
    GeneratorSettings g;
    g.signal = GeneratorSignal::Sine;
    AnalyzerSettings a;
    a.smoothing = 6;
    a.peakHold = true;
    const AnalyzerFrame f = Analyze(g, a, 2);
    EXPECT_NEAR(LevelAt(f, 1000), -20, 0.1);
    EXPECT_LT(LevelAt(f, 2000), -100);
    ASSERT_EQ(f.peakDb.size(), f.db.size());
    EXPECT_GE(f.peakDb[0], f.db[0]);
    // Raw: a sine on a bin reads its level; half a bin off it loses the Hann scalloping.
    a.smoothing = 0;
    g.frequencyHz = 341 * 48000.0 / 16384;
    EXPECT_NEAR(LevelAt(Analyze(g, a, 1), g.frequencyHz), -20, 0.05);
    g.frequencyHz = 341.5 * 48000.0 / 16384;
    EXPECT_NEAR(LevelAt(Analyze(g, a, 1), g.frequencyHz), -21.42, 0.05);
}

TEST(AnalyzerEngine, CalibrationIsSubtracted) {
    GeneratorSettings g;
    g.signal = GeneratorSignal::Sine;
    AnalyzerSettings a;
    const CalibrationCurve cal = ParseCalibration("20 0\n1000 3\n20000 3\n").curve;
    EXPECT_NEAR(LevelAt(Analyze(g, a, 1, &cal), 1000), -23, 0.1);
}

} // namespace
} // namespace dsp
