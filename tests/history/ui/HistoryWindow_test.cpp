// Undo, redo and A/B in the window offline: which of the user's inputs make one step (a table
// of gestures made with real mouse, key and wheel events), undo across a page change and a
// language change, the 20-band EQ reset taken back whole, the keys silent while an edit box
// has the focus, and pictures of the link bar in both languages (HISTORY_SHOTS=folder).
#include <QAbstractButton>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMenu>
#include <QTest>
#include <QWheelEvent>
#include <functional>
#include <memory>

#include "app/LinkView.h"
#include "app/MainWindow.h"
#include "app/PageControllers.h"
#include "app/PresetWiring.h"
#include "app/TunerApp.h"
#include "forms/kit/Kit.h"
#include "history/StepText.h"
#include "history/ui/HistoryController.h"
#include "link/io/LinkDriver.h"
#include "params/SectionMap.h"
#include "params/SlotLayout.h"
#include "presets/ui/FilesController.h"
#include "tests/app/GraphFixture.h"
#include "tests/support/ClosedPort.h"

using namespace dsp;
using dsp::test::ClosedPort;
using namespace dsp::testing;

namespace {

// The program as it runs, without a device.
struct Window {
    explicit Window(Variant variant) : program(variant, Options()) {
        program.View().MessageBox = [](QWidget*, const LinkMessage&) {};
        program.Driver().SetSystemSerialPortsListed(false);
        program.Start();
        QTest::qWait(50);
    }
    static LinkOptions Options() {
        LinkOptions o;
        o.NoHid = true;
        o.Port = QString::number(ClosedPort());
        return o;
    }
    TForm1& form() { return program.Main(); }
    HistoryController& history() { return program.History(); }
    ParamTable& device() { return form().params().DeviceTable; }
    template <class T = QWidget> T* Find(const char* name) { return form().findChild<T*>(name); }
    QWidget* Bound(Address a) { return form().binding().CtrlBind(a); }
    void OpenPage(int tag) {
        QTest::mouseClick(form().binding().PageButtons()[size_t(tag)], Qt::LeftButton);
        Settle();
    }
    void OpenPage(const char* button) {
        QTest::mouseClick(Find(button), Qt::LeftButton);
        Settle();
    }
    // Time for a gesture to close after its last input.
    static void Settle() { QTest::qWait(80); }

    TunerProgram program;
};

Address Band(int section, int band, int offset) {
    return MakeAddress(section, BandSlot(section, band, offset));
}

QStringList Differences(const ParamTable& now, const ParamTable& before) {
    QStringList d;
    for (int s = 0; s <= SecSysVol; ++s)
        for (int t = 0; t < kSlotCount; ++t)
            if (now.At(s, t) != before.At(s, t))
                d << QStringLiteral("%1:%2").arg(s).arg(t);
    return d;
}

void Wheel(QWidget* w, int delta) {
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
}

// Types a value into an edit box and commits it with Enter.
void Type(QWidget* edit, const QString& text) {
    QTest::mouseClick(edit, Qt::LeftButton);
    static_cast<QLineEdit*>(edit)->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

struct GestureCase {
    const char* name;
    const char* page; // page button to show first
    std::function<void(Window&)> act;
    size_t steps;  // steps the gesture adds
    size_t values; // values in the newest step (0: do not check)
};

constexpr const char* kMusic = "FormMusTabBtn";
constexpr const char* kMic1 = "FormMICATabBtn";

const Address kMusGain2 = Band(SecMusic, 1, kBandGain);
const Address kMusFreq3 = Band(SecMusic, 2, kBandFreq);

const GestureCase kGestures[] = {
    {"slider drag", kMusic,
     [](Window& w) {
         auto* bar = w.Find<TrackBar>("MusHPFREBar");
         SendMouse(bar, QEvent::MouseButtonPress, bar->rect().center(), Qt::LeftButton,
                   Qt::LeftButton);
         for (int i = 1; i <= 5; ++i) {
             bar->setPosition(bar->position() + 7);
             QTest::qWait(5);
         }
         SendMouse(bar, QEvent::MouseButtonRelease, bar->rect().center(), Qt::LeftButton,
                   Qt::NoButton);
     },
     1, 1},
    {"typed value", kMusic, [](Window& w) { Type(w.Bound(kMusGain2), "5"); }, 1, 1},
    {"two typed values", kMusic,
     [](Window& w) {
         Type(w.Bound(kMusGain2), "4");
         Type(w.Bound(kMusGain2), "-2");
     },
     2, 1},
    {"arrow burst", kMusic,
     [](Window& w) {
         QWidget* freq = w.Bound(kMusFreq3);
         QTest::mouseClick(freq, Qt::LeftButton);
         for (int i = 0; i < 4; ++i) {
             QTest::keyClick(freq, Qt::Key_Right);
             QTest::qWait(100);
         }
     },
     1, 1},
    {"arrows after a pause", kMusic,
     [](Window& w) {
         QWidget* freq = w.Bound(kMusFreq3);
         QTest::mouseClick(freq, Qt::LeftButton);
         QTest::keyClick(freq, Qt::Key_Right);
         QTest::qWait(1200);
         QTest::keyClick(freq, Qt::Key_Right);
     },
     2, 1},
    {"wheel burst", kMusic,
     [](Window& w) {
         QWidget* gain = w.Bound(kMusGain2);
         QTest::mouseClick(gain, Qt::LeftButton);
         for (int i = 0; i < 5; ++i) {
             Wheel(gain, 120);
             QTest::qWait(50);
         }
     },
     1, 1},
    {"EQ reset of MIC 1 (20 bands)", kMic1,
     [](Window& w) { QTest::mouseClick(w.Find("EQResetBtn"), Qt::LeftButton); }, 1, 100},
    {"mic link", kMic1, [](Window& w) { QTest::mouseClick(w.Find("SameBtn"), Qt::LeftButton); }, 1,
     0},
    {"page change alone", "FormMICBTabBtn", [](Window&) {}, 0, 0},
};

// Every band of mic 1 off its default, in the tables only.
void ShapeMic1(Window& w) {
    for (int b = 0; b < BandCount[SecMic1]; ++b) {
        w.device()[Band(SecMic1, b, 0)] = 2;
        w.device()[Band(SecMic1, b, kBandFreq)] = 100 + b;
        w.device()[Band(SecMic1, b, kBandGain)] = 100 + b;
        w.device()[Band(SecMic1, b, kBandQ)] = 30 + b;
        w.device()[Band(SecMic1, b, kBandQ + 1)] = 40 + b;
    }
    w.device()[MakeAddress(SecMic2, 0)] = 3; // so that the mic link's copy changes something
}

} // namespace

class HistoryWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QLoggingCategory::setFilterRules("dsptuner.link.debug=false");
        qputenv("PULSE_SERVER", "unix:/nonexistent/dsp-no-audio/native");
    }

    void gesturesMakeOneStepEach() {
        Window w(Variant::A);
        ShapeMic1(w);
        for (const GestureCase& c : kGestures) {
            w.OpenPage(c.page);
            const ParamTable before = w.device();
            const size_t steps = w.history().Log().Done();
            c.act(w);
            Window::Settle();
            QVERIFY2(
                w.history().Log().Done() == steps + c.steps,
                qPrintable(
                    QString("%1: %2 steps").arg(c.name).arg(w.history().Log().Done() - steps)));
            if (c.values > 0) {
                QVERIFY2(w.history().Log().NextUndo()->Entries.size() == c.values,
                         qPrintable(QString("%1: %2 values")
                                        .arg(c.name)
                                        .arg(w.history().Log().NextUndo()->Entries.size())));
            }
            for (size_t i = 0; i < c.steps; ++i)
                w.history().Undo();
            const QStringList diff = Differences(w.device(), before);
            QVERIFY2(diff.isEmpty(), qPrintable(QString(c.name) + ": " + diff.join(", ")));
        }
    }

    // Variant B: a copy to another output from the output sheet's menu, and a parameter file
    // loaded into the window (a snapshot saved as a file), are one step each, named as such.
    void copyAndFileLoadAreOneStepEach() {
        Window w(Variant::B);
        HistoryController& h = w.history();
        const bool zh = w.form().pageState().UiLanguage == 1;
        const Catalogue& c = Catalogue::Of(Variant::B);
        w.OpenPage(1);
        const PageState& page = w.form().pageState();
        const int src = page.OutputSection - page.SingDisco;
        // The shown output's EQ gains and frequencies (values its controls can show as they are).
        for (int b = 0; b < BandCount[src]; ++b)
            for (int set : {0, 1}) {
                w.device()[Band(src + set, b, kBandGain)] = 100 + b + set;
                w.device()[Band(src + set, b, kBandFreq)] = 50 + 10 * b + set;
            }
        ParamTable before = w.device();
        auto* menu = w.Find<QMenu>("CopyPopupMenu");
        QVERIFY(menu);
        QAction* to = menu->findChild<QAction*>(src == 5 ? "CopyBtn2" : "CopyBtn1");
        QVERIFY(to);
        menu->popup(w.form().mapToGlobal(QPoint(300, 300)));
        QTest::qWait(30);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(to).center());
        Window::Settle();
        QCOMPARE(h.Log().Done(), size_t(1));
        QVERIFY(QString::fromStdString(StepName(*h.Log().NextUndo(), c, zh))
                    .startsWith(zh ? "复制到输出" : "Copy to output"));
        h.Undo();
        QCOMPARE(Differences(w.device(), before), QStringList());

        // The snapshot file: echo settings other than now.
        const Address echo = MakeAddress(SecEcho, 5);
        w.device()[echo] = 33;
        h.StoreA();
        w.device()[echo] = before[echo];
        const QString name = QStringLiteral("undo-test-%1").arg(QCoreApplication::applicationPid());
        QString problem;
        QVERIFY2(h.SaveSnapshot(AbSlot::A, name, &problem), qPrintable(problem));
        FilesController& files = w.program.Presets().Files();
        QVERIFY(files.FileNames(ParamFileKind::WholeDevice).contains(name));
        w.program.Presets().Ui().Ask = [](QWidget*, const QString&, const QString&, AskButtons) {
            return true;
        };
        files.NameBox(ParamFileKind::WholeDevice)->setText(name);
        before = w.device();
        QTest::mouseClick(w.Find("RzBmpButton119"), Qt::LeftButton);
        Window::Settle();
        DeleteParamFile(files.Folders().Folders, ParamFileKind::WholeDevice, name.toStdString());
        QCOMPARE(w.device()[echo], 33);
        QCOMPARE(h.Log().Done(), size_t(1));
        QVERIFY(QString::fromStdString(StepName(*h.Log().NextUndo(), c, zh))
                    .startsWith(zh ? "加载文件" : "Load file"));
        h.Undo();
        QCOMPARE(Differences(w.device(), before), QStringList());
    }

    // An edit on the music page, taken back while the MIC 1 page is shown and after the
    // language changed: the tables and, back on the music page, the edit box show the old value.
    void undoAcrossPageAndLanguage() {
        Window w(Variant::A);
        w.OpenPage(kMusic);
        auto* gain = static_cast<QLineEdit*>(w.Bound(kMusGain2));
        const QString shown = gain->text();
        const int32_t old = w.device()[kMusGain2];
        Type(gain, "6");
        Window::Settle();
        QCOMPARE(w.device()[kMusGain2], 150); // (6 + 24) * 5
        w.OpenPage(kMic1);
        const int lang = w.form().pageState().UiLanguage;
        QTest::mouseClick(w.Find("RzToolButton11"), Qt::LeftButton);
        Window::Settle();
        QCOMPARE(w.form().pageState().UiLanguage, 1 - lang);
        QCOMPARE(w.history().Log().Steps().size(), size_t(1));
        QTest::mouseClick(w.Find("UndoBtn"), Qt::LeftButton);
        QCOMPARE(w.device()[kMusGain2], old);
        QCOMPARE(w.form().params().ViewTable[kMusGain2], old);
        w.OpenPage(kMusic);
        QCOMPARE(gain->text(), shown);
        QTest::mouseClick(w.Find("RedoBtn"), Qt::LeftButton);
        QCOMPARE(w.device()[kMusGain2], 150);
        QCOMPARE(gain->text(), QString("6.0dB"));
        QCOMPARE(w.history().Log().Steps().size(), size_t(1));
    }

    // Ctrl+Z, Ctrl+Y, Ctrl+Shift+Z and B act on the window, but not while an edit box has the
    // focus (there they belong to the edit) nor while a mouse button is held (a drag).
    void keysOnlyOutsideEditBoxes() {
        Window w(Variant::A);
        w.OpenPage(kMusic);
        Type(w.Bound(kMusGain2), "3");
        Window::Settle();
        HistoryController& h = w.history();
        h.StoreA();
        h.StoreB();
        QApplication::setActiveWindow(&w.form());
        QTest::mouseClick(w.Bound(kMusGain2), Qt::LeftButton);
        Window::Settle();
        QVERIFY(HistoryController::EditHasFocus());
        QTest::keyClick(&w.form(), Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(&w.form(), Qt::Key_B);
        QCOMPARE(h.Log().Done(), size_t(1));
        QCOMPARE(h.Ab().Active(), AbSlot::B);

        w.Find("Examplexx")->setFocus();
        QVERIFY(!HistoryController::EditHasFocus());
        QWidget* bar = w.Find("MusHPFREBar");
        QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(2, 2));
        QTest::keyClick(&w.form(), Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(&w.form(), Qt::Key_B);
        QCOMPARE(h.Log().Done(), size_t(1));
        QCOMPARE(h.Ab().Active(), AbSlot::B);
        QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(2, 2));
        Window::Settle();
        QTest::keyClick(&w.form(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(h.Log().Done(), size_t(0));
        QTest::keyClick(&w.form(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(h.Log().Done(), size_t(1));
        QTest::keyClick(&w.form(), Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(&w.form(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(h.Log().Done(), size_t(1));
        QTest::keyClick(&w.form(), Qt::Key_B);
        QCOMPARE(h.Ab().Active(), AbSlot::A);
    }

    // The tooltip names the step in the language shown; the history list undoes to a step.
    void tooltipsAndList() {
        Window w(Variant::B);
        w.OpenPage(kMusic);
        Type(w.Bound(kMusGain2), "2");
        Window::Settle();
        Type(w.Bound(kMusGain2), "4");
        Window::Settle();
        const Catalogue& c = Catalogue::Of(Variant::B);
        HistoryController& h = w.history();
        const bool zh = w.form().pageState().UiLanguage == 1;
        QHelpEvent tip(QEvent::ToolTip, QPoint(2, 2), QPoint(2, 2));
        QWidget* undo = w.Find("UndoBtn");
        QApplication::sendEvent(undo, &tip);
        QCOMPARE(undo->toolTip(), QString::fromStdString(UndoTip(h.Log().NextUndo(), c, zh)));
        QVERIFY(undo->toolTip().contains(zh ? "撤销：" : "Undo: "));
        QVERIFY(undo->toolTip().contains("→"));
        QTest::mouseClick(w.Find("HistoryBtn"), Qt::LeftButton);
        auto* lines = w.history().findChild<QWidget*>("HistoryLines");
        Q_UNUSED(lines);
        h.GoTo(0);
        QCOMPARE(h.Log().Done(), size_t(0));
        h.GoTo(2);
        QCOMPARE(w.device()[kMusGain2], 140);
    }

    // Pictures of the window with the new controls, both variants and languages, on an output
    // page (the fullest link bar).
    void shots() {
        const QByteArray folder = qgetenv("HISTORY_SHOTS");
        if (folder.isEmpty())
            QSKIP("set HISTORY_SHOTS to a folder for pictures");
        for (Variant v : {Variant::A, Variant::B}) {
            Window w(v);
            for (int lang : {0, 1}) {
                if (w.form().pageState().UiLanguage != lang)
                    QTest::mouseClick(w.Find("RzToolButton11"), Qt::LeftButton);
                for (int page : {1, 3}) {
                    w.OpenPage(page);
                    w.history().StoreA();
                    w.form().grab().save(QString("%1/history-%2-%3-p%4.png")
                                             .arg(QString(folder))
                                             .arg(v == Variant::A ? "A" : "B")
                                             .arg(lang ? "zh" : "en")
                                             .arg(page));
                }
            }
        }
    }
};

QTEST_MAIN(HistoryWindowTest)
#include "HistoryWindow_test.moc"
