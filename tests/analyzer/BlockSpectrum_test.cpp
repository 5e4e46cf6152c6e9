#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "analyzer/BlockSpectrum.h"
#include "analyzer/Levels.h"

namespace dsp {
namespace {

std::vector<float> Sine(int n, double cyclesPerBlock, double amplitude) {
    std::vector<float> x(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        x[i] = static_cast<float>(amplitude *
                                  std::sin(2 * std::numbers::pi * cyclesPerBlock * i / n + 0.3));
    }
    return x;
}

TEST(HannWindow, IsPeriodicWithUnitPeakAndHalfMean) {
    const auto w = MakeHannWindow(8);
    EXPECT_FLOAT_EQ(w[0], 0.0f);
    EXPECT_FLOAT_EQ(w[4], 1.0f);
    EXPECT_FLOAT_EQ(w[2], 0.5f);
    EXPECT_FLOAT_EQ(w[6], 0.5f);
    double sum = 0;
    for (float v : MakeHannWindow(4096)) {
        sum += v;
    }
    EXPECT_NEAR(sum / 4096, 0.5, 1e-9); // amplitude correction 2
}

TEST(BlockSpectrum, NoiseBandwidthOfHannIsOneAndAHalfBins) {
    EXPECT_NEAR(BlockSpectrum(4096).NoiseBandwidthBins(), 1.5, 1e-9);
}

// A sine centred on bin k reads its peak level there; its neighbours read a quarter of the
// power (-6.02 dB); half a bin off, the peak bin loses the Hann scalloping 1.42 dB; the sum of
// all bins over the noise bandwidth is the sine's power wherever it lies.
TEST(BlockSpectrum, WindowCorrectionGivesASineItsLevel) {
    struct Case {
        double cycles;
        double amplitude;
        double peakBinDb; // expected level in the nearest bin, relative to the amplitude
    };
    const Case cases[] = {
        {100, 1.0, 0.0}, {1000, 0.1, 0.0}, {37, 0.01, 0.0}, {100.5, 0.1, -1.4236}};
    const int n = 4096;
    BlockSpectrum spectrum(n);
    std::vector<double> power(static_cast<std::size_t>(spectrum.Bins()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cycles);
        spectrum.Compute(Sine(n, c.cycles, c.amplitude), power);
        const int k = static_cast<int>(c.cycles);
        const double level = AmplitudeToDb(c.amplitude);
        EXPECT_NEAR(PowerToDb(power[k]), level + c.peakBinDb, 0.01);
        if (c.peakBinDb == 0.0) {
            EXPECT_NEAR(PowerToDb(power[k + 1]), level - 6.0206, 0.01);
            EXPECT_LT(PowerToDb(power[k + 3]), level - 100);
        }
        double total = 0;
        for (double p : power) {
            total += p;
        }
        EXPECT_NEAR(PowerToDb(total / spectrum.NoiseBandwidthBins()), level, 0.01);
    }
}

TEST(BlockSpectrum, DcReadsItsLevelInBinZero) {
    BlockSpectrum spectrum(4096);
    std::vector<double> power(static_cast<std::size_t>(spectrum.Bins()));
    spectrum.Compute(std::vector<float>(4096, 0.25f), power);
    EXPECT_NEAR(PowerToDb(power[0]), AmplitudeToDb(0.25), 1e-4);
}

TEST(OverlapBlocks, BlocksStartEveryHopWhateverTheChunking) {
    OverlapBlocks blocks(8, 2);
    std::vector<float> ramp(20);
    for (int i = 0; i < 20; ++i) {
        ramp[i] = static_cast<float>(i);
    }
    std::vector<float> firsts;
    // Uneven chunks: 3, 7, 10.
    for (auto [from, count] : {std::pair{0, 3}, {3, 7}, {10, 10}}) {
        blocks.Push(std::span<const float>(ramp).subspan(from, count),
                    [&](std::span<const float> b) {
                        ASSERT_EQ(b.size(), 8u);
                        EXPECT_EQ(b[7], b[0] + 7);
                        firsts.push_back(b[0]);
                    });
    }
    EXPECT_EQ(firsts, (std::vector<float>{0, 2, 4, 6, 8, 10, 12}));
}

TEST(Levels, MeterReadsASineAtItsPeakLevelAndMarksClipping) {
    const auto sine = Sine(4800, 100, 0.1);
    const LevelReading r = MeasureLevel(sine);
    EXPECT_NEAR(r.rmsDbfs, -20, 0.01);
    EXPECT_NEAR(r.peakDbfs, -20, 0.01);
    EXPECT_FALSE(r.clipped);
    const std::vector<float> loud = {0.2f, -1.0f, 0.5f};
    EXPECT_TRUE(MeasureLevel(loud).clipped);
    EXPECT_EQ(MeasureLevel(std::vector<float>(10, 0.0f)).rmsDbfs, SilenceDbfs);
    LevelMeter meter;
    EXPECT_EQ(meter.Take().peakDbfs, SilenceDbfs); // nothing seen
}

// A run's level weighs each reading by its samples; readings that cover none (the input's
// buffer came late) do not pull the level down as if they were silence.
TEST(Levels, RunTotalWeighsReadingsBySamplesAndSkipsEmptyOnes) {
    LevelTotal total;
    EXPECT_EQ(total.Total().rmsDbfs, SilenceDbfs);
    total.Add(MeasureLevel(Sine(4800, 100, 0.1)));
    total.Add({});
    total.Add({});
    EXPECT_NEAR(total.Total().rmsDbfs, -20, 0.01);
    // A third as many samples at +6 dB: power (4800 * 0.01 + 1600 * 0.04) / 6400.
    total.Add(MeasureLevel(Sine(1600, 30, 0.2)));
    EXPECT_NEAR(total.Total().rmsDbfs, 10 * std::log10(0.0175), 0.01);
    EXPECT_NEAR(total.Total().peakDbfs, AmplitudeToDb(0.2), 0.01);
    EXPECT_EQ(total.Total().samples, 6400);
    EXPECT_FALSE(total.Total().clipped);
}

} // namespace
} // namespace dsp
