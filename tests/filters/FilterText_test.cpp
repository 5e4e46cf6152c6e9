#include <gtest/gtest.h>

#include "filters/DeviceBand.h"
#include "filters/FilterText.h"

namespace dsp {
namespace {

ChannelEq SampleEq() {
    ChannelEq eq;
    eq.bands = {
        {PEQ, 55, 46, 28},   // 56.8 Hz, -14.8 dB, Q 2.00
        {LSEQ, 87, 152, 10}, // 105 Hz, +6.4 dB, slope 0.71
        {HSEQ, 351, 106, 16}, {BYPSS, 204, 150, 40}, {PEQ, 360, 180, 100},
    };
    eq.highPass = PassFilter{kPassButterworth, 73};
    eq.lowPass = PassFilter{kPassBessel, 340};
    return eq;
}

TEST(FilterText, EqualizerConfigLines) {
    EXPECT_EQ(WriteFilterText(SampleEq(), FilterTextFormat::EqualizerConfig, "music"),
              "# dsptuner EQ export: music\n"
              "Filter 1: ON PK Fc 56.8 Hz Gain -14.8 dB Q 2.00\n"
              "Filter 2: ON LSC 8.52 dB Fc 105.0 Hz Gain 6.4 dB\n"
              "Filter 3: ON HSC 12 dB Fc 17000 Hz Gain -2.8 dB\n"
              "Filter 4: OFF PK Fc 1000 Hz Gain 6.0 dB Q 4.00\n"
              "Filter 5: ON PK Fc 20200 Hz Gain 12.0 dB Q 128.00\n"
              "Filter 6: ON HP Fc 80.3 Hz\n"
              "Filter 7: ON LPQ Fc 13700 Hz Q 0.58\n");
}

TEST(FilterText, FilterSettingsHeaderAndPaddedColumns) {
    ChannelEq eq = SampleEq();
    eq.bands.resize(1);
    eq.highPass = PassFilter{kPassBypass, 73}; // a bypassed crossover is left out
    eq.lowPass.reset();
    EXPECT_EQ(WriteFilterText(eq, FilterTextFormat::FilterSettings, "out1"),
              "Filter Settings file\n\ndsptuner EQ export\nNotes: out1\n\nEqualiser: Generic\n"
              "Filter  1: ON  PK        Fc    56.8 Hz  Gain -14.8 dB  Q   2.00\n");
}

TEST(FilterText, NumberTexts) {
    EXPECT_EQ(GainText(0), "-24.0");
    EXPECT_EQ(GainText(119), "-0.2");
    EXPECT_EQ(GainText(120), "0.0");
    EXPECT_EQ(GainText(121), "0.2");
    EXPECT_EQ(SlopeDbText(0), "4.8");
    EXPECT_EQ(SlopeDbText(1), "5.04");
    EXPECT_EQ(SlopeDbText(16), "12");
    EXPECT_EQ(SlopeDbText(24), "19.2");
}

TEST(DeviceBand, ChannelEqThroughATable) {
    const auto ch = EqChannelOfSection(7); // output 2, sing set
    ASSERT_TRUE(ch);
    ParamTable t;
    ChannelEq eq = SampleEq();
    eq.bands.resize(10, ResetBand(*ch, 9));
    ApplyWrites(t, ChannelEqWrites(*ch, eq));
    // A shelf keeps its slope in the shelf Q slot (offset 4) and leaves offset 3 alone.
    EXPECT_EQ(t.At(7, 27 + 5 + 4), 10);
    EXPECT_EQ(t.At(7, 27 + 5 + 3), 0);
    EXPECT_EQ(t.At(7, 22), kPassButterworth);
    EXPECT_EQ(t.At(7, 25), 340);
    EXPECT_EQ(ReadChannelEq(t, *ch), eq);
    // Nothing outside the channel's own section is written.
    for (const ParamWrite& w : ChannelEqWrites(*ch, eq))
        EXPECT_EQ(SectionOf(w.address), 7);

    const DeviceBand b{PEQ, 204, 46, 28};
    EXPECT_DOUBLE_EQ(b.FreqHz(), 1000);
    EXPECT_DOUBLE_EQ(b.GainDb(), -14.8);
    EXPECT_DOUBLE_EQ(b.QValue(), 2.0);
    EXPECT_EQ(ResetBand(*ch, 0), (DeviceBand{PEQ, 2, 120, 16}));
}

} // namespace
} // namespace dsp
