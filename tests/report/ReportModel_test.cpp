#include "report/ReportModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "eq/EqGeometry.h"
#include "params/ValueFormat.h"
#include "tests/report/ReportFixture.h"

namespace dsp {
namespace {

ReportSource Source(bool chinese = false, Variant v = Variant::A) {
    ReportSource s;
    s.Title = "venue.Nddt";
    s.Date = "2026-12-13";
    s.Device = "Parameter file (A)";
    s.ProgramVariant = v;
    s.Chinese = chinese;
    return s;
}

const ReportChannel& ChannelNamed(const ReportModel& m, const std::string& name) {
    const auto it = std::find_if(m.Channels.begin(), m.Channels.end(),
                                 [&](const ReportChannel& c) { return c.Name == name; });
    EXPECT_NE(it, m.Channels.end()) << name;
    return *it;
}

std::string ValueOf(const std::vector<ReportGroup>& groups, const std::string& group,
                    const std::string& name) {
    for (const ReportGroup& g : groups)
        if (g.Title == group)
            for (const ReportRow& r : g.Rows)
                if (r.Name == name)
                    return r.Value;
    return "<missing " + group + " / " + name + ">";
}

// The band rows carry the texts of the window's band strip: the type list's item, the
// frequency and gain edits, and the Q edit of the slot live for the type.
TEST(ReportModel, BandRowsAreTheWindowsTexts) {
    const ReportModel m = BuildReport(test::VenueTable(), Source());
    struct Row {
        const char* channel;
        size_t set, band;
        const char *type, *freq, *gain, *q;
        bool active;
    };
    const Row rows[] = {
        {"Music", 0, 0, "LSEQ", "125.0Hz", "4.0dB", "0.71", true}, // shelf Q slot
        {"Music", 0, 2, "PEQ", "1000Hz", "-3.0dB", "1.00", true},
        {"Music", 0, 9, "HSEQ", "8000Hz", "-2.0dB", "1.00", true},
        {"Music", 0, 1, "PEQ", "36.5Hz", "0.0dB", "1.00", false}, // 0 dB shapes nothing
        {"MIC 1", 0, 4, "PEQ", "2000Hz", "-6.0dB", "4.00", true},
        {"MIC 1", 0, 14, "PEQ", "3560Hz", "2.0dB", "1.26", true},
        {"Main L", 0, 1, "PEQ", "198.0Hz", "-4.0dB", "2.00", true},
        {"Main L", 1, 0, "LSEQ", "78.7Hz", "6.0dB", "1.00", true},
    };
    for (const Row& r : rows) {
        const ReportChannel& ch = ChannelNamed(m, r.channel);
        ASSERT_LT(r.set, ch.Sets.size()) << r.channel;
        const ReportBand& b = ch.Sets[r.set].Bands[r.band];
        EXPECT_EQ(b.Number, int(r.band) + 1);
        EXPECT_EQ(b.Type, r.type) << r.channel << " band " << r.band + 1;
        EXPECT_EQ(b.Frequency, r.freq) << r.channel << " band " << r.band + 1;
        EXPECT_EQ(b.Gain, r.gain) << r.channel << " band " << r.band + 1;
        EXPECT_EQ(b.Q, r.q) << r.channel << " band " << r.band + 1;
        EXPECT_EQ(b.Active, r.active) << r.channel << " band " << r.band + 1;
    }
    EXPECT_EQ(ChannelNamed(m, "Music").Sets[0].Bands.size(), 10u);
    EXPECT_EQ(ChannelNamed(m, "MIC 1").Sets[0].Bands.size(), 20u);
}

// A channel is one line when every set's EQ is flat and bypassed; a flat EQ that is on, or a
// bypassed EQ that is shaped, keeps its whole section.
TEST(ReportModel, FlatAndBypassedChannelIsOneLine) {
    struct Case {
        const char* what;
        bool bypass;
        int gain;    // raw gain of band 3
        int lowPass; // low-pass frequency index
        bool summarised;
    };
    const Case cases[] = {
        {"flat, bypassed", true, 120, 360, true},
        {"flat, EQ on", false, 120, 360, false},
        {"shaped band, bypassed", true, 125, 360, false},
        {"low-pass on, bypassed", true, 120, 200, false},
    };
    for (const Case& c : cases) {
        ParamTable t = test::FlatBypassedTable();
        t.At(SecMic2, BypassAllSlot(SecMic2)) = c.bypass ? 1 : 0;
        t.At(SecMic2, BandSlot(SecMic2, 2, kBandGain)) = c.gain;
        t.At(SecMic2, 11) = kFilterButterworth;
        t.At(SecMic2, 12) = c.lowPass;
        const ReportModel m = BuildReport(t, Source());
        const ReportChannel& ch = ChannelNamed(m, "MIC 2");
        EXPECT_EQ(ch.Summarised, c.summarised) << c.what;
        EXPECT_EQ(ch.Sets.empty(), c.summarised) << c.what;
        if (c.summarised) {
            EXPECT_EQ(ch.Summary, "EQ flat, bypassed") << c.what;
        }
    }
}

// An output's summary line keeps what matters without the EQ: level, delay and mute.
TEST(ReportModel, SummarisedOutputNamesLevelDelayAndMute) {
    const ReportModel m = BuildReport(test::VenueTable(), Source());
    const ReportChannel& surR = ChannelNamed(m, "SUR R");
    ASSERT_TRUE(surR.Summarised);
    EXPECT_EQ(surR.Summary, "EQ flat, bypassed · Output 100% · Delay 0.0ms · Mute On");
    for (const char* name : {"MIC 2", "Echo", "Reverb", "Main R", "Center", "REC R"})
        EXPECT_TRUE(ChannelNamed(m, name).Summarised) << name;
}

// Outputs show both sets only where sing and disco differ.
TEST(ReportModel, OutputSetsShownWhereTheyDiffer) {
    const ReportModel m = BuildReport(test::VenueTable(), Source());
    const ReportChannel& mainL = ChannelNamed(m, "Main L");
    ASSERT_EQ(mainL.Sets.size(), 2u);
    EXPECT_EQ(mainL.Sets[0].Label, "Sing");
    EXPECT_EQ(mainL.Sets[0].Section, 5);
    EXPECT_EQ(mainL.Sets[1].Label, "Disco");
    EXPECT_EQ(mainL.Sets[1].Section, 6);
    const ReportChannel& sub = ChannelNamed(m, "SUB");
    ASSERT_EQ(sub.Sets.size(), 1u);
    EXPECT_EQ(sub.Sets[0].Label, "Sing = Disco");

    // Values beside the bands come from the catalogue with the window's units.
    const auto& g = mainL.Sets[0].Groups;
    EXPECT_EQ(ValueOf(g, "Delay / Mute", "Delay"), "12.5ms");
    EXPECT_EQ(ValueOf(g, "Delay / Mute", "Mute"), "Off");
    EXPECT_EQ(ValueOf(g, "Output Level", "Output"), "100%");
    EXPECT_EQ(ValueOf(g, "Limiter", "Level"), "-20dBu");
    EXPECT_EQ(ValueOf(g, "Crossover", "Low-pass Frequency"), "20200Hz");
    EXPECT_EQ(ValueOf(sub.Sets[0].Groups, "Crossover", "Low-pass Type"), "Butterworth");
    EXPECT_EQ(ValueOf(sub.Sets[0].Groups, "Crossover", "Low-pass Frequency"), "80.3Hz");
    // The bands are in their table, not among the groups.
    for (const ReportGroup& group : g)
        EXPECT_EQ(group.Title.find("EQ band"), std::string::npos) << group.Title;
}

TEST(ReportModel, TitleBlockAndSystemPage) {
    ReportSource src = Source();
    src.ModeNames = {"KTV", "Party", "Bar"};
    ParamTable t = test::VenueTable();
    t.At(SecSystem, kSysMode) = 1;
    t.At(SecMusic, kMusInputSource) = 3; // Bluetooth: its own input volume slot
    t.At(SecMusic, MusicGainSlotForInput(3)) = 24;
    const ReportModel m = BuildReport(t, src);
    ASSERT_EQ(m.TitleBlock.size(), 5u);
    EXPECT_EQ(m.TitleBlock[0].Value, "venue.Nddt");
    EXPECT_EQ(m.TitleBlock[1].Value, "2026-12-13");
    EXPECT_EQ(m.TitleBlock[4].Value, "2 · Party");
    EXPECT_EQ(ValueOf(m.System, "Volumes and limits", "Music Master"), "61");
    EXPECT_EQ(ValueOf(m.System, "Volumes and limits", "Music Max"), "64");
    EXPECT_EQ(ValueOf(m.System, "Volumes and limits", "Effect Start"), "68");
    EXPECT_EQ(ValueOf(m.System, "Inputs", "Source"), "BLUE");
    EXPECT_EQ(ValueOf(m.System, "Inputs", "BLUE Vol"), "2.0dB");
    EXPECT_EQ(ValueOf(m.System, "Routing", "Center"), "L+R");
    EXPECT_EQ(ValueOf(m.System, "User EQ", "Music Bass · Max Boost"), "6.0dB");

    const ReportModel b = BuildReport(t, Source(false, Variant::B));
    EXPECT_EQ(ValueOf(b.System, "Routing", "Independent L/R"), "Enable");
    EXPECT_EQ(b.Channels[5].Name, "Out 1");
}

TEST(ReportModel, ChineseTexts) {
    const ReportModel m = BuildReport(test::VenueTable(), Source(true));
    EXPECT_EQ(m.Heading, "设置报告");
    EXPECT_EQ(m.Channels[0].Name, "音乐");
    EXPECT_EQ(m.Channels[5].Name, "主左");
    EXPECT_EQ(m.Channels[5].Sets[0].Label, "唱歌");
    EXPECT_EQ(ChannelNamed(m, "麦克2").Summary, "均衡平直，已直通");
    const ReportModel b = BuildReport(test::VenueTable(), Source(true, Variant::B));
    EXPECT_EQ(b.Channels[7].Name, "输出3");
}

// The curve is the graph's: each band's response summed on the grid.
TEST(ReportModel, SectionCurveSumsBandsAndCrossovers) {
    ParamTable t = test::FlatBypassedTable();
    const std::vector<double> flat = SectionCurve(t, SecMic2);
    ASSERT_EQ(flat.size(), size_t(EQGridSteps) + 1);
    EXPECT_TRUE(std::all_of(flat.begin(), flat.end(), [](double d) { return d == 0.0; }));
    EXPECT_TRUE(SectionEqFlat(t, SecMic2));

    test::SetBand(t, {SecMic2, 3, PEQ, 204, 150, 16}); // 1000 Hz, +6 dB, Q 1.00
    const std::vector<double> peak = SectionCurve(t, SecMic2);
    const auto top = std::max_element(peak.begin(), peak.end());
    EXPECT_NEAR(*top, 6.0, 0.05);
    EXPECT_EQ(top - peak.begin(), std::lround(GridPosition(1000.0)));
    EXPECT_FALSE(SectionEqFlat(t, SecMic2));

    t.At(SecMic2, 11) = kFilterButterworth; // low-pass at 1000 Hz pulls the top end down
    t.At(SecMic2, 12) = 204;
    const std::vector<double> both = SectionCurve(t, SecMic2);
    EXPECT_LT(both.back(), -20.0);
    EXPECT_NEAR(both[50], peak[50], 0.01); // far below the corner nothing changes
}

} // namespace
} // namespace dsp
