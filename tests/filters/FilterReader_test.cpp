#include <gtest/gtest.h>

#include "FilterFixtures.h"
#include "filters/FilterReader.h"

namespace dsp {
namespace {

using test::FixtureText;
using test::HasMessage;
using K = ImportMessageKind;

TEST(FilterReader, PaddedColumnsCrlfAndUnusedSlots) {
    const FilterFile f = ReadFilterText(FixtureText("rew_padded_crlf.txt"));
    ASSERT_EQ(f.filters.size(), 5u); // the two "None" slots are no filters
    EXPECT_EQ(f.filters[0].line, 9);
    EXPECT_EQ(f.filters[0].typeName, "PK");
    EXPECT_DOUBLE_EQ(f.filters[0].fc, 56.0);
    EXPECT_DOUBLE_EQ(f.filters[0].gainDb, -14.7);
    EXPECT_DOUBLE_EQ(*f.filters[0].q, 2.0);
    EXPECT_EQ(f.filters[0].text.back(), '0'); // no CR left on the line
    const SourceFilter& hs = f.filters[4];
    EXPECT_EQ(hs.kind, SourceKind::HighShelf);
    EXPECT_TRUE(hs.corner);
    EXPECT_EQ(hs.width, ShelfWidth::None);
    EXPECT_DOUBLE_EQ(hs.slope, 0.9);
    EXPECT_TRUE(f.messages.empty());
}

TEST(FilterReader, EqualizerConfigurationForms) {
    const FilterFile f = ReadFilterText(FixtureText("eq_config.txt"));
    ASSERT_TRUE(f.preampDb);
    EXPECT_DOUBLE_EQ(*f.preampDb, -6.5);
    EXPECT_TRUE(HasMessage(f.messages, K::CommandIgnored, 2)); // Device:
    EXPECT_TRUE(HasMessage(f.messages, K::CommandIgnored, 4)); // Include:
    EXPECT_TRUE(HasMessage(f.messages, K::NoFilterNumber, 5));
    ASSERT_EQ(f.filters.size(), 13u);
    EXPECT_NEAR(*f.filters[1].q, 8.634, 1e-3); // BW Oct 0.167
    EXPECT_EQ(f.filters[2].kind, SourceKind::LowShelf);
    EXPECT_TRUE(f.filters[2].corner);
    EXPECT_EQ(f.filters[3].width, ShelfWidth::Q);
    EXPECT_FALSE(f.filters[3].corner);
    EXPECT_EQ(f.filters[4].width, ShelfWidth::Slope);
    EXPECT_DOUBLE_EQ(f.filters[4].slope, 1.0);
    EXPECT_DOUBLE_EQ(f.filters[4].fc, 80);
    EXPECT_FALSE(f.filters[5].on);
    EXPECT_EQ(f.filters[6].kind, SourceKind::HighPass);
    EXPECT_EQ(f.filters[7].kind, SourceKind::LowPass);
    EXPECT_DOUBLE_EQ(*f.filters[7].q, 0.4);
    for (int i : {8, 9, 10, 11})
        EXPECT_EQ(f.filters[size_t(i)].kind, SourceKind::Other) << i;
}

TEST(FilterReader, CommasTabsAndCase) {
    const FilterFile f = ReadFilterText(FixtureText("comma_tabs_case.txt"));
    ASSERT_EQ(f.filters.size(), 5u);
    struct Row {
        double fc, gain, q;
    };
    // The file writes decimal commas, so "63,500 Hz" is 63.5 Hz; "1,000" and "12,500" would be
    // 1 and 12.5 Hz, below any filter, so there the comma separates thousands.
    const Row rows[] = {{56.8, -4.7, 2.0},
                        {1000, 2.5, 1.5},
                        {12500, -1.0, 4.0},
                        {2500.5, 1.2, 3.1},
                        {63.5, -2.0, 5.0}};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_DOUBLE_EQ(f.filters[i].fc, rows[i].fc) << i;
        EXPECT_DOUBLE_EQ(f.filters[i].gainDb, rows[i].gain) << i;
        EXPECT_DOUBLE_EQ(*f.filters[i].q, rows[i].q) << i;
    }
    // Every reading of a comma is said: the decimal comma once, each thousands separator.
    EXPECT_TRUE(HasMessage(f.messages, K::DecimalComma, 4));
    EXPECT_TRUE(HasMessage(f.messages, K::ThousandsSeparator, 5));
    EXPECT_TRUE(HasMessage(f.messages, K::ThousandsSeparator, 6));
    EXPECT_TRUE(HasMessage(f.messages, K::ThousandsSeparator, 7));
    EXPECT_FALSE(HasMessage(f.messages, K::DecimalComma, 5));
    EXPECT_FALSE(HasMessage(f.messages, K::ThousandsSeparator, 8));

    // Without decimal commas elsewhere the same frequency is sixty-three thousand and a half.
    const FilterFile point = ReadFilterText("Filter 1: ON PK Fc 63,500 Hz Gain -2.0 dB Q 5.0");
    ASSERT_EQ(point.filters.size(), 1u);
    EXPECT_DOUBLE_EQ(point.filters[0].fc, 63500);
    EXPECT_TRUE(HasMessage(point.messages, K::ThousandsSeparator, 1));
}

TEST(FilterReader, ByteOrderMarkAndChannelBlocks) {
    const FilterFile p = ReadFilterText(FixtureText("parametric_eq.txt"));
    ASSERT_TRUE(p.preampDb); // the first line, behind the byte-order mark
    EXPECT_DOUBLE_EQ(*p.preampDb, -6.4);
    EXPECT_EQ(p.filters.size(), 5u);

    const FilterFile c = ReadFilterText(FixtureText("eq_channels.txt"));
    ASSERT_EQ(c.filters.size(), 2u); // the first block only
    EXPECT_DOUBLE_EQ(*c.preampDb, -2);
    EXPECT_TRUE(HasMessage(c.messages, K::OtherChannelBlock, 5));
}

TEST(FilterReader, BrokenLinesAreReportedNotGuessed) {
    struct Case {
        const char* text;
        ImportMessageKind kind;
    };
    const Case cases[] = {
        {"Filter 1: ON PK Gain -3 dB Q 2", K::MissingField},
        {"Filter 1: ON PK Fc 100 Hz Q 2", K::MissingField},
        {"Filter 1: ON PK Fc 100 Hz Gain -3 dB", K::MissingField},
        {"Filter 1: ON PK Fc 1o0 Hz Gain -3 dB Q 2", K::BadNumber},
        {"Filter 1: ON PK Fc 100 Hz Gain -3 dB Q 0", K::BadNumber},
        {"Filter 1: ON PK Fc 1,00,0 Hz Gain -3 dB Q 2", K::BadNumber},
    };
    for (const Case& c : cases) {
        const FilterFile f = ReadFilterText(c.text);
        EXPECT_TRUE(f.filters.empty()) << c.text;
        EXPECT_TRUE(HasMessage(f.messages, c.kind, 1)) << c.text;
    }
    EXPECT_TRUE(ReadFilterText("").filters.empty());
    EXPECT_TRUE(ReadFilterText(std::string("\0\xff\xfe garbage:\n\x01", 15)).filters.empty());
}

} // namespace
} // namespace dsp
