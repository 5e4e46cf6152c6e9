// Timer1 (the EQ graph's redraw step and the spectrum step) runs only while it has work: in the
// whole program, offline, it goes to sleep when nothing is pending, and every source of work
// wakes it again: a band value shown through the editing layer, a point drag, the spectrum.
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <functional>
#include <set>

#include "GraphFixture.h"
#include "app/LinkOptions.h"
#include "app/MainWindow.h"
#include "app/PageControllers.h"
#include "app/TunerApp.h"
#include "eq/graph/EqGraph.h"
#include "params/SectionMap.h"
#include "spectrum/SpectrumView.h"
#include "tests/support/ClosedPort.h"

using namespace dsp;
using dsp::test::ClosedPort;
using namespace dsp::testing;

namespace {

// Long enough for the idle ticks that put Timer1 to sleep, with room for a loaded machine.
constexpr int kSleepWaitMs = TForm1::kTimer1IdleTicks * 10 * 6;

struct Program {
    LinkOptions options;
    std::unique_ptr<TunerProgram> program;
    Program() {
        options.NoHid = true;
        options.Port = QString::number(ClosedPort());
        program = std::make_unique<TunerProgram>(Variant::A, options);
        program->Main().show(); // no link: only the window's own timers
        QApplication::processEvents();
    }
    TForm1& form() { return program->Main(); }
    EqGraph& graph() { return *form().EqGraph(); }
    QTimer& timer1() { return *form().Timer1(); }
};

// The point image's centre row, in plot rows.
int PointRow(EqGraph& g, int band) {
    return g.PointImage(band)->y() + g.PointImage(band)->height() / 2;
}

} // namespace

class Timer1IdleTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QLoggingCategory::setFilterRules("dsptuner.link.debug=false");
        qputenv("PULSE_SERVER", "unix:/nonexistent/dsp-no-audio/native");
    }

    void sleepsWhenIdleAndWakesForWork_data() {
        QTest::addColumn<QString>("waker");
        QTest::newRow("band value shown") << "edit";
        QTest::newRow("point dragged") << "drag";
        QTest::newRow("spectrum on") << "spectrum";
    }

    void sleepsWhenIdleAndWakesForWork() {
        QFETCH(QString, waker);
        Program p;
        QCOMPARE(p.timer1().interval(), 10);
        QTRY_VERIFY_WITH_TIMEOUT(!p.timer1().isActive(), kSleepWaitMs);
        EqGraph& g = p.graph();
        const int band = 3;
        QVERIFY(g.PointImage(band)->isVisible());

        // Work arrives; Timer1 runs and stays on while the work lasts.
        std::function<void()> endWork;
        if (waker == "edit") {
            const Address gain = BandAddress(SecMusic, band, kBandGain);
            p.program->Pages().ShowValue(gain, 180); // +12 dB, recorded as LastEdited
            QVERIFY(p.timer1().isActive());
            // The redraw waits for the tick: the point moves up to +12 dB.
            QTRY_COMPARE_WITH_TIMEOUT(PointRow(g, band), int(std::lrint(g.Geometry().DbToY(12))),
                                      1000);
        } else if (waker == "drag") {
            QWidget* point = g.PointImage(band);
            SendMouse(point, QEvent::MouseButtonPress, {7, 7}, Qt::LeftButton, Qt::LeftButton);
            QVERIFY(p.timer1().isActive());
            QTest::qWait(TForm1::kTimer1IdleTicks * 10 * 2);
            QVERIFY2(p.timer1().isActive(), "a drag in progress keeps Timer1 on");
            endWork = [point] {
                SendMouse(point, QEvent::MouseButtonRelease, {7, 7}, Qt::LeftButton, Qt::NoButton);
            };
        } else {
            SpectrumView& view = p.form().Spectrum();
            view.SetAudioAvailable(true);
            QCOMPARE(view.PinPPBtnClick(1), 1);
            QVERIFY(p.timer1().isActive());
            // The cycle counts round (11 ticks), so it is watched as it goes rather than
            // compared at two instants that may fall on the same count.
            std::set<int> seen{view.SpectrumTick()};
            QElapsedTimer waited;
            waited.start();
            while (waited.elapsed() < TForm1::kTimer1IdleTicks * 10 * 2) {
                QTest::qWait(15);
                seen.insert(view.SpectrumTick());
            }
            QVERIFY2(p.timer1().isActive(), "the spectrum keeps Timer1 on");
            QVERIFY2(seen.size() > 1, "the spectrum cycle steps");
            endWork = [&view] { view.PinPPBtnClick(0); };
        }
        if (endWork)
            endWork();
        // Work done: asleep again.
        QTRY_VERIFY_WITH_TIMEOUT(!p.timer1().isActive(), kSleepWaitMs);
    }
};

QTEST_MAIN(Timer1IdleTest)
#include "Timer1Idle_test.moc"
