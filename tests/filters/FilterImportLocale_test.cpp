#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FilterFixtures.h"
#include "tests/support/CommaLocale.h"

namespace dsp {
namespace {

// Every message of a plan as one line of text, numbers included.
std::vector<std::string> MessageTexts(const ImportPlan& plan) {
    std::vector<std::string> texts;
    for (const ImportMessage& m : plan.messages)
        texts.push_back(ImportMessageText(m, false));
    return texts;
}

// Filter files read, mapped and reported the same under a decimal-comma locale (as a German
// desktop sets the C library's): numbers in messages keep their ".".
TEST(FilterImport, SameUnderADecimalCommaLocale) {
    for (const char* file : {"eq_config.txt", "rew_padded_crlf.txt", "comma_tabs_case.txt"}) {
        SCOPED_TRACE(file);
        const ImportPlan plain = test::PlanFixture(file);
        ImportPlan comma = plain;
        {
            const test::CommaLocale locale;
            if (!locale.CLibraryHasComma())
                GTEST_SKIP() << "no decimal-comma locale of the C library on this machine";
            comma = test::PlanFixture(file);
        }
        EXPECT_EQ(MessageTexts(comma), MessageTexts(plain));
        ASSERT_EQ(comma.bands.size(), plain.bands.size());
        for (size_t i = 0; i < plain.bands.size(); ++i)
            EXPECT_EQ(comma.bands[i].device, plain.bands[i].device) << "band " << i + 1;
    }
}

} // namespace
} // namespace dsp
