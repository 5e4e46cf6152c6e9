#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "analyzer/SpectrumAveraging.h"

namespace dsp {
namespace {

// Feeds the values 1, 2, 3, ... (one bin) and returns the average after each.
std::vector<double> AverageRamp(AveragingSettings s, int count, double hop = 0.1) {
    SpectrumAverager avg(s, 1);
    std::vector<double> out;
    for (int i = 1; i <= count; ++i) {
        const double v = i;
        avg.Add(std::span<const double>(&v, 1), hop);
        out.push_back(avg.Average()[0]);
    }
    return out;
}

TEST(SpectrumAveraging, ModesAgainstTheirClosedForms) {
    const auto none = AverageRamp({AveragingMode::None, 1, 1}, 5);
    EXPECT_EQ(none.back(), 5);
    const auto infinite = AverageRamp({AveragingMode::Infinite, 1, 1}, 100);
    EXPECT_NEAR(infinite.back(), 50.5, 1e-9); // mean of 1 .. 100
    const auto blocks = AverageRamp({AveragingMode::Blocks, 1, 4}, 10);
    EXPECT_NEAR(blocks[1], 1.5, 1e-12); // fewer blocks than N: mean of those there are
    EXPECT_NEAR(blocks[9], (7 + 8 + 9 + 10) / 4.0, 1e-12);
    EXPECT_NEAR(blocks[6], (4 + 5 + 6 + 7) / 4.0, 1e-12);
}

// A step from 0 to 1 read after time t: 1 - exp(-t / tau), exactly, block by block.
TEST(SpectrumAveraging, ExponentialFollowsItsTimeConstant) {
    const double tau = 0.5, hop = 4096 / 48000.0;
    SpectrumAverager avg({AveragingMode::Exponential, tau, 1}, 2);
    const std::vector<double> zero = {0, 0}, one = {1, 1};
    avg.Add(zero, hop);
    for (int m = 1; m <= 20; ++m) {
        avg.Add(one, hop);
        EXPECT_NEAR(avg.Average()[0], 1 - std::exp(-m * hop / tau), 1e-12) << m;
    }
    avg.Reset();
    EXPECT_EQ(avg.Count(), 0);
    avg.Add(one, hop); // the first block after a reset is taken whole
    EXPECT_EQ(avg.Average()[1], 1);
}

} // namespace
} // namespace dsp
