// Offline editing of a parameter file in the whole program, and the comparison with the
// device when the link comes up: nothing goes on the wire while offline or before the user
// chooses; each choice leaves the device and the window as chosen; a link lost during the
// choice leaves the window's values as they were.
#include <QAction>
#include <QLoggingCategory>
#include <QMenu>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>
#include <memory>

#include "app/LinkView.h"
#include "app/MainWindow.h"
#include "app/PresetWiring.h"
#include "app/TunerApp.h"
#include "catalogue/ParamSets.h"
#include "forms/kit/Kit.h"
#include "link/Frames.h"
#include "link/io/LinkDriver.h"
#include "offline/OfflineEditor.h"
#include "offline/SyncDialog.h"
#include "params/SectionMap.h"
#include "sim/device/DeviceModel.h"
#include "sim/io/SimPty.h"
#include "tests/support/ClosedPort.h"

using namespace dsp;
using dsp::test::ClosedPort;

Q_DECLARE_METATYPE(dsp::SyncDialog::Outcome)
Q_DECLARE_METATYPE(dsp::Variant)

namespace {

const Address kEchoTime = MakeAddress(SecEcho, 5);
const Address kEchoRepeat = MakeAddress(SecEcho, 6);
const Address kMic2Threshold = MakeAddress(SecMic2, 5);

// Writes the device received other than the link's own: hello, poll and goodbye (0x1E30)
// and the handshake value (0x1E03).
int ParameterWrites(const sim::DeviceModel& model) {
    int n = 0;
    for (const sim::DeviceFrame& f : model.Received())
        n += f.mode == WRWrite && f.Address() != kAddrHandshake && f.Address() != kAddrHello;
    return n;
}

// The whole program on a simulated device behind a pseudo-terminal, not linked, with its
// parameter files in a folder of its own and every message box answered by the test.
struct Program {
    explicit Program(Variant v = Variant::A) : variant(v), model(v) {}

    Variant variant;
    sim::DeviceModel model;
    std::unique_ptr<sim::SimPty> pty;
    std::unique_ptr<TunerProgram> program;
    QTemporaryDir dir;
    QStringList messages;
    QStringList questions;
    QList<bool> answers;

    bool Make(sim::FaultConfig faults = {}) {
        pty = std::make_unique<sim::SimPty>(model, faults);
        if (!pty->Open())
            return false;
        LinkOptions options;
        options.NoHid = true;
        options.SerialPorts << pty->SlavePath();
        options.Port = QString::number(ClosedPort());
        program = std::make_unique<TunerProgram>(variant, options);
        program->Driver().SetSystemSerialPortsListed(false);
        program->View().MessageBox = [this](QWidget*, const LinkMessage& m) { messages << m.Text; };
        PresetUi& ui = program->Presets().Ui();
        ui.Message = [this](QWidget*, const QString&, const QString& t) { messages << t; };
        ui.Ask = [this](QWidget*, const QString&, const QString& t, AskButtons) {
            questions << t;
            return answers.isEmpty() ? true : answers.takeFirst();
        };
        Main().pageState().UiLanguage = 0;
        Main().show(); // shown, not started: no link is made on its own
        program->Presets().Files().PreparePresetFiles(dir.path() + "/Mode");
        return true;
    }

    TForm1& Main() { return program->Main(); }
    OfflineEditor& Offline() { return program->Offline(); }
    ParamStore& Store() { return Main().params(); }
    std::string FilePath(const char* name) const {
        return (dir.path() + "/Mode/W4Mode/" + name + ".Nddt").toStdString();
    }
    void WriteFile(const char* name, const ParamTable& t) {
        std::ofstream(FilePath(name), std::ios::binary)
            << ParamFileText(ParamFileKind::WholeDevice, t);
        program->Presets().Files().ListParamFiles(ParamFileKind::WholeDevice);
    }
    ParamTable ReadFile(const char* name) const {
        std::ifstream f(FilePath(name), std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(f), {}};
        ParamTable t;
        ReadWholeFile(ParamFileKind::WholeDevice, text, t);
        return t;
    }
    // "Edit offline" on the file list's row of this name, from the pop-up menu or by a
    // double-click on the row.
    void EditOffline(const char* name, bool doubleClick = false) {
        auto* list = Main().findChild<QTableWidget*>("ValueListEditor1");
        for (int r = 0; r < list->rowCount(); ++r)
            if (list->item(r, 1)->text() == name)
                list->setCurrentCell(r, 1);
        if (doubleClick) {
            emit list->cellDoubleClicked(list->currentRow(), 1);
            return;
        }
        Main()
            .findChild<QMenu*>("DeletePopupMenu")
            ->findChild<QAction*>("EditOfflineMenuItem")
            ->trigger();
    }
    QString Status() { return Main().findChild<TextLabel*>("LinkLabel")->caption(); }
    void Edit(const char* bar, int value) { Main().findChild<TrackBar*>(bar)->setValue(value); }
    bool LinkUp() {
        QSignalSpy online(&program->Driver(), &LinkDriver::WentOnline);
        program->Driver().LinkButton(true);
        return online.wait(20000);
    }
    bool Idle() {
        const LinkVars& v = program->Driver().Context().Vars;
        return v.LinkState == 2 && v.LineFree && v.Queue.Empty() && !v.Timers.Timer2 &&
               !Offline().Active();
    }
};

// A venue file: the device's factory set with two parameters of its own.
ParamTable VenueTable(Variant v = Variant::A) {
    ParamTable t = sim::DeviceModel(v).Table();
    t[kEchoTime] = 100;
    t[kMic2Threshold] = 20;
    return t;
}

} // namespace

class OfflineTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QLoggingCategory::setFilterRules("dsptuner.link.debug=false");
        qputenv("PULSE_SERVER", "unix:/nonexistent/dsp-no-audio/native");
    }

    void editOfflineSendsNothingAndSavesTheEdits() {
        Program p;
        QVERIFY(p.Make());
        p.WriteFile("venue1", VenueTable());
        p.EditOffline("venue1");
        QVERIFY(p.Offline().Active());
        QCOMPARE(p.Status(), QString("Offline: venue1"));
        QCOMPARE(p.Main().findChild<ValueEdit*>("FileEdit")->text(), QString("venue1"));
        // The pages show the file: echo time 100 is 200 ms.
        QCOMPARE(p.Store().ViewTable[kEchoTime], 100);
        QCOMPARE(p.Main().findChild<StatusPane*>("EchoTimePane")->caption(), QString("200ms"));

        p.Edit("EchoRepeatBar", 55);
        p.Edit("EchoTimeBar", 90);
        p.Offline().Tick();
        QCOMPARE(p.Store().DeviceTable[kEchoRepeat], 55);
        QCOMPARE(p.Status(), QString("Offline: venue1 (modified)"));
        QTest::qWait(50);
        p.Main().grab().save("/tmp/offline-status-en.png"); // for a look by eye
        p.Main().pageState().UiLanguage = 1;
        p.Offline().Tick();
        QCOMPARE(p.Status(), QString("离线：venue1（已修改）"));
        QTest::qWait(50);
        p.Main().grab().save("/tmp/offline-status-zh.png"); // for a look by eye
        p.Main().pageState().UiLanguage = 0;
        QTest::qWait(200);
        QVERIFY(p.model.Received().empty()); // nothing at all on the wire

        // Save Data to PC: the same name, after the overwrite question.
        p.Main().findChild<QAbstractButton*>("RzBmpButton120")->click();
        QCOMPARE(p.questions.size(), 1);
        p.Offline().Tick();
        QCOMPARE(p.Status(), QString("Offline: venue1"));
        const auto diffs = DiffTables(VenueTable(), p.ReadFile("venue1"),
                                      FileAddresses(ParamFileKind::WholeDevice));
        QCOMPARE(diffs.size(), size_t(2));
        QCOMPARE(diffs[0].Addr, kEchoTime);
        QCOMPARE(diffs[0].B, 90);
        QCOMPARE(diffs[1].Addr, kEchoRepeat);
        QCOMPARE(diffs[1].B, 55);

        // Closing with unsaved edits asks; "No" keeps the window open.
        p.Edit("EchoRepeatBar", 60);
        p.answers = {false};
        QVERIFY(!p.Main().close());
        QVERIFY(p.Main().isVisible());
        QCOMPARE(p.questions.size(), 2);
        QVERIFY(p.questions.last().contains("venue1"));
        QVERIFY(p.model.Received().empty());
        p.answers = {true};
        QVERIFY(p.Main().close());
    }

    void aDamagedFileOrALinkedDeviceIsRefused() {
        Program p;
        QVERIFY(p.Make());
        std::ofstream(p.FilePath("bad"), std::ios::binary) << ScrambleLine("T9 116") << "\r\n"
                                                           << ScrambleLine("Velmo 84") << "\r\n";
        p.program->Presets().Files().ListParamFiles(ParamFileKind::WholeDevice);
        p.EditOffline("bad", true);
        QVERIFY(!p.Offline().Active());
        QCOMPARE(p.messages.size(), 1);
        QCOMPARE(
            p.messages[0],
            QString("File format error! (bad.Nddt, line 2: not a parameter file of this kind)"));

        // A good file by double-click; while a device is linked no file is opened.
        p.WriteFile("venue1", VenueTable());
        p.EditOffline("venue1", true);
        QVERIFY(p.Offline().Active());
        p.Offline().ShowSync = [](SyncDialog& d) { d.KeepDevice(); };
        QVERIFY(p.LinkUp());
        QTRY_VERIFY_WITH_TIMEOUT(p.Idle(), 20000);
        p.EditOffline("venue1");
        QVERIFY(!p.Offline().Active());
        QVERIFY2(p.messages.last().startsWith("Unlink first"), qPrintable(p.messages.last()));
    }

    void syncOnConnect_data() {
        QTest::addColumn<SyncDialog::Outcome>("choice");
        QTest::addColumn<int>("untick"); // a row left unticked, or -1
        QTest::addColumn<Variant>("variant");
        QTest::newRow("send mine") << SyncDialog::Outcome::SendMine << -1 << Variant::A;
        QTest::newRow("keep the device's") << SyncDialog::Outcome::KeepDevice << -1 << Variant::A;
        QTest::newRow("per row") << SyncDialog::Outcome::SendMine << 2 << Variant::A;
        QTest::newRow("B, per row") << SyncDialog::Outcome::SendMine << 2 << Variant::B;
    }

    void syncOnConnect() {
        QFETCH(SyncDialog::Outcome, choice);
        QFETCH(int, untick);
        QFETCH(Variant, variant);
        Program p(variant);
        QVERIFY(p.Make());
        const ParamTable factory = p.model.Table();
        p.WriteFile("venue1", VenueTable(variant));
        p.EditOffline("venue1");
        p.Edit("EchoRepeatBar", 55);

        QStringList rows;
        int writesBeforeChoice = -1;
        p.Offline().ShowSync = [&](SyncDialog& d) {
            auto* table = d.findChild<QTableWidget*>("SyncTable");
            for (int r = 0; r < table->rowCount(); ++r)
                rows << table->item(r, 1)->text() + " | " + table->item(r, 2)->text() + " | " +
                            table->item(r, 3)->text() + " -> " + table->item(r, 4)->text();
            writesBeforeChoice = ParameterWrites(p.model);
            d.show();
            if (QTest::currentDataTag() == QByteArray("per row"))
                d.grab().save("/tmp/offline-sync-dialog.png"); // for a look by eye
            if (untick >= 0)
                d.SetRowSent(untick, false);
            if (choice == SyncDialog::Outcome::SendMine)
                d.findChild<QAbstractButton*>("SyncSendMineBtn")->click();
            else
                d.findChild<QAbstractButton*>("SyncKeepDeviceBtn")->click();
        };
        QVERIFY(p.LinkUp());
        QTRY_VERIFY_WITH_TIMEOUT(p.Idle(), 20000);

        // The rows in address order, with the device's value and the window's.
        QCOMPARE(rows, QStringList({"MIC 2 | Limiter · Threshold | -6dB -> -14dB",
                                    "Echo | Echo · Time | 240ms -> 200ms",
                                    "Echo | Echo · Repeat | 40% -> 55%"}));
        QCOMPARE(writesBeforeChoice, 0);

        ParamTable expected = factory;
        if (choice == SyncDialog::Outcome::SendMine) {
            for (auto [address, value] : {std::pair{kMic2Threshold, 20}, std::pair{kEchoTime, 100},
                                          std::pair{kEchoRepeat, 55}})
                expected[address] = value;
            if (untick >= 0)
                expected[kEchoRepeat] = factory[kEchoRepeat];
        }
        for (Address a : {kMic2Threshold, kEchoTime, kEchoRepeat}) {
            QCOMPARE(p.model.Table()[a], expected[a]);
            QCOMPARE(p.Store().DeviceTable[a], expected[a]);
        }
        QCOMPARE(p.Store().ViewTable[kEchoTime], expected[kEchoTime]);
        QCOMPARE(p.Status(), QString("Online"));
        if (choice == SyncDialog::Outcome::KeepDevice) {
            QCOMPARE(ParameterWrites(p.model), 0);
            // The file on disk is left as it was.
            QVERIFY(p.ReadFile("venue1") == VenueTable(variant));
        }
        QVERIFY(p.messages.isEmpty());
    }

    void aLoadThatFailsKeepsTheWindowsValues() {
        Program p;
        sim::FaultConfig faults;
        faults.silentAfter = 20; // the device stops answering in the middle of the load
        QVERIFY(p.Make(faults));
        p.WriteFile("venue1", VenueTable());
        p.EditOffline("venue1");
        p.Edit("EchoRepeatBar", 55);
        const ParamTable mine = p.Store().DeviceTable;
        bool asked = false;
        p.Offline().ShowSync = [&](SyncDialog& d) {
            asked = true;
            d.KeepDevice();
        };
        p.program->Driver().LinkButton(true);
        QTRY_VERIFY_WITH_TIMEOUT(p.program->Driver().Context().Vars.Timers.Timer2, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!p.program->Driver().Context().Vars.Timers.Timer2, 30000);
        QTRY_VERIFY(p.Store().DeviceTable == mine);
        QVERIFY(!asked);
        QVERIFY(p.Offline().Active());
        QCOMPARE(p.Store().ViewTable[kEchoRepeat], 55);
        QTRY_COMPARE(p.Status(), QString("Offline: venue1 (modified)"));
        QCOMPARE(ParameterWrites(p.model), 0);
    }

    void aLinkLostDuringTheChoiceKeepsTheWindowsValues() {
        Program p;
        QVERIFY(p.Make());
        p.WriteFile("venue1", VenueTable());
        p.EditOffline("venue1");
        p.Edit("EchoRepeatBar", 55);
        const ParamTable mine = p.Store().DeviceTable;
        p.Main().pageState().UiLanguage = 1;
        bool shown = false;
        p.Offline().ShowSync = [&](SyncDialog& d) {
            shown = true;
            d.show();
            d.grab().save("/tmp/offline-sync-dialog-zh.png"); // for a look by eye
            p.pty.reset();                                    // the device goes away
            d.exec(); // closed by the link's loss, not by a choice
        };
        QVERIFY(p.LinkUp());
        QTRY_VERIFY_WITH_TIMEOUT(shown && p.Store().DeviceTable == mine, 20000);
        QVERIFY(p.Offline().Active());
        QVERIFY(!p.program->Driver().Online());
        QCOMPARE(p.Store().ViewTable[kEchoRepeat], 55);
        QCOMPARE(p.Main().findChild<StatusPane*>("EchoTimePane")->caption(), QString("200ms"));
        QTRY_COMPARE(p.Status(), QString("离线：venue1（已修改）"));
        QCOMPARE(ParameterWrites(p.model), 0);
    }
};

QTEST_MAIN(OfflineTest)
#include "Offline_test.moc"
