#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "analyzer/Calibration.h"

namespace dsp {
namespace {

TEST(Calibration, ReadsTheUsualFileShapes) {
    struct Case {
        const char* name;
        std::string text;
        std::size_t points;
        double hz1, db1;    // second row
        double sensitivity; // NaN: none stated
    };
    const double none = std::nan("");
    const Case cases[] = {
        {"plain", "20 1.5\n1000 0\n20000 -2.25\n", 3, 1000, 0, none},
        {"crlf, bom, comments",
         "\xEF\xBB\xBF* mic 123\r\n\"made today\"\r\n20\t1.5\r\n1000\t0.2\r\n", 2, 1000, 0.2, none},
        {"commas as separators", "20,1.5\n1000, -0.5, 12.0\n", 2, 1000, -0.5, none},
        {"decimal commas", "20 1,5\n1000 -0,5\n", 2, 1000, -0.5, none},
        {"sensitivity in a quoted line", "\"Sens Factor =-1.25dB, SERNO: 7\"\n20 1\n40 2\n", 2, 40,
         2, -1.25},
        {"sensitivity line", "Sensitivity: -35.5 dBFS\n* x\n20 1\n40 +2\n\n", 2, 40, 2, -35.5},
        {"phase column and blank lines", "\n20 1 -3\n\n40 2 5\n", 2, 40, 2, none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CalibrationParse r = ParseCalibration(c.text);
        ASSERT_EQ(r.error, "");
        ASSERT_EQ(r.curve.points.size(), c.points);
        EXPECT_DOUBLE_EQ(r.curve.points[1].hz, c.hz1);
        EXPECT_DOUBLE_EQ(r.curve.points[1].db, c.db1);
        if (std::isnan(c.sensitivity)) {
            EXPECT_FALSE(r.curve.sensitivityDb.has_value());
        } else {
            ASSERT_TRUE(r.curve.sensitivityDb.has_value());
            EXPECT_DOUBLE_EQ(*r.curve.sensitivityDb, c.sensitivity);
        }
    }
}

TEST(Calibration, RejectsWhatIsNotACalibration) {
    const char* bad[] = {
        "",     "* only comments\n", "20 1\nhello 2\n", "20 1\n20 2\n", "40 1\n20 2\n", "-5 1\n",
        "20\n", "20 nan\n"};
    for (const char* text : bad) {
        EXPECT_NE(ParseCalibration(text).error, "") << text;
    }
    EXPECT_NE(ParseCalibration("20 1\nhello 2\n").error.find("line 2"), std::string::npos);
}

TEST(Calibration, InterpolatesInLogFrequencyAndHoldsTheEnds) {
    const CalibrationCurve c = ParseCalibration("100 0\n1000 10\n").curve;
    EXPECT_DOUBLE_EQ(CalibrationAt(c, 10), 0);
    EXPECT_DOUBLE_EQ(CalibrationAt(c, 20000), 10);
    EXPECT_NEAR(CalibrationAt(c, std::sqrt(100.0 * 1000)), 5, 1e-12);
    EXPECT_DOUBLE_EQ(CalibrationAt(CalibrationCurve{}, 1000), 0);
}

} // namespace
} // namespace dsp
