#include <gtest/gtest.h>

#include "analyzer/RtaPlot.h"

namespace dsp {
namespace {

TEST(RtaPlot, SharesTheEqGraphAxisAndMapsItsOwnScale) {
    EXPECT_NEAR(RtaFreqToX(10, 883), 0, 1e-9);
    EXPECT_NEAR(RtaFreqToX(24000, 883), 883, 1e-9);
    const RtaScale s{0, 80};
    EXPECT_NEAR(RtaDbToY(0, s, 269), 0, 1e-9);
    EXPECT_NEAR(RtaDbToY(-80, s, 269), 268, 1e-9);
    EXPECT_NEAR(RtaDbToY(-40, {10, 100}, 101), 50, 1e-9);
}

TEST(RtaPlot, TracePointsKeepTheLoudestPerColumnAndStayInside) {
    const RtaScale s{0, 80};
    const std::vector<double> hz = {5, 1000, 1000.1, 1000.2, 30000, 20000};
    const std::vector<double> db = {-10, -50, -20, -60, -10, 20};
    const auto p = RtaTracePoints(hz, db, s, 883, 269);
    ASSERT_EQ(p.size(), 2u); // 5 Hz and 30 kHz are off the axis; three points share a column
    EXPECT_NEAR(p[0].y, RtaDbToY(-20, s, 269), 1e-9);
    EXPECT_EQ(p[1].y, 0); // +20 dB held at the top row
}

TEST(RtaPlot, ScaleTicksAndTraceColours) {
    EXPECT_EQ(RtaScaleTicks({0, 80}),
              (std::vector<double>{0, -10, -20, -30, -40, -50, -60, -70, -80}));
    EXPECT_EQ(RtaScaleTicks({-3, 30}), (std::vector<double>{-5, -10, -15, -20, -25, -30}));
    std::vector<RtaTrace> traces;
    for (int i = 0; i < RtaMaxTraces; ++i) {
        const auto c = NextTraceColor(traces);
        for (const auto& t : traces) {
            EXPECT_NE(t.color, c);
        }
        traces.push_back({"t", {}, {}, c});
    }
    const auto freed = traces[2].color;
    traces.erase(traces.begin() + 2);
    EXPECT_EQ(NextTraceColor(traces), freed);
}

} // namespace
} // namespace dsp
