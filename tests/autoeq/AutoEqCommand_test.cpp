#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "autoeq/AutoEq.h"
#include "autoeq/AutoEqCommand.h"
#include "autoeq/SyntheticRooms.h"
#include "filters/EqChannel.h"
#include "filters/FilterImport.h"
#include "filters/FilterReader.h"
#include "filters/FilterText.h"

using namespace dsp;
namespace fs = std::filesystem;

namespace {

// A folder of its own per test, removed afterwards.
class TempDir {
public:
    TempDir() {
        static std::atomic<int> counter{0};
        path_ =
            fs::temp_directory_path() / ("dsp-autoeq-" + std::to_string(std::random_device{}()) +
                                         "-" + std::to_string(counter++));
        fs::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    std::string Write(const std::string& name, const std::string& text) const {
        const fs::path p = path_ / name;
        std::ofstream(p, std::ios::binary) << text;
        return p.string();
    }
    std::string Path(const std::string& name) const { return (path_ / name).string(); }

private:
    fs::path path_;
};

struct CommandRun {
    int code;
    std::string out, err;
};

CommandRun Autoeq(std::vector<std::string> args,
                  CommandLanguage language = CommandLanguage::English) {
    args.insert(args.begin(), "autoeq");
    std::ostringstream out, err;
    const int code = RunAutoEq(args, out, err, language);
    return {code, out.str(), err.str()};
}

std::string RoomText(const SyntheticRoom& room) {
    return WriteMeasurementText(room.points, {"synthetic room " + room.name});
}

TEST(AutoEqCommand, RejectsBadUseWithAReason) {
    TempDir dir;
    const std::string m = dir.Write("m.txt", RoomText(ModalRoom(2)));
    const std::string bad = dir.Write("bad.txt", "* room\n20 80\n40 81\nFreq SPL\n80 79\n");
    struct Case {
        std::vector<std::string> args;
        std::string says;
    };
    const std::vector<Case> cases = {
        {{m}, "--channel is needed"},
        {{"--channel", "mic1"}, "measurement file is missing"},
        {{m, m, "--channel", "mic1"}, "one measurement file"},
        {{m, "--channel", "mic9"}, "unknown channel \"mic9\""},
        {{m, "--channel", "music", "--bands", "11"}, "music has 10 bands"},
        {{m, "--channel", "mic1", "--bands", "2.5"}, "--bands is a whole number"},
        {{m, "--channel", "mic1", "--range", "400-100"}, "--range is LO-HI"},
        {{m, "--channel", "mic1", "--range", "5-100"}, "--range is LO-HI"},
        {{m, "--channel", "mic1", "--max-boost", "13"}, "--max-boost is 0 to 12"},
        {{m, "--channel", "mic1", "--max-q", "0.1"}, "--max-q is 0.4 to 128"},
        {{m, "--channel", "mic1", "--tilt", "x"}, "--tilt is a number"},
        {{m, "--channel", "mic1", "--tilt"}, "--tilt needs a value"},
        {{m, "--channel", "mic1", "--bogus"}, "unknown option --bogus"},
        {{dir.Path("none.txt"), "--channel", "mic1"}, "cannot read the measurement"},
        {{bad, "--channel", "mic1"}, "line 4: not a number: Freq SPL"},
        {{m, "--channel", "mic1", "--target", bad}, "line 4: not a number"},
        {{m, "--channel", "mic1", "--range", "20000-24000"}, "less than one octave"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        const CommandRun r = Autoeq(c.args);
        EXPECT_EQ(r.code, 2);
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
}

// The printed text is taken by the EQ import as it is: every band lands on the same table
// entries, and the bands are the fit's.
TEST(AutoEqCommand, PrintsFilterTextTheImportTakesUnchanged) {
    TempDir dir;
    struct Case {
        SyntheticRoom room;
        std::string channel;
        std::vector<std::string> extra;
    };
    const std::vector<Case> cases = {
        {ModalRoom(4), "mic1", {}},
        {ModalRoom(7), "music", {"--bands", "6"}},
        {SyntheticRooms()[16], "out3", {"--max-boost", "6", "--tilt", "-1"}},
        {SyntheticRooms()[18], "sub", {"--cut-only", "--range", "30-300"}},
        {SyntheticRooms()[18], "mic1", {}}, // low and high shelves
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room.name + " on " + c.channel);
        std::vector<std::string> args = {dir.Write("m.txt", RoomText(c.room)), "--channel",
                                         c.channel};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        const CommandRun r = Autoeq(args);
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_NE(r.err.find("dB after"), std::string::npos);

        const FilterFile file = ReadFilterText(r.out);
        for (const ImportMessage& m : file.messages)
            ADD_FAILURE() << ImportMessageText(m, false);
        const auto channel = FindEqChannel(c.channel, Variant::A, kSetSing);
        ASSERT_TRUE(channel);
        const ImportPlan plan = PlanImport(file, *channel);
        ASSERT_GT(plan.imported, 0);

        std::vector<std::string> jsonArgs = args;
        jsonArgs.push_back("--json");
        const CommandRun json = Autoeq(jsonArgs);
        ASSERT_EQ(json.code, 0) << json.err;
        for (int i = 0; i < plan.imported; ++i) {
            const DeviceBand& d = plan.eq.bands[size_t(i)];
            const std::string band = "{\"band\": " + std::to_string(i + 1) + ", \"type\": \"" +
                                     (d.type == PEQ    ? "PEQ"
                                      : d.type == LSEQ ? "LSEQ"
                                                       : "HSEQ") +
                                     "\", \"freq_index\": " + std::to_string(d.freqIndex);
            EXPECT_NE(json.out.find(band), std::string::npos) << band << "\n" << json.out;
            EXPECT_NE(json.out.find("\"gain_raw\": " + std::to_string(d.gainRaw) +
                                    ", \"gain_db\": " + GainText(d.gainRaw) +
                                    ", \"q_index\": " + std::to_string(d.qIndex)),
                      std::string::npos);
        }
        EXPECT_EQ(json.out.find("{\"band\": " + std::to_string(plan.imported + 1)),
                  std::string::npos);
        if (std::find(c.extra.begin(), c.extra.end(), "--cut-only") != c.extra.end()) {
            for (int i = 0; i < plan.imported; ++i)
                EXPECT_LE(plan.eq.bands[size_t(i)].gainRaw, 120);
        }
    }
}

TEST(AutoEqCommand, JsonCarriesTheErrorsAndOutWritesTheText) {
    TempDir dir;
    const std::string m = dir.Write("m.txt", RoomText(ModalRoom(9)));
    const CommandRun text = Autoeq({m, "--channel", "mic2", "--bands", "8"});
    ASSERT_EQ(text.code, 0) << text.err;

    const std::string outFile = dir.Path("filters.txt");
    const CommandRun json =
        Autoeq({m, "--channel", "mic2", "--bands", "8", "--json", "--out", outFile});
    ASSERT_EQ(json.code, 0) << json.err;
    std::ifstream f(outFile, std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(f)), {});
    EXPECT_EQ(written, text.out);

    const AutoEqResult r = [&] {
        AutoEqOptions o;
        o.bandBudget = 8;
        return FitAutoEq(ModalRoom(9).points, o);
    }();
    EXPECT_EQ(
        json.out.rfind("{\"channel\": \"mic2\", \"section\": 2, \"bands\": [{\"band\": 1,", 0), 0u)
        << json.out;
    char expected[160];
    std::snprintf(expected, sizeof expected, "\"rms_before_db\": %.3f, \"rms_after_db\": %.3f",
                  r.rmsBeforeDb, r.rmsAfterDb);
    EXPECT_NE(json.out.find(expected), std::string::npos) << json.out;
    EXPECT_LT(r.rmsAfterDb, r.rmsBeforeDb);

    const CommandRun toFile = Autoeq({m, "--channel", "mic2", "--bands", "8", "--out", outFile});
    ASSERT_EQ(toFile.code, 0);
    EXPECT_NE(toFile.out.find("wrote " + outFile), std::string::npos);
    const CommandRun unwritable =
        Autoeq({m, "--channel", "mic2", "--out", dir.Path("no/such/folder/f.txt")});
    EXPECT_EQ(unwritable.code, 1);
    EXPECT_NE(unwritable.err.find("cannot write"), std::string::npos);
}

TEST(AutoEqCommand, HelpGoesToStandardOutput) {
    const CommandRun r = Autoeq({"--help"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, AutoEqUsage());
    EXPECT_TRUE(r.err.empty());
}

// Messages follow the language; the filter text and JSON do not.
TEST(AutoEqCommand, SpeaksChinese) {
    TempDir dir;
    const std::string m = dir.Write("m.txt", RoomText(ModalRoom(6)));
    const std::string bad = dir.Write("bad.txt", "20 80\nabc\n");
    EXPECT_NE(Autoeq({m}, CommandLanguage::Chinese).err.find("需要 --channel"), std::string::npos);
    EXPECT_NE(Autoeq({bad, "--channel", "mic1"}, CommandLanguage::Chinese).err.find("第 2 行"),
              std::string::npos);
    EXPECT_NE(Autoeq({m, "--channel", "mic1", "--max-boost", "20"}, CommandLanguage::Chinese)
                  .err.find("--max-boost 应为 0 到 12 dB"),
              std::string::npos);
    const CommandRun zh =
        Autoeq({m, "--channel", "mic1", "--bands", "5"}, CommandLanguage::Chinese);
    const CommandRun en = Autoeq({m, "--channel", "mic1", "--bands", "5"});
    ASSERT_EQ(zh.code, 0);
    EXPECT_EQ(zh.out, en.out);
    EXPECT_NE(zh.err.find("RMS 误差"), std::string::npos) << zh.err;
    EXPECT_EQ(Autoeq({"--help"}, CommandLanguage::Chinese).out,
              AutoEqUsage(CommandLanguage::Chinese));
}

} // namespace
