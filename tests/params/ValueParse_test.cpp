#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "params/ValueFormat.h"
#include "params/ValueParse.h"

using namespace dsp;

TEST(ValueParse, TypedNumberToRawValue) {
    struct Row {
        int code;
        double typed;
        double raw;
    } rows[] = {
        // Frequencies: nearest entry, ties to the lower index, top clamps to 360.
        {2, 1000, 204},
        {2, 1010, 204},
        {2, 1011, 205},
        {2, 19.9, 0}, // midway between 19.7 and 20.1
        {2, 19.91, 1},
        {2, 19.7, 0},
        {2, 5, 0},
        {2, -100, 0},
        {2, 19800, 359},
        {2, 19850, 360},
        {2, 25000, 360},
        // Gains: round((x + 24) * 5), unclamped here.
        {3, -30, -30},
        {3, 13, 185},
        {3, 0, 120},
        {27, 12, 180},
        {28, -12, 60},
        // Q: first entry not below the typed value; above 128.00 gives 101.
        {4, 1.5, 23},
        {4, 1.45, 23},
        {4, 0.1, 0},
        {4, 128, 100},
        {4, 200, 101},
        // Music gain: round((x + 10) * 2), ties to even.
        {5, 0, 20},
        {5, 0.25, 20},
        {5, 0.75, 22},
        // Effect send: round(x), ties to even.
        {29, 12.5, 12},
        {29, 13.5, 14},
        // Other codes keep the typed value.
        {8, 42.7, 42.7},
        {0, -3, -3},
    };
    for (const Row& r : rows)
        EXPECT_EQ(ParseTypedValue(r.code, r.typed), r.raw)
            << "code " << r.code << " typed " << r.typed;
}

TEST(ValueParse, TextOfAnEdit) {
    struct Row {
        int code;
        const char* text;
        std::optional<double> raw;
    } rows[] = {
        {29, "abc", std::nullopt},
        {29, "", std::nullopt},
        {29, "12abc", 12},
        {3, "-30dB", -30},
        {3, "13", 185},
        {2, "1,000Hz", 204}, // the comma is filtered away
        {2, "1000Hz", 204},
        {29, "12.", 12},
        {5, ".5", 21},
        {5, "-.5", 19},
        {29, "-", std::nullopt},
        {29, ".", std::nullopt},
        {29, "1.2.3", std::nullopt},
        {29, "1-2", std::nullopt},
        {29, "--1", std::nullopt},
        {29, "q 7 r", 7},
    };
    for (const Row& r : rows)
        EXPECT_EQ(ParseTypedText(r.code, r.text), r.raw) << "'" << r.text << "'";
}

// Numbers beyond a double are refused rather than read as infinity; long ones are rounded.
TEST(ValueParse, NumberOutOfRange) {
    EXPECT_EQ(ParseNumber("1" + std::string(400, '0')), std::nullopt);
    EXPECT_EQ(ParseNumber("-1" + std::string(400, '0')), std::nullopt);
    EXPECT_EQ(ParseNumber("0." + std::string(30, '0') + "1"), 1e-31);
    EXPECT_EQ(ParseNumber("20.1"), 20.1);
}

TEST(ValueParse, NumberFilterKeepsOnlyNumberCharacters) {
    EXPECT_EQ(FilterNumber("-12.5dB"), "-12.5");
    EXPECT_EQ(FilterNumber(" 1e3 "), "13");
    EXPECT_EQ(FilterNumber("\xe4\xb8\xad"
                           "42"),
              "42"); // UTF-8 bytes are dropped
    EXPECT_EQ(FilterNumber("Hz"), "");
}

TEST(ValueParse, KeyFilter) {
    struct Row {
        char32_t ch;
        KeyAction action;
    } rows[] = {
        {U'0', KeyAction::Accept},  {U'9', KeyAction::Accept},       {U'-', KeyAction::Accept},
        {U'.', KeyAction::Accept},  {U'\b', KeyAction::Accept},      {U'\r', KeyAction::Commit},
        {U'a', KeyAction::Discard}, {U',', KeyAction::Discard},      {U' ', KeyAction::Discard},
        {U'+', KeyAction::Discard}, {U'\u4e2d', KeyAction::Discard},
    };
    for (const Row& r : rows)
        EXPECT_EQ(FilterNumberKey(r.ch), r.action) << static_cast<unsigned>(r.ch);
}

// A typed number midway between two steps goes to the even step. The decision is made on the
// decimal typed: -23.9 dB is (−23.9 + 24) × 5 = 0.5 exactly, although the nearest double to
// -23.9 lies a little above it. Beside each tie a number just off it shows the tie is not
// swallowed by a tolerance.
TEST(ValueParse, DecimalTiesGoToTheEvenStep) {
    struct Row {
        int code;
        const char* text;
        int64_t raw;
        const char* shown; // what the edit then shows, for the gain ties
    } rows[] = {
        {3, "-23.9", 0, "-24.0dB"},
        {3, "-23.3", 4, "-23.2dB"},
        {3, "-22.7", 6, "-22.8dB"},
        {3, "-22.1", 10, "-22.0dB"},
        {3, "-21.9", 10, "-22.0dB"},
        {3, "-21.3", 14, "-21.2dB"},
        {3, "-20.7", 16, "-20.8dB"},
        {3, "-20.1", 20, "-20.0dB"},
        {3, "-19.9", 20, "-20.0dB"},
        {3, "-19.3", 24, "-19.2dB"},
        {3, "-18.7", 26, "-18.8dB"},
        {3, "-18.1", 30, "-18.0dB"},
        {3, "-17.9", 30, "-18.0dB"},
        {3, "-16.1", 40, "-16.0dB"},
        // Ties elsewhere on the scale and on the other codes that round to even.
        {3, "-0.1", 120, "0.0dB"},
        {3, "0.1", 120, "0.0dB"},
        {3, "0.3", 122, "0.4dB"},
        {3, "11.9", 180, "12.0dB"},
        {27, "0.1", 120, nullptr},
        {28, "-0.3", 118, nullptr},
        {5, "-9.75", 0, nullptr},
        {5, "0.25", 20, nullptr},
        {5, "0.75", 22, nullptr},
        {29, "12.5", 12, nullptr},
        {29, "13.5", 14, nullptr},
        {29, "-0.5", 0, nullptr},
        {29, "-1.5", -2, nullptr},
        // Just off a tie: the nearer step, whichever side.
        {3, "-23.91", 0, nullptr},
        {3, "-23.89", 1, nullptr},
        {3, "-23.900000000000000001", 0, nullptr},
        {3, "-23.899999999999999999", 1, nullptr},
        {3, "-16.09", 40, nullptr},
        {3, "-16.11", 39, nullptr},
        {3, "-16.05", 40, nullptr},
        {3, "-23.3000001", 3, nullptr},
        {5, "0.2500001", 21, nullptr},
        {29, "12.5000000000000000001", 13, nullptr},
        {29, "-1.49", -1, nullptr},
        // Far outside every range: the double decides; nothing overflows.
        {3, "1234567890123", 6172839450735, nullptr},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(ParseTypedText(r.code, r.text), double(r.raw))
            << "code " << r.code << " " << r.text;
        // The same number reaching ParseTypedValue as a double rounds the same way.
        const auto number = ParseNumber(r.text);
        ASSERT_TRUE(number) << r.text;
        if (std::string_view(r.text).size() < 16) {
            EXPECT_EQ(ParseTypedValue(r.code, *number), double(r.raw))
                << "code " << r.code << " " << r.text;
        }
        if (r.shown) {
            EXPECT_EQ(FormatValue(3, double(r.raw)), r.shown) << r.text;
        }
    }
}
