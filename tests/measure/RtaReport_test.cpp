#include <gtest/gtest.h>

#include "measure/RtaReport.h"
#include "measurement/MeasurementText.h"
#include "tests/support/CommaLocale.h"

namespace dsp::measure {
namespace {

RtaResult Sample() {
    RtaResult r;
    r.fftLength = 16384;
    r.smoothing = 3;
    r.frame.hz = {1000, 1259.921};
    r.frame.db = {-20.004, -35.5};
    r.frame.blocks = 12;
    r.level = {-20.0, -19.996, false};
    return r;
}

TEST(RtaReport, JsonHasTheDocumentedShape) {
    EXPECT_EQ(RtaJson(Sample()),
              "{\"fft\": 16384, \"smoothing\": \"1/3\", \"points\": [{\"hz\": 1000.00, \"db\": "
              "-20.00}, {\"hz\": 1259.92, \"db\": -35.50}], \"rms_dbfs\": -20.00, "
              "\"peak_dbfs\": -20.00}\n");
}

// dspmeasure runs with the user's locale (Qt sets the C library's on Linux): the report keeps
// "." under a decimal-comma one.
TEST(RtaReport, SameUnderADecimalCommaLocale) {
    const std::string json = RtaJson(Sample()), text = RtaText(Sample(), "Mic");
    const test::CommaLocale comma;
    if (!comma.CLibraryHasComma())
        GTEST_SKIP() << "no decimal-comma locale of the C library on this machine";
    EXPECT_EQ(RtaJson(Sample()), json);
    EXPECT_EQ(RtaText(Sample(), "Mic"), text);
}

TEST(RtaReport, TextReadsBackAsAMeasurement) {
    const MeasurementText m = ReadMeasurementText(RtaText(Sample(), "Mic"));
    ASSERT_TRUE(m.Ok());
    ASSERT_EQ(m.points.size(), 2u);
    EXPECT_DOUBLE_EQ(m.points[1].freqHz, 1259.92);
    EXPECT_DOUBLE_EQ(m.points[0].levelDb, -20.0);
    EXPECT_FALSE(m.comments.empty());
}

} // namespace
} // namespace dsp::measure
