// Everyday use of the window: tooltips on every bound control, the help window, the Port box,
// file lists that follow their folder, the notice after a save, and the settings that survive
// a restart (kept in a settings file of the test's own).
#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <memory>

#include "DspVersion.h"
#include "analyzer/ui/RtaController.h"
#include "analyzer/ui/RtaPanel.h"
#include "app/EverydayWiring.h"
#include "app/LinkOptions.h"
#include "app/MainWindow.h"
#include "app/PresetWiring.h"
#include "app/RememberedSettings.h"
#include "app/TunerApp.h"
#include "devices/store/DeviceStore.h"
#include "devices/ui/DeviceAddDialog.h"
#include "devices/ui/ProcessorsBox.h"
#include "editing/BoundTooltips.h"
#include "eq/graph/EqGraph.h"
#include "forms/kit/Kit.h"
#include "help/ui/HelpController.h"
#include "help/ui/HelpWindow.h"
#include "params/SectionMap.h"
#include "params/SlotLayout.h"
#include "presets/ui/DialogFolder.h"
#include "presets/ui/FilesController.h"
#include "presets/ui/SavedNotice.h"
#include "tests/support/ClosedPort.h"

using namespace dsp;

Q_DECLARE_METATYPE(dsp::Variant)

namespace {

// The whole program, not started (nothing links), its files in a folder of the test's own.
struct Program {
    explicit Program(Variant v, LinkOptions options = {}) {
        options.NoHid = true;
        if (options.Port.isEmpty())
            options.Port = QString::number(test::ClosedPort());
        program = std::make_unique<TunerProgram>(v, options);
        PresetUi& ui = program->Presets().Ui();
        ui.Message = [](QWidget*, const QString&, const QString&) {};
        ui.Ask = [](QWidget*, const QString&, const QString&, AskButtons) { return true; };
    }
    TForm1& Main() { return program->Main(); }
    void SetLanguage(int lang) {
        if (Main().pageState().UiLanguage != lang)
            Main().findChild<QAbstractButton*>("RzToolButton11")->click();
    }
    QString Status() { return Main().findChild<TextLabel*>("LinkLabel")->caption(); }
    std::unique_ptr<TunerProgram> program;
};

// Every widget the binding table holds.
QList<QWidget*> BoundControls(const ControlBinding& b) {
    QList<QWidget*> all;
    for (int s = 0; s < kSectionCount; ++s)
        for (int k = 0; k < kSlotCount; ++k)
            for (QWidget* w : {b.CtrlBind(s, k), b.PaneBind(s, k), b.GroupBind(s, k, 0),
                               b.GroupBind(s, k, 1), b.GroupBind(s, k, 2), b.GroupBind(s, k, 3)})
                if (w && !all.contains(w))
                    all << w;
    return all;
}

// The tooltip a control shows: its text is set as the tooltip opens.
QString OpenedTip(QWidget* w) {
    QHelpEvent help(QEvent::ToolTip, QPoint(1, 1), w->mapToGlobal(QPoint(1, 1)));
    QApplication::sendEvent(w, &help);
    return w->toolTip();
}

} // namespace

class EverydayUseTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // Nothing here may touch the user's own settings.
        QStandardPaths::setTestModeEnabled(true);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir_.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir_.path());
    }

    void tooltipsNameEveryBoundControlAndFollowTheLanguage_data() {
        QTest::addColumn<Variant>("variant");
        QTest::newRow("dsptuner") << Variant::A;
        QTest::newRow("dsptuner8") << Variant::B;
    }
    void tooltipsNameEveryBoundControlAndFollowTheLanguage() {
        QFETCH(Variant, variant);
        Program p(variant);
        p.Main().show();
        p.SetLanguage(0);
        const QList<QWidget*> bound = BoundControls(p.Main().binding());
        QVERIFY(bound.size() > 500);
        QHash<QWidget*, QString> english;
        for (QWidget* w : bound) {
            english[w] = OpenedTip(w);
            QVERIFY2(!english[w].isEmpty(), qPrintable(w->objectName()));
        }
        p.SetLanguage(1);
        int changed = 0;
        for (QWidget* w : bound) {
            const QString chinese = OpenedTip(w);
            QVERIFY2(!chinese.isEmpty(), qPrintable(w->objectName()));
            changed += chinese != english[w];
        }
        // Every text names its channel in the language shown (channel names differ in each).
        QCOMPARE(changed, bound.size());

        // A band's gain box names the band, the range and the step.
        p.SetLanguage(0);
        const ControlBinding& b = p.Main().binding();
        QWidget* gain = b.CtrlBind(MakeAddress(SecMusic, BandSlot(SecMusic, 2, kBandGain)));
        QVERIFY(gain);
        QCOMPARE(OpenedTip(gain), QString("Music · EQ band 3 · Gain: −24.0…+12.0 dB, step 0.2 dB"));
    }

    void tooltipsOfSharedPagesNameTheChannelShownWhenTheyOpen() {
        Program p(Variant::B);
        p.Main().show();
        p.SetLanguage(0);
        auto& tips = *p.program->Everyday().Tooltips;
        const Address outGain = MakeAddress(SecOut, BandSlot(SecOut, 0, kBandGain));
        PageState& page = p.Main().pageState();
        page.OutputSection = SecOut;
        QVERIFY(tips.TipOfView(outGain).startsWith("Out 1 (sing) · EQ band 1 · Gain"));
        page.OutputSection = SecOut + 2;
        QVERIFY(tips.TipOfView(outGain).startsWith("Out 2 (sing) · EQ band 1 · Gain"));
        // The tooltip event derives the text again as it opens.
        QWidget* box = p.Main().binding().CtrlBind(outGain);
        QVERIFY(OpenedTip(box).startsWith("Out 2 (sing)"));
    }

    void eqPointsNameTheirBandAndTheGestures() {
        Program p(Variant::A);
        p.Main().show();
        p.SetLanguage(0);
        auto& tips = *p.program->Everyday().Tooltips;
        p.Main().pageState().CurrentSection = SecMusic;
        p.Main().EqGraph()->RedrawEQ(100, SecMusic);
        tips.ApplyAll();
        const QString point = OpenedTip(p.Main().EqGraph()->PointImage(2));
        QVERIFY2(point.startsWith("Music · EQ band 3\n"), qPrintable(point));
        QVERIFY(point.contains("right button"));
        p.SetLanguage(1);
        QVERIFY(OpenedTip(p.Main().EqGraph()->PointImage(2)).startsWith("音乐 · 均衡第3段\n"));
    }

    void helpOpensOnF1AndTheButtonInBothLanguages_data() {
        QTest::addColumn<int>("lang");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("keysTab");
        QTest::newRow("English") << 0 << "Help"
                                 << "Keys and mouse";
        QTest::newRow("Chinese") << 1 << "帮助"
                                 << "键盘和鼠标";
    }
    void helpOpensOnF1AndTheButtonInBothLanguages() {
        QFETCH(int, lang);
        QFETCH(QString, title);
        QFETCH(QString, keysTab);
        Program p(Variant::A);
        p.Main().show();
        QVERIFY(QTest::qWaitForWindowExposed(&p.Main()));
        p.Main().activateWindow();
        p.SetLanguage(lang);
        HelpController& help = *p.program->Everyday().Help;
        QVERIFY(!help.Window());
        QTest::keyClick(&p.Main(), Qt::Key_F1);
        QVERIFY(help.Window() && help.Window()->isVisible());
        HelpWindow& w = *help.Window();
        QVERIFY(w.windowTitle().startsWith(title));
        QCOMPARE(w.Tabs()->tabText(0), keysTab);
        const QString keys = w.Page(0)->toPlainText();
        for (const char* k : {"Q / A", "W / S", "E / D", "Ctrl+Z", "Ctrl+Shift+Z", "F1"})
            QVERIFY2(keys.contains(k), k);
        const QString about = w.Page(2)->toPlainText();
        QVERIFY(about.contains("LGPL"));
        QVERIFY(about.contains("hidapi"));
        QVERIFY(!about.contains("GoogleTest") && !about.contains("Google Test"));
        QVERIFY(about.contains(QString(kDspVersion)));

        // The open window follows a language switch; the button opens it too.
        w.close();
        p.SetLanguage(1 - lang);
        help.Button()->click();
        QVERIFY(w.isVisible());
        QVERIFY(!w.windowTitle().startsWith(title));
        p.SetLanguage(lang);
        QVERIFY(w.windowTitle().startsWith(title));
    }

    void portBoxTakesOnlyPortNumbers_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("a port") << "8899"
                                << "8899";
        QTest::newRow("the largest") << "65535"
                                     << "65535";
        QTest::newRow("the smallest") << "1"
                                      << "1";
        QTest::newRow("letters") << "88ab99"
                                 << "8899";
        QTest::newRow("zero") << "0"
                              << "";
        QTest::newRow("a leading zero") << "0123"
                                        << "123";
        QTest::newRow("one past the largest") << "65536"
                                              << "6553";
        QTest::newRow("a sign and a dot") << "-80.8"
                                          << "808";
    }
    void portBoxTakesOnlyPortNumbers() {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        TForm1 form(Variant::A);
        auto* port = form.findChild<ValueEdit*>("IPPortStrEdit");
        port->clear();
        QTest::keyClicks(port, typed);
        QCOMPARE(port->text(), kept);
    }

    void fileListFollowsItsFolder() {
        QTemporaryDir dir;
        Program p(Variant::A);
        p.Main().show();
        p.Main().hooks().PreparePresetFiles(dir.path() + "/Mode");
        FilesController& files = p.program->Presets().Files();
        const QString folder = QString::fromStdU16String(
            files.Folders().Folders.FolderOf(ParamFileKind::WholeDevice).u16string());
        auto* name = files.NameBox(ParamFileKind::WholeDevice);
        name->setText("typed name");
        QFile f(folder + "/venue7.Nddt");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("x");
        f.close();
        QTRY_VERIFY(files.FileNames(ParamFileKind::WholeDevice).contains("venue7"));
        QCOMPARE(name->text(), QString("typed name")); // a name being typed stays
        QVERIFY(QFile::rename(folder + "/venue7.Nddt", folder + "/venue8.Nddt"));
        QTRY_VERIFY(files.FileNames(ParamFileKind::WholeDevice).contains("venue8"));
        QVERIFY(!files.FileNames(ParamFileKind::WholeDevice).contains("venue7"));
        QVERIFY(QFile::remove(folder + "/venue8.Nddt"));
        QTRY_VERIFY(!files.FileNames(ParamFileKind::WholeDevice).contains("venue8"));
    }

    void aSaveSaysSoInTheStatusForAFewSeconds_data() {
        QTest::addColumn<int>("lang");
        QTest::addColumn<QString>("text");
        QTest::newRow("English") << 0 << "Saved venue1";
        QTest::newRow("Chinese") << 1 << "已保存 venue1";
    }
    void aSaveSaysSoInTheStatusForAFewSeconds() {
        QFETCH(int, lang);
        QFETCH(QString, text);
        QTemporaryDir dir;
        Program p(Variant::A);
        p.Main().show();
        p.SetLanguage(lang);
        p.Main().hooks().PreparePresetFiles(dir.path() + "/Mode");
        const QString before = p.Status();
        FilesController& files = p.program->Presets().Files();
        files.NameBox(ParamFileKind::WholeDevice)->setText("venue1");
        files.SaveFile(ParamFileKind::WholeDevice);
        QVERIFY(files.FileNames(ParamFileKind::WholeDevice).contains("venue1"));
        QCOMPARE(p.Status(), text);
        QTRY_COMPARE_WITH_TIMEOUT(p.Status(), before, SavedNotice::kShowMs + 2000);
    }

    void settingsSurviveARestart() {
        QTemporaryDir dir;
        QSettings settings(dir.filePath("dsptuner.ini"), QSettings::IniFormat);
        {
            Program p(Variant::A);
            RememberedSettings kept(p.Main(), settings, {});
            kept.Restore();
            p.Main().show();
            auto* ip = p.Main().findChild<ValueEdit*>("IPstrEdit");
            auto* port = p.Main().findChild<ValueEdit*>("IPPortStrEdit");
            ip->setText("127.0.0.2");
            emit ip->editingFinished();
            port->setText("9100");
            emit port->editingFinished();
            RtaPanel* panel = p.Main().Analyzer()->Panel();
            panel->findChild<QComboBox*>("RtaFftBox")->setCurrentIndex(0);
            panel->findChild<QComboBox*>("RtaSmoothingBox")->setCurrentIndex(2);
            RememberDialogChoice(dir.filePath("measurements/room.txt"));
            p.Main().move(10, 20);
            p.Main().close();
        }
        settings.sync();
        QDir(dir.path()).mkdir("measurements");
        {
            Program p(Variant::A);
            RememberedSettings kept(p.Main(), settings, {});
            kept.Restore();
            p.Main().show();
            kept.RestoreWindow();
            QCOMPARE(p.Main().findChild<ValueEdit*>("IPstrEdit")->text(), QString("127.0.0.2"));
            QCOMPARE(p.Main().findChild<ValueEdit*>("IPPortStrEdit")->text(), QString("9100"));
            RtaPanel* panel = p.Main().Analyzer()->Panel();
            QCOMPARE(panel->findChild<QComboBox*>("RtaFftBox")->currentIndex(), 0);
            QCOMPARE(panel->findChild<QComboBox*>("RtaSmoothingBox")->currentIndex(), 2);
            QCOMPARE(DialogStart(), dir.filePath("measurements"));
            QCOMPARE(DialogStart("EQ.png"), dir.filePath("measurements/EQ.png"));
            QCOMPARE(p.Main().pos(), QPoint(10, 20));
        }
        // The address and port of the command line win over the remembered ones.
        {
            LinkOptions options;
            options.Host = "127.0.0.3";
            options.Port = "8899";
            Program p(Variant::A, options);
            RememberedSettings kept(p.Main(), settings, options);
            kept.Restore();
            QCOMPARE(p.Main().findChild<ValueEdit*>("IPstrEdit")->text(), QString("127.0.0.3"));
            QCOMPARE(p.Main().findChild<ValueEdit*>("IPPortStrEdit")->text(), QString("8899"));
        }
        // Without a settings file (tests, tools) the dialogs open where they always did.
        QCOMPARE(DialogStart(), QString());
    }

    void processorsListAddsLinksAndRemovesWhatTheUserEntered() {
        QTemporaryDir dir;
        QSettings settings(dir.filePath("devices.ini"), QSettings::IniFormat);
        Program p(Variant::A);
        p.Main().show();
        p.SetLanguage(0);
        ProcessorsBox box(p.Main(), p.Main().regions().controls.window.networkGroup,
                          p.Main().regions().link.ipEdit, p.Main().regions().link.portEdit,
                          settings, nullptr, [] { return false; });
        QStringList told;
        box.Tell = [&told](const QString& t) { told << t; };
        // Each Add names the Network box's address; the third name repeats the first, the
        // fourth is a serial port.
        QStringList names = {"venue1", "venue2", "venue1", "bar"};
        QList<SavedDevice> proposals;
        box.AskDevice = [&](const SavedDevice& proposal) -> std::optional<SavedDevice> {
            proposals << proposal;
            SavedDevice d = proposal;
            d.Name = names.takeFirst().toStdString();
            if (d.Name == "bar") {
                d.LinkKind = SavedDevice::Kind::Serial;
                d.SerialPath = "/dev/ttyUSB7";
            }
            return d;
        };
        auto* ip = p.Main().findChild<ValueEdit*>("IPstrEdit");
        auto* port = p.Main().findChild<ValueEdit*>("IPPortStrEdit");
        ip->setText("127.0.0.5");
        port->setText("9001");
        box.Add();
        ip->setText("127.0.0.6");
        port->setText("9002");
        box.Add();
        box.Add(); // a name already in the list is refused and said so
        QCOMPARE(told.size(), 1);
        box.Add();
        QCOMPARE(proposals[0].Host, std::string("127.0.0.5"));
        QCOMPARE(proposals[0].Port, 9001);
        // The list is in the settings file, as dspctl reads it.
        const DeviceList kept = LoadDevices(settings);
        QCOMPARE(int(kept.Items().size()), 3);
        QCOMPARE(kept.Items()[0].Host, std::string("127.0.0.5"));
        QCOMPARE(kept.Items()[0].Port, 9001);
        QCOMPARE(kept.Items()[2].SerialPath, std::string("/dev/ttyUSB7"));
        QCOMPARE(box.Box()->count(), 3);
        QCOMPARE(box.Box()->currentText(), QString("bar  /dev/ttyUSB7"));

        // Link fills the Network box with the chosen entry.
        box.Box()->setCurrentIndex(0);
        box.Link();
        QCOMPARE(ip->text(), QString("127.0.0.5"));
        QCOMPARE(port->text(), QString("9001"));

        box.Remove();
        QCOMPARE(int(LoadDevices(settings).Items().size()), 2);
        QCOMPARE(LoadDevices(settings).Items()[0].Name, std::string("venue2"));

        // The buttons follow the language.
        auto* add = p.Main().findChild<BmpButton*>("DeviceAddBtn");
        QCOMPARE(add->caption(), QString("Add"));
        p.SetLanguage(1);
        QCOMPARE(add->caption(), QString("添加"));
    }

    void addDialogGivesTheLinkChosen() {
        SavedDevice proposal;
        proposal.Host = "127.0.0.9";
        proposal.Port = 9005;
        DeviceAddDialog dialog(proposal, {"ttyS0", "ttyUSB0"}, false);
        dialog.findChild<QLineEdit*>("DeviceNameEdit")->setText("  hall  ");
        SavedDevice d = dialog.Device();
        QCOMPARE(d.Name, std::string("hall"));
        QVERIFY(d.LinkKind == SavedDevice::Kind::Tcp);
        QCOMPARE(d.Host, std::string("127.0.0.9"));
        QCOMPARE(d.Port, 9005);
        dialog.findChild<QRadioButton*>("DeviceSerialRadio")->setChecked(true);
        QVERIFY(!dialog.findChild<QLineEdit*>("DeviceHostEdit")->isEnabled());
        dialog.findChild<QComboBox*>("DeviceSerialBox")->setCurrentIndex(1);
        d = dialog.Device();
        QVERIFY(d.LinkKind == SavedDevice::Kind::Serial);
        QCOMPARE(d.SerialPath, std::string("ttyUSB0"));
    }

private:
    QTemporaryDir settingsDir_;
};

QTEST_MAIN(EverydayUseTest)
#include "EverydayUse_test.moc"
