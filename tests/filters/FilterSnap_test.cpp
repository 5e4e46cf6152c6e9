#include <cmath>

#include <gtest/gtest.h>

#include "filters/FilterSnap.h"
#include "params/ScaleTables.h"

namespace dsp {
namespace {

TEST(FilterSnap, FrequencyIsNearestOnALogScaleTiesLow) {
    struct Case {
        double hz;
        int index;
    };
    const Case cases[] = {
        {1000, 204},
        {std::sqrt(1000.0 * 1020.0), 204}, // the log midpoint is a tie: the lower entry
        {1010, 205},                       // linear midpoint, but nearer 1020 on a log scale
        {56.0, 54},                        // 55.7 beats 56.8
        {19.0, 0},
        {0, 0},
        {-5, 0},
        {20200, 360},
        {25000, 360},
        {19990, 359}, // 19800 vs 20200: log midpoint 19999
        {std::sqrt(19.7 * 20.1), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SnapFrequency(c.hz), c.index) << c.hz;
}

TEST(FilterSnap, QIsNearestOnALogScaleTiesLowWithinTheRange) {
    struct Case {
        double q;
        int last;
        int index;
    };
    const Case cases[] = {
        {1.0, 100, 16},   {std::sqrt(0.40 * 0.42), 100, 0},
        {0.41, 100, 1},   {0.1, 100, 0},
        {200, 100, 100},  {3.101, 100, 36}, // 3.20 beats 3.00 on a log scale
        {0.707, 100, 10}, {0.70, 24, 10},
        {2.0, 24, 24}, // shelf slopes stop at 1.60
    };
    for (const Case& c : cases)
        EXPECT_EQ(SnapQ(c.q, c.last), c.index) << c.q;
}

TEST(FilterSnap, GainRoundsToEvenStepsAndClamps) {
    struct Case {
        double db;
        int raw;
        bool clamped;
    };
    const Case cases[] = {
        {0.0, 120, false},
        {-14.7, 46, false}, // tie between -14.8 (46) and -14.6 (47)
        {-14.5, 48, false},
        {1.7, 128, false}, // tie between 1.6 (128) and 1.8 (129)
        {1.9, 130, false},
        {6.5, 152, false},
        {-2.9, 106, false}, // tie between -3.0 (105) and
                            // -2.8 (106)
        {12.0, 180, false},
        {12.1, 180, false}, // tie between 12.0 and 12.2: even, in range
        {13.0, 180, true},
        {-24.0, 0, false},
        {-30.0, 0, true},
        {-24.3, 0, true},
        {0.29, 121, false},
    };
    for (const Case& c : cases) {
        const GainSnap g = SnapGain(c.db);
        EXPECT_EQ(g.raw, c.raw) << c.db;
        EXPECT_EQ(g.clamped, c.clamped) << c.db;
    }
    EXPECT_EQ(SnapGain(std::nan("")).raw, 120);
}

} // namespace
} // namespace dsp
