#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "measurement/MeasurementText.h"

using namespace dsp;

namespace {

struct Row {
    double f, level, phase;
    bool hasPhase;
};

struct ReadCase {
    const char* name;
    std::string text;
    std::vector<Row> rows;
};

std::string Describe(const MeasurementText& m) {
    std::string s;
    for (const MeasurementLineError& e : m.errors)
        s += DescribeMeasurementError(e, false) + "\n";
    return s;
}

TEST(MeasurementTextRead, AcceptsTheCommonLayouts) {
    const std::vector<ReadCase> cases = {
        {"spaces",
         "20 -3.5\n1000 0\n20000 -1.25\n",
         {{20, -3.5, 0, false}, {1000, 0, 0, false}, {20000, -1.25, 0, false}}},
        {"tabs and phase",
         "20\t85.1\t-12.5\n40\t86\t170\n",
         {{20, 85.1, -12.5, true}, {40, 86, 170, true}}},
        {"comma decimals",
         "20,5 -3,25\n100,0\t1,5\t-45,5\n",
         {{20.5, -3.25, 0, false}, {100, 1.5, -45.5, true}}},
        {"comma separated", "20,-3.5\n40.5, -2,10\n", {{20, -3.5, 0, false}, {40.5, -2, 10, true}}},
        {"semicolons with comma decimals", "20,5;-3,25\n", {{20.5, -3.25, 0, false}}},
        {"CRLF, BOM, blanks and comments",
         "\xEF\xBB\xBF* made by a test\r\n\r\n\"quoted comment\"\r\n  20  1  \r\n\r\n40 2\r\n",
         {{20, 1, 0, false}, {40, 2, 0, false}}},
        {"lone CR line ends", "20 1\r40 2\r", {{20, 1, 0, false}, {40, 2, 0, false}}},
        {"exponents and plus signs",
         "2e1 +1.5\n1E3 -1e-1\n",
         {{20, 1.5, 0, false}, {1000, -0.1, 0, false}}},
        {"trailing comma", "20,1,\n", {{20, 1, 0, false}}},
        {"no final line end", "20 1", {{20, 1, 0, false}}},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        MeasurementText m = ReadMeasurementText(c.text);
        EXPECT_TRUE(m.errors.empty()) << Describe(m);
        ASSERT_EQ(m.points.size(), c.rows.size());
        for (size_t i = 0; i < c.rows.size(); ++i) {
            EXPECT_DOUBLE_EQ(m.points[i].freqHz, c.rows[i].f) << "row " << i;
            EXPECT_DOUBLE_EQ(m.points[i].levelDb, c.rows[i].level) << "row " << i;
            EXPECT_DOUBLE_EQ(m.points[i].phaseDeg, c.rows[i].phase) << "row " << i;
            EXPECT_EQ(m.points[i].hasPhase, c.rows[i].hasPhase) << "row " << i;
        }
    }
}

TEST(MeasurementTextRead, KeepsCommentsWithoutTheirMark) {
    MeasurementText m = ReadMeasurementText("* Room, left seat\n\"Measured 2026\"\n20 1\n");
    EXPECT_EQ(m.comments, (std::vector<std::string>{"Room, left seat", "Measured 2026\""}));
    EXPECT_TRUE(m.Ok());
}

struct BadCase {
    const char* line;
    MeasurementLineFault fault;
};

TEST(MeasurementTextRead, ReportsEachBadLineWithItsNumberAndKeepsTheRest) {
    const std::vector<BadCase> cases = {
        {"Freq SPL", MeasurementLineFault::NotANumber},
        {"20 1 x", MeasurementLineFault::NotANumber},
        {"20,,1", MeasurementLineFault::NotANumber},
        {"1,000.5 3", MeasurementLineFault::NotANumber}, // thousands separator: not guessed
        {"20 1 2 3", MeasurementLineFault::TooManyColumns},
        {"500", MeasurementLineFault::TooFewColumns},
        {"0 1", MeasurementLineFault::BadFrequency},
        {"-20 1", MeasurementLineFault::BadFrequency},
        {"inf 1", MeasurementLineFault::BadFrequency},
        {"30 nan", MeasurementLineFault::BadValue},
        {"30 1 inf", MeasurementLineFault::BadValue},
        {"10 1", MeasurementLineFault::NotIncreasing},
        {"20 5", MeasurementLineFault::NotIncreasing},
        {"0x20 1", MeasurementLineFault::NotANumber},
        {"++20 1", MeasurementLineFault::NotANumber},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.line);
        std::string text = "* header\n20 1\n" + std::string(c.line) + "\r\n40 2\n";
        MeasurementText m = ReadMeasurementText(text);
        ASSERT_EQ(m.errors.size(), 1u);
        EXPECT_EQ(m.errors[0].line, 3);
        EXPECT_EQ(m.errors[0].fault, c.fault);
        EXPECT_EQ(m.errors[0].text, c.line);
        EXPECT_EQ(m.points.size(), 2u);
        EXPECT_FALSE(m.Ok());
    }
}

TEST(MeasurementTextRead, DescribesErrorsInBothLanguages) {
    MeasurementText m = ReadMeasurementText("20 1\n\nabc 2\n");
    ASSERT_EQ(m.errors.size(), 1u);
    EXPECT_EQ(DescribeMeasurementError(m.errors[0], false), "line 3: not a number: abc 2");
    EXPECT_EQ(DescribeMeasurementError(m.errors[0], true), "第 3 行：不是数字：abc 2");
}

TEST(MeasurementTextRead, EmptyOrCommentOnlyTextHasNoPoints) {
    for (const char* text : {"", "\xEF\xBB\xBF", "* only\n\n", "\r\n\r\n"}) {
        MeasurementText m = ReadMeasurementText(text);
        EXPECT_TRUE(m.points.empty());
        EXPECT_TRUE(m.errors.empty());
        EXPECT_FALSE(m.Ok());
    }
}

TEST(MeasurementTextWrite, WritesHeaderAndRowsThatReadBackExactly) {
    std::vector<MeasurementPoint> points = {
        {19.7, -3.1, 12, true}, {1000, 0, 0, false}, {1234.5678901234, -0.1 + 0.2, 0, false}};
    std::string text = WriteMeasurementText(points, {"Room A", "two\nlines"});
    EXPECT_EQ(text.substr(0, text.find("19.7")), "* Room A\n* two\n* lines\n");
    EXPECT_NE(text.find("19.7 -3.1\n1000 0\n"), std::string::npos);
    MeasurementText back = ReadMeasurementText(text);
    ASSERT_TRUE(back.Ok()) << Describe(back);
    EXPECT_EQ(back.comments, (std::vector<std::string>{"Room A", "two", "lines"}));
    ASSERT_EQ(back.points.size(), points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        EXPECT_EQ(back.points[i].freqHz, points[i].freqHz);
        EXPECT_EQ(back.points[i].levelDb, points[i].levelDb);
        EXPECT_FALSE(back.points[i].hasPhase); // the writer writes frequency and level only
    }
}

} // namespace
