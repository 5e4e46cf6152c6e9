// dspctl eq import / eq export against the in-process device and parameter files.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "CtlRig.h"
#include "ctl/EqCommands.h"
#include "filters/FilterImport.h"
#include "params/SlotLayout.h"
#include "presets/ParamFile.h"

using namespace dsp;
using namespace dsp::ctl;

namespace {

using test::CtlRun;
using test::ReadAll;
using test::TempDir;

const std::string kFilters = std::string(FILTERS_DATA_DIR) + "/";

ImportPlan PlanOf(const std::string& fixture, int section) {
    return PlanImport(ReadFilterText(ReadAll(kFilters + fixture)), *EqChannelOfSection(section));
}

// Every value a whole-device file stores.
ParamTable FileTable(const std::string& path) {
    std::vector<std::pair<int32_t, int32_t>> values;
    ParamTable scratch, t;
    EXPECT_TRUE(
        ReadParamText(ParamFileKind::WholeDevice, ReadAll(path), scratch, Variant::A, &values)
            .ok());
    for (const auto& [a, v] : values)
        t[a] = v;
    return t;
}

} // namespace

TEST(CtlEq, RecognisesTheCommandBehindLinkOptions) {
    EXPECT_TRUE(IsEqCommand({"eq", "export", "--channel", "music"}));
    EXPECT_TRUE(IsEqCommand({"--host", "127.0.0.1", "--channel", "x", "eq", "import", "f"}));
    EXPECT_TRUE(IsEqCommand({"--variant=B", "eq"}));
    EXPECT_FALSE(IsEqCommand({"--host", "eq", "modes"})); // "eq" is the host here
    EXPECT_FALSE(IsEqCommand({"get", "eq"}));
}

TEST(CtlEq, UsageErrorsBadChannelsAndBadFilesOpenNoLink) {
    struct Case {
        std::vector<std::string> args;
        const char* errorPart;
    };
    const std::string good = kFilters + "rew_single_space.txt";
    const Case cases[] = {
        {{"eq", "import", good}, "--channel is needed"},
        {{"eq", "import", good, "--channel", "hall"}, "unknown channel \"hall\""},
        {{"--variant", "B", "eq", "import", good, "--channel", "sub"}, "unknown channel"},
        {{"eq", "import", good, "--channel", "out9"}, "unknown channel"},
        {{"eq", "import", good, "--channel", "music", "--set", "disco"}, "--set belongs"},
        {{"eq", "import", good, "--channel", "out1", "--set", "party"}, "--set is sing or disco"},
        {{"eq", "import", good, "--channel", "music", "--out", "x.Nddt"}, "go together"},
        {{"eq", "import", "--channel", "music"}, "usage:"},
        {{"eq", "export", "--channel", "music", "--format", "csv"}, "--format is config"},
        {{"eq", "import", kFilters + "unimportable.txt", "--channel", "music"}, "nothing written"},
        {{"eq", "import", good, "--channel", "out1", "--apply-preamp"}, "not in dB"},
        {{"eq", "export", "--channel", "music", "--apply-preamp"}, "belong to eq import"},
        {{"eq", "import", kFilters + "not_filters.txt", "--channel", "out2"}, "nothing written"},
        {{"eq", "import", kFilters + "missing.txt", "--channel", "music"}, "cannot read"},
        {{"eq", "export", "--channel", "music", "--file", kFilters + "rew_single_space.txt"},
         "Data file is corrupted!"},
    };
    for (const Case& c : cases) {
        CtlRun r;
        const ParamTable before = r.model.Table();
        EXPECT_EQ(r.Run(c.args), kExitUsage) << c.errorPart;
        EXPECT_NE(r.err.str().find(c.errorPart), std::string::npos) << r.err.str();
        EXPECT_EQ(r.sessions, 0) << c.errorPart;
        EXPECT_EQ(r.model.Table(), before);
    }
}

TEST(CtlEq, ImportWritesTheSnappedBandsToTheDevice) {
    struct Case {
        Variant variant;
        std::vector<std::string> where;
        const char* fixture;
        int section;
    };
    const Case cases[] = {
        {Variant::A, {"--channel", "music"}, "eq_config.txt", 0},
        {Variant::A, {"--channel", "mic2"}, "thirty_filters.txt", 2},
        {Variant::A, {"--channel", "center", "--set", "disco"}, "parametric_eq.txt", 12},
        {Variant::B, {"--channel", "out8", "--set", "disco"}, "rew_padded_crlf.txt", 20},
        {Variant::B, {"--channel", "reverb"}, "comma_tabs_case.txt", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        CtlRun r(c.variant);
        std::vector<std::string> args = {"--variant", c.variant == Variant::A ? "A" : "B", "eq",
                                         "import", kFilters + c.fixture};
        args.insert(args.end(), c.where.begin(), c.where.end());
        ASSERT_EQ(r.Run(args), kExitDone) << r.err.str();
        EXPECT_EQ(r.sessions, 1);
        const ImportPlan plan = PlanOf(c.fixture, c.section);
        for (const ParamWrite& w : plan.Writes())
            EXPECT_EQ(r.model.Table()[w.address], w.value) << w.address;
        EXPECT_EQ(ReadChannelEq(r.model.Table(), plan.channel).bands, plan.eq.bands);
    }
}

TEST(CtlEq, DryRunPrintsTheBandsAsJsonAndWritesNothing) {
    CtlRun r;
    const ParamTable before = r.model.Table();
    ASSERT_EQ(r.Run({"--json", "eq", "import", kFilters + "thirty_filters.txt", "--channel", "out1",
                     "--dry-run"}),
              kExitDone);
    EXPECT_EQ(r.sessions, 0);
    EXPECT_EQ(r.model.Table(), before);
    const QJsonObject j = QJsonDocument::fromJson(QByteArray::fromStdString(r.out.str())).object();
    ASSERT_FALSE(j.isEmpty()) << r.out.str();
    const QJsonArray bands = j["bands"].toArray();
    ASSERT_EQ(bands.size(), 10);
    const ImportPlan plan = PlanOf("thirty_filters.txt", 5);
    for (int i = 0; i < 10; ++i) {
        const QJsonObject b = bands[i].toObject();
        const DeviceBand& d = plan.bands[size_t(i)].device;
        EXPECT_EQ(b["band"].toInt(), i + 1);
        EXPECT_EQ(b["type"].toString(), "PEQ");
        EXPECT_EQ(b["freq_index"].toInt(), d.freqIndex);
        EXPECT_DOUBLE_EQ(b["freq_hz"].toDouble(), d.FreqHz());
        EXPECT_EQ(b["gain_raw"].toInt(), d.gainRaw);
        EXPECT_NEAR(b["gain_db"].toDouble(), d.GainDb(), 1e-9);
        EXPECT_EQ(b["q_index"].toInt(), d.qIndex);
        EXPECT_NEAR(b["q"].toDouble(), d.QValue(), 1e-9);
    }
    EXPECT_EQ(j["dropped"].toArray().size(), 20);
    EXPECT_NEAR(j["max_deviation_db"].toDouble(), plan.maxDeviationDb, 1e-3);
    EXPECT_FALSE(j["written"].toBool());
}

TEST(CtlEq, FileEditAndExportRoundTripWithoutALink) {
    TempDir dir;
    const std::string in = dir.File("venue.Nddt"), out = dir.File("venue-eq.Nddt"),
                      back = dir.File("back.Nddt"), text = dir.File("out3.txt");
    ParamTable device;
    sim::FillFactoryParams(device, Variant::A);
    device.At(30, 23) = 1; // a value outside the channel must survive the edit
    { std::ofstream(in, std::ios::binary) << ParamFileText(ParamFileKind::WholeDevice, device); }
    CtlRun r;
    ASSERT_EQ(r.Run({"eq", "import", kFilters + "parametric_eq.txt", "--channel", "sub", "--file",
                     in, "--out", out}),
              kExitDone)
        << r.err.str();
    EXPECT_EQ(r.sessions, 0);
    ParamTable expected = FileTable(in);
    const ImportPlan plan = PlanOf("parametric_eq.txt", 9);
    ApplyWrites(expected, plan.Writes());
    EXPECT_EQ(FileTable(out), expected);

    // Export the edited channel, import the text into the original file: the same values.
    for (const char* format : {"config", "filter-settings"}) {
        ASSERT_EQ(r.Run({"eq", "export", "--channel", "out3", "--file", out, "--format", format}),
                  kExitDone);
        EXPECT_EQ(r.sessions, 0);
        { std::ofstream(text, std::ios::binary) << r.out.str(); }
        ASSERT_EQ(r.Run({"eq", "import", text, "--channel", "sub", "--file", in, "--out", back}),
                  kExitDone)
            << r.err.str();
        EXPECT_EQ(FileTable(back), expected) << format;
    }
}

TEST(CtlEq, ExportReadsTheLinkedDevice) {
    CtlRun r(Variant::B);
    ASSERT_EQ(
        r.Run({"--variant", "B", "eq", "import", kFilters + "eq_config.txt", "--channel", "out4"}),
        kExitDone);
    ASSERT_EQ(r.Run({"--variant", "B", "eq", "export", "--channel", "out4", "--format",
                     "filter-settings"}),
              kExitDone)
        << r.err.str();
    EXPECT_EQ(r.sessions, 1);
    const std::string text = r.out.str();
    EXPECT_EQ(text.rfind("Filter Settings file", 0), 0u);
    EXPECT_NE(text.find("Filter  1: ON  PK"), std::string::npos) << text;
    const ImportPlan again = PlanImport(ReadFilterText(text), *EqChannelOfSection(11));
    EXPECT_EQ(again.eq, PlanOf("eq_config.txt", 11).eq);
}

TEST(CtlEq, ApplyPreampAddsTheFilesPreampToTheInputGain) {
    TempDir dir;
    const std::string in = dir.File("venue.Nddt"), out = dir.File("edited.Nddt");
    ParamTable device;
    sim::FillFactoryParams(device, Variant::A);
    device.At(2, 0) = 30; // mic 2 at +5 dB
    { std::ofstream(in, std::ios::binary) << ParamFileText(ParamFileKind::WholeDevice, device); }
    CtlRun r;
    ASSERT_EQ(r.Run({"--json", "eq", "import", kFilters + "parametric_eq.txt", "--channel", "mic2",
                     "--apply-preamp", "--file", in, "--out", out}),
              kExitDone)
        << r.err.str();
    EXPECT_EQ(FileTable(out).At(2, 0), 30 - 13); // -6.4 dB: 12.8 half-dB steps, 13
    const QJsonObject j = QJsonDocument::fromJson(QByteArray::fromStdString(r.out.str())).object();
    EXPECT_EQ(j["preamp_applied"].toObject()["raw_after"].toInt(), 17);

    // On the linked device: music's gain slot of the selected input.
    const int slot = MusicGainSlotForInput(r.model.Table().At(SecMusic, kMusInputSource));
    const int before = r.model.Table().At(SecMusic, slot);
    ASSERT_EQ(
        r.Run({"eq", "import", kFilters + "eq_config.txt", "--channel", "music", "--apply-preamp"}),
        kExitDone)
        << r.err.str();
    EXPECT_EQ(r.model.Table().At(SecMusic, slot), std::max(0, before - 13));
    EXPECT_NE(r.out.str().find("dB applied to the channel level"), std::string::npos);
}
