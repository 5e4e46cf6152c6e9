#include <gtest/gtest.h>

#include "eq/EqGraphGeometry.h"
#include "tests/support/CommaLocale.h"

using namespace dsp;

// The value label beside a dragged point keeps "." as its decimal point whatever the user's
// locale.
TEST(EqGraphGeometry, LabelNumbersIgnoreADecimalCommaLocale) {
    const test::CommaLocale comma;
    if (!comma.CLibraryHasComma())
        GTEST_SKIP() << "no decimal-comma locale of the C library on this machine";
    EXPECT_EQ(FormatLabelNumber(1.25, 1), "1.3");
    EXPECT_EQ(FormatLabelNumber(-0.25, 1), "-0.3");
    EXPECT_EQ(ValueLabelText(1, 1000.0, 2.5, 1.41), "2.5dB\nQ:1.41\n1000.00Hz");
    EXPECT_EQ(ValueLabelText(100, 80.0, 0, 0), "HPF:80.00Hz");
}
