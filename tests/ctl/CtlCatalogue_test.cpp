// dspctl's catalogue commands: params, diff, export and import-json, against the in-process
// device and the parameter files the other tests use.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "CtlRig.h"
#include "catalogue/Catalogue.h"
#include "catalogue/ParamJson.h"
#include "params/SectionMap.h"
#include "params/SlotLayout.h"

using namespace dsp;
using namespace dsp::ctl;
using dsp::test::CtlRun;
using dsp::test::ReadAll;
using dsp::test::TempDir;
using dsp::test::WriteAll;

namespace {

const std::string kGoldenEq = DSP_PRESETS_TESTDATA "/golden_eq.EQdt";

// The factory set of the simulated device, as the backup and restore tests write it.
std::string FactoryFile(Variant v, ParamFileKind kind = ParamFileKind::WholeDevice) {
    return ParamFileText(kind, sim::DeviceModel(v).Table());
}

QJsonArray JsonArrayOf(const std::string& text) {
    QJsonParseError e{};
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(text), &e);
    EXPECT_EQ(e.error, QJsonParseError::NoError) << text.substr(0, 200);
    return doc.array();
}

const Address kOut1Band3Freq = MakeAddress(SecOut, BandSlot(SecOut, 2, kBandFreq));

} // namespace

TEST(CtlCatalogue, ExitCodesOfDiffExportAndImport) {
    TempDir dir;
    const std::string base = dir.File("base.Nddt"), same = dir.File("same.Nddt"),
                      edited = dir.File("edited.Nddt"), eq = dir.File("eq.EQdt"),
                      broken = dir.File("broken.Nddt"), notJson = dir.File("x.json");
    ParamTable t = sim::DeviceModel(Variant::A).Table();
    WriteAll(base, ParamFileText(ParamFileKind::WholeDevice, t));
    WriteAll(same, ParamFileText(ParamFileKind::WholeDevice, t));
    t[kOut1Band3Freq] += 1;
    WriteAll(edited, ParamFileText(ParamFileKind::WholeDevice, t));
    WriteAll(eq, FactoryFile(Variant::A, ParamFileKind::HiddenEq));
    std::string damaged = ReadAll(base);
    damaged.replace(40, 2, "ZZ");
    WriteAll(broken, damaged);
    WriteAll(notJson, "{\"variant\": \"A\",\n \"parameters\": [\n");

    struct Case {
        std::vector<std::string> args;
        bool reachable;
        int exit;
        int sessions; // links opened
    };
    const Case cases[] = {
        {{"diff", base, same}, true, kExitDone, 0},
        {{"diff", base, edited}, true, kExitDiffer, 0},
        {{"diff", base}, true, kExitDone, 1},     // the device holds the factory set
        {{"diff", edited}, true, kExitDiffer, 1}, // one value differs from the device
        {{"diff", base}, false, kExitLinkFailed, 1},
        {{"diff", base, eq}, true, kExitUsage, 0}, // two kinds
        {{"diff", broken}, true, kExitUsage, 0},   // a bad file opens no link
        {{"diff", base, dir.File("none.Nddt")}, true, kExitUsage, 0},
        {{"diff"}, true, kExitUsage, 0},
        {{"diff", base, same, edited}, true, kExitUsage, 0},
        {{"export", base}, true, kExitUsage, 0}, // export writes JSON only
        {{"export", base, "--json"}, true, kExitDone, 0},
        {{"export", "--json"}, true, kExitDone, 1},
        {{"export", "--json"}, false, kExitLinkFailed, 1},
        {{"export", broken, "--json"}, true, kExitUsage, 0},
        {{"import-json", notJson, dir.File("out.Nddt")}, true, kExitUsage, 0},
        {{"import-json", dir.File("none.json"), dir.File("out.Nddt")}, true, kExitUsage, 0},
        {{"import-json", dir.File("."), dir.File("out.Nddt")}, true, kExitFile, 0}, // a folder
        {{"params"}, true, kExitDone, 0},
        {{"params", "--json"}, true, kExitDone, 0},
    };
    for (const Case& c : cases) {
        CtlRun r;
        r.reachable = c.reachable;
        std::string line;
        for (const auto& a : c.args)
            line += a + " ";
        EXPECT_EQ(r.Run(c.args), c.exit) << line << r.err.str();
        EXPECT_EQ(r.sessions, c.sessions) << line;
        if (c.sessions == 0) {
            EXPECT_TRUE(r.model.Received().empty()) << line;
        }
    }
    EXPECT_FALSE(std::filesystem::exists(dir.File("out.Nddt")));

    // A bad file is named with the line the fault is on.
    CtlRun r;
    EXPECT_EQ(r.Run({"diff", base, broken}), kExitUsage);
    EXPECT_NE(r.err.str().find(broken + ", line 3: not a number ('$ZZ'))"), std::string::npos)
        << r.err.str();
}

TEST(CtlCatalogue, DiffNamesEachDifferenceAsTheWindowShowsIt) {
    TempDir dir;
    ParamTable a = sim::DeviceModel(Variant::B).Table();
    ParamTable b = a;
    a[kOut1Band3Freq] = 204;
    b[kOut1Band3Freq] = 205;
    b[MakeAddress(SecSystem, 5)] = 9; // a slot without a control: named by its slot
    WriteAll(dir.File("a.Nddt"), ParamFileText(ParamFileKind::WholeDevice, a));
    WriteAll(dir.File("b.Nddt"), ParamFileText(ParamFileKind::WholeDevice, b));

    CtlRun r(Variant::B);
    ASSERT_EQ(r.Run({"--variant", "B", "diff", dir.File("a.Nddt"), dir.File("b.Nddt")}),
              kExitDiffer);
    EXPECT_EQ(r.out.str(), "0x0526  Out 1 (sing) · EQ band 3 · Frequency: 1000Hz → 1020Hz\n"
                           "0x1E05  System · Slot 5: 0 → 9\n");

    ASSERT_EQ(r.Run({"--variant", "B", "--json", "diff", dir.File("a.Nddt"), dir.File("b.Nddt")}),
              kExitDiffer);
    const QJsonArray rows = JsonArrayOf(r.out.str());
    ASSERT_EQ(rows.size(), 2);
    const QJsonObject row = rows[0].toObject();
    EXPECT_EQ(row["address"].toString(), "0x0526");
    EXPECT_EQ(row["section"].toInt(), 5);
    EXPECT_EQ(row["slot"].toInt(), 38);
    EXPECT_EQ(row["name"].toString(), "Out 1 (sing) · EQ band 3 · Frequency");
    EXPECT_EQ(row["a"].toInt(), 204);
    EXPECT_EQ(row["b"].toInt(), 205);
    EXPECT_EQ(row["a_text"].toString(), "1000Hz");
    EXPECT_EQ(row["b_text"].toString(), "1020Hz");

    // With the device: only what a restore applies and a load reads back. The file differs
    // from the device at an applied parameter and in section 25, which a load of the file
    // leaves alone.
    CtlRun d;
    ParamTable file = d.model.Table();
    file.At(SecMic2, 5) += 1;
    file.At(SecSysVol, 1) += 1;
    WriteAll(dir.File("dev.Nddt"), ParamFileText(ParamFileKind::WholeDevice, file));
    ASSERT_EQ(d.Run({"--json", "diff", dir.File("dev.Nddt")}), kExitDiffer) << d.err.str();
    const QJsonArray devRows = JsonArrayOf(d.out.str());
    ASSERT_EQ(devRows.size(), 1);
    EXPECT_EQ(devRows[0].toObject()["name"].toString(), "MIC 2 · Limiter · Threshold");
    EXPECT_EQ(devRows[0].toObject()["a"].toInt(), d.model.Table().At(SecMic2, 5) + 1);
    EXPECT_EQ(devRows[0].toObject()["b"].toInt(), d.model.Table().At(SecMic2, 5));
    EXPECT_FALSE(d.model.SessionOpen()); // the link ended with the goodbye
}

TEST(CtlCatalogue, ExportThenImportGivesTheFileBackByteForByte) {
    TempDir dir;
    struct Case {
        const char* name;
        Variant v;
        std::string file;
    };
    const Case cases[] = {
        {"a.Nddt", Variant::A, FactoryFile(Variant::A)},
        {"b.Nddt", Variant::B, FactoryFile(Variant::B)},
        {"a.EQdt", Variant::A, FactoryFile(Variant::A, ParamFileKind::HiddenEq)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const char* variant = c.v == Variant::A ? "A" : "B";
        const std::string path = dir.File(c.name), doc = dir.File("doc.json"),
                          back = dir.File(std::string("back_") + c.name);
        WriteAll(path, c.file);
        CtlRun r(c.v);
        ASSERT_EQ(r.Run({"--variant", variant, "export", path, "--json"}), kExitDone)
            << r.err.str();
        WriteAll(doc, r.out.str());
        ASSERT_EQ(r.Run({"--variant", variant, "import-json", doc, back}), kExitDone)
            << r.err.str();
        EXPECT_EQ(ReadAll(back), c.file);
        ASSERT_EQ(r.Run({"diff", path, back}), kExitDone);
    }

    // The device's set, exported, is what a backup writes.
    CtlRun r;
    ASSERT_EQ(r.Run({"export", "--json"}), kExitDone) << r.err.str();
    const std::string exported = r.out.str();
    WriteAll(dir.File("dev.json"), exported);
    ASSERT_EQ(r.Run({"import-json", dir.File("dev.json"), dir.File("dev.Nddt")}), kExitDone);
    ASSERT_EQ(r.Run({"backup", dir.File("backup.Nddt")}), kExitDone);
    EXPECT_EQ(ReadAll(dir.File("dev.Nddt")), ReadAll(dir.File("backup.Nddt")));
    EXPECT_NE(exported.find("\"name\": \"Main L (sing) · EQ band 3 · Frequency\", \"value\": "),
              std::string::npos);
}

TEST(CtlCatalogue, AnEditedDocumentChangesExactlyWhatWasEdited) {
    TempDir dir;
    const std::string path = dir.File("venue.Nddt");
    WriteAll(path, FactoryFile(Variant::A));
    CtlRun r;
    ASSERT_EQ(r.Run({"export", path, "--json"}), kExitDone);
    std::string doc = r.out.str();
    // Move band 3 of Main L (sing) to 1000 Hz by editing the document's text.
    const std::string key = "\"address\": \"0x0526\"";
    const size_t at = doc.find("\"value\": ", doc.find(key));
    ASSERT_NE(at, std::string::npos);
    const size_t end = doc.find(',', at);
    doc.replace(at, end - at, "\"value\": 204");
    WriteAll(dir.File("edit.json"), doc);
    ASSERT_EQ(r.Run({"import-json", dir.File("edit.json"), dir.File("edited.Nddt")}), kExitDone)
        << r.err.str();
    ASSERT_EQ(r.Run({"--json", "diff", path, dir.File("edited.Nddt")}), kExitDiffer);
    const QJsonArray rows = JsonArrayOf(r.out.str());
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].toObject()["address"].toString(), "0x0526");
    EXPECT_EQ(rows[0].toObject()["b_text"].toString(), "1000Hz");
}

TEST(CtlCatalogue, ImportRefusesABadDocumentWithItsLineAndWritesNothing) {
    TempDir dir;
    CtlRun r;
    // The golden EQ file holds a Q index of -7, which no control can set: its export is
    // refused on the way back.
    ASSERT_EQ(r.Run({"export", kGoldenEq, "--json"}), kExitDone) << r.err.str();
    const std::string golden = r.out.str();
    const std::string whole = [&] {
        CtlRun w;
        WriteAll(dir.File("f.Nddt"), FactoryFile(Variant::A));
        w.Run({"export", dir.File("f.Nddt"), "--json"});
        return w.out.str();
    }();
    // The line of the document on which an address's parameter stands (from 1).
    auto lineOf = [](const std::string& doc, const std::string& hex) {
        const size_t at = doc.find("\"address\": \"" + hex + "\"");
        return 1 + int(std::count(doc.begin(), doc.begin() + std::ptrdiff_t(at), '\n'));
    };
    auto replaceValue = [](std::string doc, const std::string& hex, const std::string& value) {
        const size_t at = doc.find("\"value\": ", doc.find("\"address\": \"" + hex + "\""));
        doc.replace(at, doc.find(',', at) - at, "\"value\": " + value);
        return doc;
    };
    auto dropLine = [&](std::string doc, const std::string& hex) {
        const size_t start = doc.rfind('\n', doc.find("\"address\": \"" + hex + "\""));
        doc.erase(start, doc.find('\n', start + 1) - start);
        return doc;
    };
    std::string twice = whole;
    const size_t second = twice.find("\"address\": \"0x0001\"");
    twice.replace(second, 19, "\"address\": \"0x0000\"");

    struct Case {
        const char* name;
        std::string doc;
        const char* out;
        std::vector<std::string> options;
        int line;
        std::string reason;
    };
    const Case cases[] = {
        {"golden",
         golden,
         "g.EQdt",
         {},
         lineOf(golden, "0x1704"),
         "0x1704 (Hint MIC 1 · EQ band 1 · Q): -7 is outside 0-100"},
        {"range",
         replaceValue(whole, "0x0526", "361"),
         "o.Nddt",
         {},
         lineOf(whole, "0x0526"),
         "0x0526 (Main L (sing) · EQ band 3 · Frequency): 361 is outside 0-360"},
        {"fraction",
         replaceValue(whole, "0x0526", "20.5"),
         "o.Nddt",
         {},
         lineOf(whole, "0x0526"),
         "0x0526: \"value\" must be a whole number"},
        {"kind",
         whole,
         "o.EQdt",
         {},
         lineOf(whole, "0x0000"),
         "0x0000 is not a parameter of a .EQdt file"},
        {"twice", twice, "o.Nddt", {}, lineOf(whole, "0x0001"), "0x0000 is listed twice"},
        {"missing",
         dropLine(whole, "0x0526"),
         "o.Nddt",
         {},
         1,
         "0x0526 (Main L (sing) · EQ band 3 · Frequency) is missing"},
        {"variant", whole, "o.Nddt", {"--variant", "B"}, 0, "holds variant A, not B"},
        {"syntax", whole.substr(0, whole.size() / 2), "o.Nddt", {}, 0, "not JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string doc = dir.File(std::string(c.name) + ".json"), out = dir.File(c.out);
        WriteAll(doc, c.doc);
        std::vector<std::string> args = c.options;
        args.insert(args.end(), {"import-json", doc, out});
        EXPECT_EQ(r.Run(args), kExitUsage);
        const std::string err = r.err.str();
        EXPECT_NE(err.find(c.reason), std::string::npos) << err;
        if (c.line > 0) {
            EXPECT_NE(err.find(doc + ":" + std::to_string(c.line) + ":"), std::string::npos) << err;
        }
        EXPECT_NE(err.find("nothing written"), std::string::npos) << err;
        EXPECT_FALSE(std::filesystem::exists(out));
    }
}

TEST(CtlCatalogue, ParamsListsTheCatalogueOfTheVariant) {
    for (Variant v : {Variant::A, Variant::B}) {
        CtlRun r(v);
        const char* variant = v == Variant::A ? "A" : "B";
        ASSERT_EQ(r.Run({"--variant", variant, "--json", "params"}), kExitDone);
        const QJsonArray rows = JsonArrayOf(r.out.str());
        const Catalogue& c = Catalogue::Of(v);
        ASSERT_EQ(size_t(rows.size()), c.Entries().size());
        for (int i = 0; i < rows.size(); ++i) {
            const QJsonObject row = rows[i].toObject();
            const ParamEntry& e = c.Entries()[size_t(i)];
            EXPECT_EQ(row["address"].toString().toStdString(), AddressHex(e.Addr));
            EXPECT_EQ(row["name"].toString().toStdString(), e.FullName(false));
            EXPECT_EQ(row["name_zh"].toString().toStdString(), e.FullName(true));
            EXPECT_EQ(row["max"].toInt(), e.Max);
        }
        ASSERT_EQ(r.Run({"--variant", variant, "params"}), kExitDone);
        const std::string expected = v == Variant::A ? "0x0526  Main L (sing) · EQ band 3 · "
                                                       "Frequency  [19.7Hz .. 20200Hz]\n"
                                                     : "0x0526  Out 1 (sing) · EQ band 3 · "
                                                       "Frequency  [19.7Hz .. 20200Hz]\n";
        EXPECT_NE(r.out.str().find(expected), std::string::npos);
    }
}
