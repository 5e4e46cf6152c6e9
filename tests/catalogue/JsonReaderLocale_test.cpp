// The JSON reader under a decimal-comma locale, as a German desktop sets the C library's.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "catalogue/JsonReader.h"
#include "tests/support/CommaLocale.h"

using namespace dsp;

namespace {

std::vector<double> Numbers(const std::string& json) {
    int line = 0;
    std::string error;
    const auto v = ParseJson(json, line, error);
    EXPECT_TRUE(v) << error;
    std::vector<double> numbers;
    if (v)
        for (const JsonValue& item : v->Items)
            numbers.push_back(item.Number);
    return numbers;
}

} // namespace

TEST(JsonReader, NumbersIgnoreADecimalCommaLocale) {
    const std::string json = "[3.5, -0.25, 1e3, 2.5E-3, 12, 1e999, -1e999, 1e-999]";
    const std::vector<double> expected = {3.5,  -0.25,    1000.0,    0.0025,
                                          12.0, HUGE_VAL, -HUGE_VAL, 0.0};
    EXPECT_EQ(Numbers(json), expected);
    const test::CommaLocale comma;
    if (!comma.CLibraryHasComma())
        GTEST_SKIP() << "no decimal-comma locale of the C library on this machine";
    EXPECT_EQ(Numbers(json), expected);
}
