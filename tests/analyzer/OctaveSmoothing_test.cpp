#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "analyzer/BlockSpectrum.h"
#include "analyzer/Levels.h"
#include "analyzer/OctaveSmoothing.h"

namespace dsp {
namespace {

constexpr double Rate = 48000;

TEST(OctaveSmoothing, NamesAndParsing) {
    struct Case {
        const char* text;
        int denominator;
    };
    const Case cases[] = {{"raw", 0},   {"1/1", 1},   {"1/3", 3},  {"1/6", 6}, {"1/12", 12},
                          {"1/24", 24}, {"1/48", 48}, {"1/5", -1}, {"1/", -1}, {"1/3x", -1},
                          {"3", -1},    {"", -1},     {"1/0", -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(ParseSmoothing(c.text), c.denominator) << c.text;
        if (c.denominator >= 0) {
            EXPECT_EQ(SmoothingName(c.denominator), c.text);
        }
    }
}

TEST(OctaveSmoothing, BandsAreContiguousAndCentredOnThePreferredFrequencies) {
    const auto bands = MakeSmoothingBands(3, 16384, Rate);
    ASSERT_FALSE(bands.empty());
    bool has1k = false;
    for (std::size_t b = 0; b < bands.size(); ++b) {
        has1k = has1k || std::abs(bands[b].centreHz - 1000) < 1e-9;
        double weight = 0;
        for (double w : bands[b].weights) {
            weight += w;
        }
        // The weights add up to the band's width in bins.
        const double widthBins =
            bands[b].centreHz * (std::exp2(1.0 / 6) - std::exp2(-1.0 / 6)) / (Rate / 16384);
        EXPECT_NEAR(weight, widthBins, 1e-9);
        if (b > 0) {
            EXPECT_NEAR(bands[b].centreHz / bands[b - 1].centreHz, std::exp2(1.0 / 3), 1e-12);
        }
    }
    EXPECT_TRUE(has1k);
    EXPECT_GE(bands.front().centreHz, AnalyzerMinHz);
    EXPECT_LE(bands.back().centreHz, AnalyzerMaxHz);
    // Raw: one point per bin inside the shown range.
    const auto raw = MakeSmoothingBands(0, 4096, Rate);
    EXPECT_EQ(raw.front().firstBin, 1);
    EXPECT_NEAR(raw.back().centreHz, 2047 * Rate / 4096, 1e-9);
}

// Closed forms on synthetic bin powers: a white spectrum (p per bin) reads p times the band
// width in bins over the noise bandwidth, rising 3 dB an octave; a pink one (c / k) reads
// c ln 2 / (N * 1.5) in every 1/N-octave band: flat.
TEST(OctaveSmoothing, WhiteRisesThreeDecibelsAnOctaveAndPinkIsFlat) {
    const int n = 16384;
    const double enbw = 1.5;
    std::vector<double> white(n / 2 + 1, 1e-6), pink(n / 2 + 1, 0.0);
    for (int k = 1; k <= n / 2; ++k) {
        pink[k] = 1e-3 / k;
    }
    for (int denominator : {1, 3, 6, 12, 24, 48}) {
        SCOPED_TRACE(denominator);
        const auto bands = MakeSmoothingBands(denominator, n, Rate);
        std::vector<double> w(bands.size()), p(bands.size());
        SmoothPower(white, bands, denominator, enbw, w);
        SmoothPower(pink, bands, denominator, enbw, p);
        const double halfBand = std::exp2(0.5 / denominator);
        const double pinkExpected = PowerToDb(1e-3 * std::log(2.0) / denominator / enbw);
        for (std::size_t b = 0; b < bands.size(); ++b) {
            const double f = bands[b].centreHz;
            const double widthBins = f * (halfBand - 1 / halfBand) / (Rate / n);
            EXPECT_NEAR(PowerToDb(w[b]), PowerToDb(1e-6 * widthBins / enbw), 1e-9);
            if (widthBins >= 4) { // a band a few bins wide holds the stepped 1 / k closely
                EXPECT_NEAR(PowerToDb(p[b]), pinkExpected, 0.05) << f;
            }
        }
    }
}

// A single sine reads its own level at the band that holds it, whatever the smoothing, and
// wherever between bins it lies.
TEST(OctaveSmoothing, ASineReadsItsLevelInItsBand) {
    const int n = 16384;
    BlockSpectrum spectrum(n);
    std::vector<double> power(static_cast<std::size_t>(spectrum.Bins()));
    std::vector<float> x(n);
    for (double hz : {1000.0, 1007.3, 250.0}) {
        for (int i = 0; i < n; ++i) {
            x[i] = static_cast<float>(0.1 * std::sin(2 * std::numbers::pi * hz * i / Rate));
        }
        spectrum.Compute(x, power);
        for (int denominator : {1, 3, 6}) {
            const auto bands = MakeSmoothingBands(denominator, n, Rate);
            std::vector<double> levels(bands.size());
            SmoothPower(power, bands, denominator, spectrum.NoiseBandwidthBins(), levels);
            std::size_t best = 0;
            for (std::size_t b = 0; b < bands.size(); ++b) {
                if (std::abs(std::log(bands[b].centreHz / hz)) <
                    std::abs(std::log(bands[best].centreHz / hz))) {
                    best = b;
                }
            }
            EXPECT_NEAR(PowerToDb(levels[best]), -20, 0.1) << hz << " 1/" << denominator;
        }
    }
}

} // namespace
} // namespace dsp
