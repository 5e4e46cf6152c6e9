// dspctl eq's reports under a decimal-comma locale: dspctl runs with the user's locale (Qt sets
// the C library's from it on Linux), and its numbers must keep "." (a "," breaks the JSON).
#include <gtest/gtest.h>

#include "CtlRig.h"
#include "tests/support/CommaLocale.h"

using namespace dsp;

TEST(CtlEq, ReportsAreTheSameUnderADecimalCommaLocale) {
    const std::string filters = std::string(FILTERS_DATA_DIR) + "/eq_config.txt";
    for (const bool json : {true, false}) {
        SCOPED_TRACE(json ? "json" : "text");
        std::vector<std::string> args = {"eq", "import", filters, "--channel", "mic1", "--dry-run"};
        if (json)
            args.insert(args.begin(), "--json");
        test::CtlRun plain;
        ASSERT_EQ(plain.Run(args), ctl::kExitDone) << plain.err.str();
        test::CtlRun comma;
        {
            const test::CommaLocale locale;
            if (!locale.CLibraryHasComma())
                GTEST_SKIP() << "no decimal-comma locale of the C library on this machine";
            ASSERT_EQ(comma.Run(args), ctl::kExitDone) << comma.err.str();
        }
        EXPECT_EQ(comma.out.str(), plain.out.str());
    }
}
