// The processors list from dspctl: devices add / remove / list, --device NAME and restore
// --devices / --all, against the in-process device. The settings file lives in a temporary
// folder, never the user's.
#include <gtest/gtest.h>

#include <QSettings>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>

#include "CtlRig.h"
#include "DspVersion.h"
#include "ctl/CtlRun.h"
#include "devices/store/DeviceStore.h"
#include "params/SectionMap.h"
#include "presets/ParamFile.h"

using namespace dsp;
using namespace dsp::ctl;
using dsp::test::TempDir;
using dsp::test::WriteAll;

namespace {

// Points the user's settings file into a temporary folder and empties the list.
class DevicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QString::fromStdString(dir_.File("config")));
        SaveDevices(DeviceList());
    }

    // Runs dspctl's command line where no command may link.
    int Run(const std::vector<std::string>& args) {
        out_.str("");
        err_.str("");
        return RunCtl(
            args,
            [](const CtlOptions&) -> std::shared_ptr<Session> {
                ADD_FAILURE() << "a link was opened";
                return nullptr;
            },
            out_, err_);
    }

    static void Save(std::initializer_list<SavedDevice> devices) {
        DeviceList list;
        for (const SavedDevice& d : devices)
            ASSERT_EQ(list.Add(d), DeviceError::None) << d.Name;
        ASSERT_TRUE(SaveDevices(list));
    }

    TempDir dir_;
    std::ostringstream out_, err_;
};

SavedDevice Tcp(std::string name, int port) {
    return {std::move(name), SavedDevice::Kind::Tcp, "127.0.0.1", port, {}};
}

} // namespace

TEST_F(DevicesTest, OptionsNameSavedProcessorsOrFail) {
    Save({Tcp("v1", 9001),
          {"v2", SavedDevice::Kind::Serial, {}, 8899, "/dev/ttyS7"},
          Tcp("v3", 9003)});
    struct Case {
        std::vector<std::string> args;
        std::string errorPart; // empty: accepted
    };
    const Case cases[] = {
        {{"--device", "v1", "get", "25:1"}, ""},
        {{"--device=v2", "modes"}, ""},
        {{"restore", "a.Nddt", "--devices", "v1,v3"}, ""},
        {{"restore", "a.Nddt", "--devices", " v3 , v1 "}, ""},
        {{"restore", "a.Nddt", "--all"}, ""},
        {{"devices"}, ""},
        {{"devices", "add", "n", "--host", "10.0.0.1"}, ""},
        {{"devices", "add", "n", "--serial", "COM3"}, ""},
        {{"devices", "remove", "n"}, ""},
        {{"--device", "nope", "modes"}, "no processor named \"nope\""},
        {{"--device", "v1", "--port", "5", "modes"}, "saved link"},
        {{"--device", "v1", "--usb", "modes"}, "saved link"},
        {{"restore", "a.Nddt", "--devices", "v1,nope"}, "no processor named \"nope\""},
        {{"restore", "a.Nddt", "--devices", "v1,v1"}, "named twice"},
        {{"restore", "a.Nddt", "--devices", "v1,,v3"}, "separated by commas"},
        {{"restore", "a.Nddt", "--devices", "v1", "--all"}, "choose --devices"},
        {{"restore", "a.Nddt", "--devices", "v1", "--port", "9"}, "own link"},
        {{"restore", "a.Nddt", "--all", "--device", "v1"}, "own link"},
        {{"backup", "a.Nddt", "--devices", "v1"}, "belong to restore"},
        {{"get", "25:1", "--all"}, "belong to restore"},
        {{"devices", "add", "n"}, "needs one link"},
        {{"devices", "add", "n", "--usb"}, "needs one link"},
        {{"devices", "add", "n", "--port", "9"}, "needs one link"},
        {{"devices", "add", "n", "--host", "h", "--serial", "p"}, "choose one link"},
        {{"devices", "remove", "n", "--host", "h"}, "belong to devices add"},
        {{"devices", "list"}, "usage: dspctl devices"},
        {{"devices", "add"}, "usage: dspctl devices"},
        {{"devices", "--device", "v1"}, "belong to the commands that link"},
        {{"devices", "--all"}, "belong to the commands that link"},
        {{"--lang", "fr", "modes"}, "--lang is zh or en"},
        {{"--answer-gap-ms", "0", "modes"}, ""},
        {{"--answer-gap-ms=100", "modes"}, ""},
        {{"--answer-gap-ms", "101", "modes"}, "--answer-gap-ms is 0 to 100"},
        {{"--answer-gap-ms", "-1", "modes"}, "--answer-gap-ms is 0 to 100"},
        {{"--answer-gap-ms", "2ms", "modes"}, "--answer-gap-ms is 0 to 100"},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto o = ParseCtlArguments(c.args, error);
        std::string line;
        for (const auto& a : c.args)
            line += a + " ";
        if (c.errorPart.empty()) {
            EXPECT_TRUE(o.has_value()) << line << ": " << error;
        } else {
            EXPECT_FALSE(o.has_value()) << line;
            EXPECT_NE(error.find(c.errorPart), std::string::npos) << line << ": " << error;
        }
    }

    // What the names stand for.
    std::string error;
    const auto tcp = ParseCtlArguments(
        {"--classic-timing", "--answer-gap-ms", "7", "--device", "v3", "modes"}, error);
    ASSERT_TRUE(tcp);
    EXPECT_EQ(tcp->Target.LinkKind, LinkTarget::Kind::Tcp);
    EXPECT_EQ(tcp->Target.Host.toStdString(), "127.0.0.1");
    EXPECT_EQ(tcp->Target.Port.toStdString(), "9003");
    EXPECT_TRUE(tcp->Target.ClassicTiming); // the timing options stay with the saved link
    EXPECT_EQ(tcp->Target.AnswerGapMs, 7);
    const auto serial = ParseCtlArguments({"--device", "v2", "modes"}, error);
    ASSERT_TRUE(serial);
    EXPECT_EQ(serial->Target.LinkKind, LinkTarget::Kind::Serial);
    EXPECT_EQ(serial->Target.SerialPath.toStdString(), "/dev/ttyS7");
    const auto many = ParseCtlArguments({"restore", "a.Nddt", "--devices", "v3,v1"}, error);
    ASSERT_TRUE(many);
    ASSERT_EQ(many->Devices.size(), 2u);
    EXPECT_EQ(many->Devices[0].Name, "v3"); // in the order given
    EXPECT_EQ(many->Devices[1].Name, "v1");
    const auto all = ParseCtlArguments({"restore", "a.Nddt", "--all"}, error);
    ASSERT_TRUE(all);
    EXPECT_EQ(all->Devices.size(), 3u);
}

TEST_F(DevicesTest, TwoNamesForOneProcessorAreRefused) {
    Save({Tcp("bar", 9001), Tcp("lounge", 9001)});
    std::string error;
    EXPECT_FALSE(ParseCtlArguments({"restore", "a.Nddt", "--all"}, error));
    EXPECT_NE(error.find("\"bar\" and \"lounge\" are the same processor (127.0.0.1:9001)"),
              std::string::npos)
        << error;
}

TEST_F(DevicesTest, AddListRemoveKeepTheSettingsFile) {
    EXPECT_EQ(Run({"--lang", "en", "devices"}), kExitDone);
    EXPECT_NE(out_.str().find("no saved processors"), std::string::npos);

    EXPECT_EQ(Run({"devices", "add", "venue1", "--host", "192.168.1.20"}), kExitDone);
    EXPECT_EQ(out_.str(), "added: venue1 (192.168.1.20:8899)\n");
    EXPECT_EQ(Run({"devices", "add", "二楼", "--serial", "/dev/ttyUSB0"}), kExitDone);
    EXPECT_EQ(Run({"devices", "add", "venue3", "--host", "10.0.0.3", "--port", "9000"}), kExitDone);
    // Refused entries leave the file as it was.
    EXPECT_EQ(Run({"--lang", "en", "devices", "add", "venue1", "--host", "10.0.0.9"}), kExitUsage);
    EXPECT_NE(err_.str().find("a processor named \"venue1\" is already in the list"),
              std::string::npos);
    EXPECT_EQ(Run({"--lang", "zh", "devices", "add", "a,b", "--host", "10.0.0.9"}), kExitUsage);
    EXPECT_NE(err_.str().find("逗号"), std::string::npos) << err_.str();
    EXPECT_EQ(Run({"devices", "add", "p", "--host", "10.0.0.9", "--port", "0"}), kExitUsage);

    EXPECT_EQ(Run({"devices"}), kExitDone);
    // Columns line up on a terminal, where each Chinese character takes two.
    EXPECT_EQ(out_.str(), "venue1  tcp    192.168.1.20:8899\n"
                          "二楼    serial /dev/ttyUSB0\n"
                          "venue3  tcp    10.0.0.3:9000\n");
    EXPECT_EQ(Run({"devices", "--json"}), kExitDone);
    EXPECT_EQ(
        out_.str(),
        "[{\"name\": \"venue1\", \"link\": \"tcp\", \"host\": \"192.168.1.20\", \"port\": "
        "8899}, {\"name\": \"二楼\", \"link\": \"serial\", \"serial\": \"/dev/ttyUSB0\"}, "
        "{\"name\": \"venue3\", \"link\": \"tcp\", \"host\": \"10.0.0.3\", \"port\": 9000}]\n");
    EXPECT_EQ(LoadDevices().Items().size(), 3u);

    EXPECT_EQ(Run({"--lang", "zh", "devices", "remove", "二楼"}), kExitDone);
    EXPECT_EQ(out_.str(), "已删除: 二楼\n");
    EXPECT_EQ(Run({"--lang", "en", "devices", "remove", "二楼"}), kExitUsage);
    EXPECT_NE(err_.str().find("no processor named \"二楼\""), std::string::npos);
    const DeviceList back = LoadDevices();
    ASSERT_EQ(back.Items().size(), 2u);
    const SavedDevice venue1{"venue1", SavedDevice::Kind::Tcp, "192.168.1.20", 8899, {}};
    EXPECT_EQ(back.Items()[0], venue1);
    EXPECT_EQ(back.Items()[1].Port, 9000);
}

// Three processors at once, the third unreachable: two get the file, the lines come in the
// order given, and the exit code says one failed.
TEST_F(DevicesTest, RestoreIntoSeveralSideBySide) {
    Save({Tcp("a", 9001), Tcp("b", 9002), Tcp("c", 9003)});
    std::map<std::string, std::unique_ptr<sim::DeviceModel>> models;
    for (const char* port : {"9001", "9002", "9003"})
        models[port] = std::make_unique<sim::DeviceModel>();
    sim::DeviceModel reference;
    ParamTable table = reference.Table();
    table.At(SecEcho, 3) = 1234;
    table.At(SecMusic, 7) = 11;
    const std::string path = dir_.File("venue.Nddt");
    WriteAll(path, ParamFileText(ParamFileKind::WholeDevice, table));

    // Each session waits (at most 5 s) until all three exist: side by side, they all do.
    std::mutex made;
    std::condition_variable allMade;
    std::vector<std::string> ports;
    bool together = true;
    const auto factory = [&](const CtlOptions& o) {
        const std::string port = o.Target.Port.toStdString();
        {
            std::unique_lock lock(made);
            ports.push_back(port);
            allMade.notify_all();
            if (!allMade.wait_for(lock, std::chrono::seconds(5), [&] { return ports.size() == 3; }))
                together = false;
        }
        auto s = std::make_shared<test::TickSession>(*models.at(port), o.ProgramVariant);
        s->SetReachable(port != "9003");
        return s;
    };
    std::ostringstream out, err;
    EXPECT_EQ(RunCtl({"--lang", "en", "restore", path, "--devices", "c,a,b"}, factory, out, err),
              kExitLinkFailed);
    EXPECT_EQ(out.str(), "c (127.0.0.1:9003): failed: the device did not answer\n"
                         "a (127.0.0.1:9001): done\n"
                         "b (127.0.0.1:9002): done\n");
    EXPECT_TRUE(together) << "the restores ran one after another";
    std::sort(ports.begin(), ports.end());
    EXPECT_EQ(ports, (std::vector<std::string>{"9001", "9002", "9003"}));
    EXPECT_EQ(models["9001"]->Table().At(SecEcho, 3), 1234);
    EXPECT_EQ(models["9002"]->Table().At(SecEcho, 3), 1234);
    EXPECT_EQ(models["9002"]->Table().At(SecMusic, 7), 11);
    EXPECT_NE(models["9003"]->Table().At(SecEcho, 3), 1234);

    // All reachable: exit 0; the Chinese lines.
    std::ostringstream out2;
    const auto allUp = [&](const CtlOptions& o) {
        return std::make_shared<test::TickSession>(*models.at(o.Target.Port.toStdString()),
                                                   o.ProgramVariant);
    };
    EXPECT_EQ(RunCtl({"--lang", "zh", "restore", path, "--all"}, allUp, out2, err), kExitDone);
    EXPECT_EQ(out2.str(), "a (127.0.0.1:9001)：完成\nb (127.0.0.1:9002)：完成\n"
                          "c (127.0.0.1:9003)：完成\n");
    EXPECT_EQ(models["9003"]->Table().At(SecEcho, 3), 1234);
}

TEST_F(DevicesTest, ABadFileOpensNoLinkToAny) {
    Save({Tcp("a", 9001), Tcp("b", 9002)});
    const std::string path = dir_.File("bad.Nddt");
    WriteAll(path, "not a parameter file\r\n");
    EXPECT_EQ(Run({"restore", path, "--all"}), kExitUsage);
    EXPECT_EQ(out_.str(), "");
}

// The two help texts name the same commands and options, so neither language lacks one.
TEST(CtlHelp, BothLanguagesNameEveryCommandAndOption) {
    const auto words = [](const std::string& text) {
        std::set<std::string> found;
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            // A command's line: two spaces, then its word.
            if (line.size() > 2 && line.rfind("  ", 0) == 0 && std::islower((unsigned char)line[2]))
                found.insert(line.substr(2, line.find(' ', 2) - 2));
            for (size_t at = line.find("--"); at != std::string::npos;
                 at = line.find("--", at + 2)) {
                size_t end = at + 2;
                while (end < line.size() &&
                       (std::islower((unsigned char)line[end]) || line[end] == '-'))
                    ++end;
                if (end > at + 2)
                    found.insert(line.substr(at, end - at));
            }
        }
        return found;
    };
    const std::set<std::string> english = words(CtlHelpText());
    EXPECT_TRUE(english.count("devices") && english.count("--device") && english.count("--lang"));
    EXPECT_EQ(words(CtlHelpTextChinese()), english);

    std::ostringstream out, err;
    const auto noLink = [](const CtlOptions&) -> std::shared_ptr<Session> { return nullptr; };
    EXPECT_EQ(RunCtl({"--help", "--lang", "zh"}, noLink, out, err), kExitDone);
    EXPECT_EQ(out.str(), CtlHelpTextChinese());
    out.str("");
    EXPECT_EQ(RunCtl({"--lang=en", "modes", "-h"}, noLink, out, err), kExitDone);
    EXPECT_EQ(out.str(), CtlHelpText());

    // The commands with words of their own answer --help and --version as the others do.
    const std::string version = std::string("dspctl ") + kDspVersion + "\n";
    const struct {
        std::vector<std::string> args;
        std::string text;
    } asked[] = {
        {{"eq", "export", "--lang", "zh", "--help"}, CtlHelpTextChinese()},
        {{"--lang=en", "report", "-h"}, CtlHelpText()},
        {{"eq", "export", "--version"}, version},
        {{"report", "--version"}, version},
    };
    for (const auto& a : asked) {
        out.str("");
        EXPECT_EQ(RunCtl(a.args, noLink, out, err), kExitDone) << a.args[0] << " " << err.str();
        EXPECT_EQ(out.str(), a.text) << a.args[0];
    }
}

// Every command that links goes to the saved processor's link, wherever --device stands.
TEST_F(DevicesTest, EveryLinkingCommandUsesTheSavedLink) {
    Save({Tcp("v1", 9001), Tcp("v2", 9002)});
    sim::DeviceModel model;
    const std::string file = dir_.File("set.Nddt");
    WriteAll(file, ParamFileText(ParamFileKind::WholeDevice, model.Table()));
    const std::vector<std::string> cases[] = {
        {"--device", "v2", "modes"},
        {"get", "25:1", "--device", "v2"},
        {"set", "25:1", "40", "--device=v2"},
        {"recall", "2", "--device", "v2"},
        {"backup", dir_.File("back.Nddt"), "--device", "v2"},
        {"restore", file, "--device", "v2"},
        {"diff", file, "--device", "v2"},
        {"export", "--json", "--device", "v2"},
        {"--device", "v2", "eq", "export", "--channel", "music"},
        {"eq", "import", dir_.File("none.txt"), "--channel", "music", "--device", "v2"},
    };
    WriteAll(dir_.File("none.txt"), "Filter 1: ON PK Fc 1000 Hz Gain -3.0 dB Q 2.00\n");
    for (const auto& args : cases) {
        std::string line;
        for (const auto& a : args)
            line += a + " ";
        std::vector<std::string> targets;
        std::ostringstream out, err;
        const int rc = RunCtl(
            args,
            [&](const CtlOptions& o) {
                targets.push_back((o.Target.Host + ':' + o.Target.Port).toStdString());
                return std::make_shared<test::TickSession>(model, o.ProgramVariant);
            },
            out, err);
        EXPECT_EQ(rc, kExitDone) << line << err.str();
        EXPECT_EQ(targets, std::vector<std::string>{"127.0.0.1:9002"}) << line;
    }
}
