#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "FilterFixtures.h"
#include "filters/FilterSnap.h"
#include "filters/FilterText.h"
#include "filters/SourceResponse.h"

namespace dsp {
namespace {

using test::FixtureText;
using test::HasMessage;
using test::PlanFixture;
using K = ImportMessageKind;

// Expected device values of the peaking filters of the fixtures, worked out from the tables:
// frequency and Q nearest on a log scale, gain to the even 0.2 dB step on a tie.
struct Expected {
    const char* file;
    int band; // from 1
    int type, freqIndex, gainRaw, qIndex;
};
const Expected kSnapped[] = {
    {"rew_padded_crlf.txt", 1, PEQ, 54, 46, 28},   // 56.0 -> 55.7 Hz; -14.7 -> -14.8; Q 2.00
    {"rew_padded_crlf.txt", 2, PEQ, 91, 88, 41},   // 112.5 -> 114; -6.3 -> -6.4 (tie); 4.25 -> 4.20
    {"rew_padded_crlf.txt", 3, PEQ, 132, 135, 16}, // 250; +3.0; 1.00
    {"rew_padded_crlf.txt", 4, PEQ, 204, 110, 10}, // 1000; -2.1 -> -2.0 (tie); 0.70 -> 0.71
    {"rew_single_space.txt", 1, PEQ, 59, 128,
     36}, // 60.70 -> 61.3; 1.70 -> 1.6 (tie); 3.101 -> 3.20
    {"rew_single_space.txt", 2, PEQ, 144, 123, 56},
    {"rew_single_space.txt", 3, PEQ, 334, 103, 25},
    {"eq_config.txt", 1, PEQ, 48, 105, 56},    // "Filter:" without a number
    {"eq_config.txt", 2, PEQ, 85, 125, 53},    // BW Oct 0.167 -> Q 8.64 -> 8.50
    {"eq_config.txt", 6, BYPSS, 240, 140, 28}, // OFF: kept, bypassed
    {"eq_config.txt", 7, PEQ, 276, 180, 28},   // +14 dB clamped to +12
    {"parametric_eq.txt", 2, PEQ, 124, 104, 8},
    {"parametric_eq.txt", 3, PEQ, 226, 139, 22},
    {"parametric_eq.txt", 4, PEQ, 265, 98, 36},
    {"comma_tabs_case.txt", 1, PEQ, 55, 96, 28},   // 56,8 Hz; -4,7 dB
    {"comma_tabs_case.txt", 2, PEQ, 204, 132, 23}, // Fc 1,000 Hz
    {"comma_tabs_case.txt", 3, PEQ, 335, 115, 40}, // Fc 12,500 Hz
    {"comma_tabs_case.txt", 4, PEQ, 252, 126, 36}, // Fc 2.500,5 Hz
    {"comma_tabs_case.txt", 5, PEQ, 61, 110, 44},  // Fc 63,500 Hz in a decimal-comma file
    {"eq_channels.txt", 1, PEQ, 60, 95, 44},
};

TEST(FilterImport, SnappedBandsOfTheFixtures) {
    for (const Expected& e : kSnapped) {
        SCOPED_TRACE(std::string(e.file) + " band " + std::to_string(e.band));
        const ImportPlan plan = PlanFixture(e.file);
        ASSERT_GE(plan.bands.size(), size_t(e.band));
        const DeviceBand& b = plan.bands[size_t(e.band - 1)].device;
        EXPECT_EQ(b, (DeviceBand{e.type, e.freqIndex, e.gainRaw, e.qIndex}));
    }
}

TEST(FilterImport, MappingOfTheConfigurationFile) {
    const ImportPlan plan = PlanFixture("eq_config.txt");
    // Peaks, shelves and the OFF filter take bands 1-7; HP and LP go to the crossovers.
    EXPECT_EQ(plan.imported, 9);
    EXPECT_EQ(plan.bands[2].device.type, LSEQ);
    EXPECT_EQ(plan.bands[3].device.type, HSEQ);
    EXPECT_EQ(plan.bands[4].device.type, LSEQ);
    ASSERT_TRUE(plan.eq.highPass && plan.eq.lowPass);
    EXPECT_EQ(*plan.eq.highPass, (PassFilter{kPassButterworth, SnapFrequency(30.0)}));
    EXPECT_EQ(plan.eq.lowPass->type, kPassBessel); // Q 0.4 is nearer 0.58 than 0.71
    // NO, AP, BP and the unknown type are reported with their lines.
    for (int line : {13, 14, 15, 16})
        EXPECT_TRUE(HasMessage(plan.messages, K::NotImportable, line)) << line;
    EXPECT_TRUE(HasMessage(plan.messages, K::GainClamped, 17));
    EXPECT_TRUE(HasMessage(plan.messages, K::OffKeptBypassed, 10));
    EXPECT_TRUE(HasMessage(plan.messages, K::CornerConverted, 7));
    EXPECT_TRUE(HasMessage(plan.messages, K::Preamp, 0));
    EXPECT_TRUE(HasMessage(plan.messages, K::UnusedBandsReset, 0));
    // Bands 8-10 are left as EQ Reset leaves them.
    for (int band = 7; band < 10; ++band)
        EXPECT_EQ(plan.bands[size_t(band)].device, ResetBand(plan.channel, band));
    EXPECT_FALSE(HasMessage(plan.messages, K::NothingImportable));
}

TEST(FilterImport, CrossoversOffOrTwiceAreReported) {
    const ImportPlan plan = PlanImport(ReadFilterText("Filter 1: OFF HP Fc 40 Hz\n"
                                                      "Filter 2: ON HPQ Fc 50 Hz Q 0.55\n"
                                                      "Filter 3: ON HP Fc 60 Hz\n"
                                                      "Filter 4: ON LP1 Fc 9000 Hz\n"),
                                       *EqChannelOfSection(3));
    EXPECT_TRUE(HasMessage(plan.messages, K::OffCrossover, 1));
    EXPECT_EQ(*plan.eq.highPass, (PassFilter{kPassBessel, SnapFrequency(50)}));
    EXPECT_TRUE(HasMessage(plan.messages, K::ExtraCrossover, 3));
    EXPECT_EQ(*plan.eq.lowPass, (PassFilter{kPassBessel, SnapFrequency(9000)}));
    EXPECT_TRUE(HasMessage(plan.messages, K::FirstOrderCrossover, 4));
    EXPECT_EQ(plan.imported, 2);
    // Only crossovers: every band is set to 0 dB PEQ, and the preview says so.
    EXPECT_TRUE(HasMessage(plan.messages, K::UnusedBandsReset));
}

TEST(FilterImport, CrossoversNeedAChannelThatHasThem) {
    // Every importable channel has them; a channel built without them reports each one.
    EqChannel noPass = *EqChannelOfSection(0);
    noPass.pass.reset();
    const ImportPlan plan = PlanImport(ReadFilterText(FixtureText("eq_config.txt")), noPass);
    EXPECT_TRUE(HasMessage(plan.messages, K::NoCrossover, 11));
    EXPECT_TRUE(HasMessage(plan.messages, K::NoCrossover, 12));
    EXPECT_FALSE(plan.eq.highPass.has_value());
    for (const ParamWrite& w : plan.Writes())
        EXPECT_LT(SlotOf(w.address), 13 + 50); // nothing outside the bands
}

TEST(FilterImport, ThirtyFiltersOntoTenBandsKeepTheLargestGains) {
    const FilterFile file = ReadFilterText(FixtureText("thirty_filters.txt"));
    ASSERT_EQ(file.filters.size(), 30u);
    const ImportPlan plan = PlanImport(file, *EqChannelOfSection(SecOut + 4));
    ASSERT_EQ(plan.bands.size(), 10u);
    EXPECT_EQ(plan.dropped.size(), 20u);
    double smallestKept = 100, largestDropped = 0;
    int previous = -1;
    for (const BandPlan& b : plan.bands) {
        ASSERT_GE(b.source, 0);
        EXPECT_GT(b.source, previous); // kept filters stay in file order
        previous = b.source;
        smallestKept = std::min(smallestKept, std::fabs(file.filters[size_t(b.source)].gainDb));
    }
    for (int i : plan.dropped) {
        largestDropped = std::max(largestDropped, std::fabs(file.filters[size_t(i)].gainDb));
        EXPECT_TRUE(HasMessage(plan.messages, K::Dropped, file.filters[size_t(i)].line));
    }
    EXPECT_GE(smallestKept, largestDropped);
    // The dropped filters are part of the file's curve, so the deviation shows what they cost.
    EXPECT_GT(plan.maxDeviationDb, 1.0);
}

TEST(FilterImport, NothingIsWrittenForAFileWithoutImportableFilters) {
    for (const char* name : {"not_filters.txt", "unimportable.txt"}) {
        const ImportPlan plan = PlanFixture(name);
        EXPECT_FALSE(plan.Importable()) << name;
        EXPECT_TRUE(plan.Writes().empty()) << name;
        EXPECT_TRUE(HasMessage(plan.messages, K::NothingImportable)) << name;
        EXPECT_FALSE(HasMessage(plan.messages, K::UnusedBandsReset)) << name;
    }
}

TEST(FilterImport, DeviationsCompareTheFileWithTheDevice) {
    const ImportPlan plan = PlanFixture("rew_single_space.txt");
    // Per band: the band's own filter against the band; overall: the sums.
    double largestBand = 0;
    for (const BandPlan& b : plan.bands)
        largestBand = std::max(largestBand, b.maxDeviationDb);
    EXPECT_GT(largestBand, 0.0);
    EXPECT_LT(largestBand, 3.0);
    EXPECT_NEAR(plan.maxDeviationDb, MaxDeviation(plan.sourceCurve, plan.deviceCurve), 1e-12);
    // A flat file deviates by nothing.
    const ImportPlan flat = PlanImport(ReadFilterText("Filter 1: ON PK Fc 1000 Hz Gain 0 dB Q 1"),
                                       *EqChannelOfSection(0));
    EXPECT_NEAR(flat.maxDeviationDb, 0.0, 1e-6);
}

TEST(FilterImport, ExportThenImportGivesTheSameRawValues) {
    const EqChannel ch = *EqChannelOfSection(1); // 20 bands
    ChannelEq eq;
    for (int i = 0; i < ch.bandCount; ++i) {
        DeviceBand b;
        b.type = i % 4; // BYPSS, PEQ, LSEQ, HSEQ in turn
        b.freqIndex = (i * 37 + 5) % 361;
        b.gainRaw = (i * 29 + 3) % 181;
        b.qIndex = b.IsShelf() ? (i * 7) % 25 : (i * 13) % 101;
        eq.bands.push_back(b);
    }
    eq.bands[0].freqIndex = 0;
    eq.bands[1] = {PEQ, 360, 180, 100};
    eq.bands[2] = {LSEQ, 204, 0, 24};
    eq.highPass = PassFilter{kPassBessel, 73};
    eq.lowPass = PassFilter{kPassButterworth, 340};
    for (FilterTextFormat format :
         {FilterTextFormat::EqualizerConfig, FilterTextFormat::FilterSettings}) {
        const std::string text = WriteFilterText(eq, format, "mic1");
        const ImportPlan plan = PlanImport(ReadFilterText(text), ch);
        EXPECT_EQ(plan.eq, eq) << text;
        EXPECT_TRUE(plan.dropped.empty());
    }
}

} // namespace
} // namespace dsp

namespace dsp {
namespace {

TEST(FilterImport, ExtremeValuesLandOnTheTablesEnds) {
    const char* text = "Filter 1: ON HSC Fc 99999999999999999999 Hz Gain 3 dB\n"
                       "Filter 2: ON PK Fc 0.001 Hz Gain 1000 dB Q 0.00001\n"
                       "Filter 3: ON LSC -12 dB Fc 100 Hz Gain -6 dB\n"
                       "Filter 4: ON LSC Fc 100 Hz Gain 6 dB Q 40\n"
                       "Filter 5: ON PK Fc 1000 Hz Gain -99999 dB Q 99999\n";
    const ImportPlan plan = PlanImport(ReadFilterText(text), *EqChannelOfSection(0));
    ASSERT_EQ(plan.imported, 5);
    EXPECT_EQ(plan.bands[0].device, (DeviceBand{HSEQ, 360, 135, plan.bands[0].device.qIndex}));
    EXPECT_EQ(plan.bands[1].device, (DeviceBand{PEQ, 0, 180, 0}));
    EXPECT_EQ(plan.bands[2].device.qIndex, 0);  // a negative slope: the flattest
    EXPECT_EQ(plan.bands[3].device.qIndex, 24); // a resonant shelf: the steepest
    EXPECT_EQ(plan.bands[4].device, (DeviceBand{PEQ, 204, 0, 100}));
    EXPECT_TRUE(HasMessage(plan.messages, K::GainClamped, 2));
    EXPECT_TRUE(HasMessage(plan.messages, K::GainClamped, 5));
    EXPECT_TRUE(HasMessage(plan.messages, K::SlopeLimited, 3));
    EXPECT_TRUE(HasMessage(plan.messages, K::SlopeLimited, 4));
    for (const ParamWrite& w : plan.Writes())
        EXPECT_TRUE(w.value >= 0 && w.value <= 360) << w.address;
}

} // namespace
} // namespace dsp
