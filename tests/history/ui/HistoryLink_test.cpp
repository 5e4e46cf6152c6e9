// Undo and A/B in the whole program as it runs, online with the simulator on a pseudo-terminal
// and the link's real timers: drags of EQ points taken back one by one leave the device as it
// was, a step taken back after a mode recall is written all the same and says so, and an A/B
// switch writes exactly the values that differ (none when there are none).
#include <QLabel>
#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "app/LinkView.h"
#include "app/MainWindow.h"
#include "app/TunerApp.h"
#include "eq/graph/EqGraph.h"
#include "history/ui/HistoryController.h"
#include "link/Frames.h"
#include "link/WritePath.h"
#include "link/io/LinkDriver.h"
#include "params/SectionMap.h"
#include "sim/device/DeviceModel.h"
#include "sim/io/SimPty.h"
#include "tests/app/GraphFixture.h"
#include "tests/support/ClosedPort.h"
#include "tests/support/LinkEventLog.h"

using namespace dsp;
using dsp::test::ClosedPort;
using namespace dsp::testing;

namespace {

// The program linked to the simulator over a pseudo-terminal.
struct OnlineRig {
    sim::DeviceModel model{Variant::A};
    std::unique_ptr<sim::SimPty> pty;
    test::LinkEventLog events; // outlives the program, whose driver tells it
    std::unique_ptr<TunerProgram> program;
    QList<LinkMessage> messages;

    bool Start() {
        pty = std::make_unique<sim::SimPty>(model, sim::FaultConfig{});
        if (!pty->Open())
            return false;
        LinkOptions options;
        options.NoHid = true;
        options.SerialPorts << pty->SlavePath();
        options.Port = QString::number(ClosedPort());
        program = std::make_unique<TunerProgram>(Variant::A, options);
        program->View().MessageBox = [this](QWidget*, const LinkMessage& m) { messages << m; };
        program->Driver().SetSystemSerialPortsListed(false);
        program->Driver().AddObserver(&events);
        program->Start();
        if (!QTest::qWaitFor([this] { return events.online > 0; }, 15000))
            return false;
        QTest::qWait(300); // variant A's handshake write goes out after the load
        return true;
    }

    HistoryController& History() { return program->History(); }
    const ParamTable& Device() const { return model.Table(); }

    // Every queued write has been acknowledged.
    bool Settled() {
        LinkDriver& d = program->Driver();
        return History().Writer().Idle() && d.Vars().Queue.Empty() && d.Vars().LineFree;
    }

    // Addresses of the channel sections where the device differs from `before`.
    static QStringList Differences(const ParamTable& now, const ParamTable& before) {
        QStringList d;
        for (int s = 0; s <= SecSysVol; ++s)
            for (int t = 0; t < kSlotCount; ++t)
                if (now.At(s, t) != before.At(s, t))
                    d << QStringLiteral("%1:%2 %3/%4")
                             .arg(s)
                             .arg(t)
                             .arg(now.At(s, t))
                             .arg(before.At(s, t));
        return d;
    }
};

void MouseOnPoint(EqGraph& g, QWidget* point, QEvent::Type type, QPoint plotPos,
                  Qt::MouseButton button, Qt::MouseButtons buttons) {
    SendMouse(point, type, point->mapFromGlobal(g.Image1()->mapToGlobal(plotPos)), button, buttons);
}

// One drag of a point: press, a few moves, release, and time for the gesture to close.
void Drag(EqGraph& g, int band, QPoint step) {
    QWidget* p = g.PointImage(band);
    const QPoint start = p->pos() + QPoint(7, 7);
    MouseOnPoint(g, p, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    QPoint at = start;
    for (int i = 0; i < 4; ++i) {
        at += step;
        MouseOnPoint(g, p, QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
        QTest::qWait(6);
    }
    MouseOnPoint(g, p, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    QTest::qWait(70);
}

} // namespace

class HistoryLinkTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QLoggingCategory::setFilterRules("dsptuner.link.debug=false");
        qputenv("PULSE_SERVER", "unix:/nonexistent/dsp-no-audio/native");
    }

    // 50 drags of EQ points, then 50 undos: the device holds every value it held before.
    void fiftyDragsUndoneLeaveTheDeviceAsBefore() {
        OnlineRig rig;
        QVERIFY(rig.Start());
        TForm1& form1 = rig.program->Main();
        EqGraph& g = *form1.EqGraph();
        const ParamTable before = rig.Device();
        const ParamTable windowBefore = form1.params().DeviceTable;
        const size_t steps0 = rig.History().Log().Steps().size();
        for (int i = 0; i < 50; ++i) {
            const int band = 1 + i % 7;
            const int dir = (i / 7) % 2 == 0 ? 1 : -1;
            Drag(g, band, QPoint(dir * 4, -dir * 3));
        }
        QCOMPARE(rig.History().Log().Steps().size(), steps0 + 50);
        QTRY_VERIFY_WITH_TIMEOUT(rig.Settled(), 10000);
        QVERIFY(!OnlineRig::Differences(rig.Device(), before).isEmpty());

        for (int i = 0; i < 50; ++i)
            rig.History().Undo();
        QTRY_VERIFY_WITH_TIMEOUT(rig.Settled(), 10000);
        const QStringList diff = OnlineRig::Differences(rig.Device(), before);
        QVERIFY2(diff.isEmpty(), qPrintable(diff.join(", ")));
        // The window shows the values back too.
        const QStringList shown = OnlineRig::Differences(form1.params().DeviceTable, windowBefore);
        QVERIFY2(shown.isEmpty(), qPrintable(shown.join(", ")));
        QVERIFY(rig.program->Driver().Online());
        QVERIFY(rig.messages.isEmpty());
    }

    // A mode recall reloads the device without erasing the history; the A/B mark shows that
    // the device now differs from the snapshot; a step taken back afterwards is written
    // anyway and the text says its values had changed since.
    void undoAfterModeRecall() {
        OnlineRig rig;
        QVERIFY(rig.Start());
        LinkDriver& d = rig.program->Driver();
        const Address gain = MakeAddress(SecEcho, 5);
        d.Run([&](LinkContext& c) { SendDatatoMCU(c, gain, 7); });
        QTRY_COMPARE_WITH_TIMEOUT(rig.Device()[gain], 7, 3000);
        // The recall must find the line free: a recall queued behind an unacknowledged write
        // is sent without the reload this test is about.
        QTRY_VERIFY_WITH_TIMEOUT(rig.Settled(), 3000);
        const int32_t before = rig.History().Log().NextUndo()->Entries[0].Before;
        rig.History().StoreA();
        auto* abLabel = rig.program->Main().findChild<QLabel*>("ABStatusLabel");
        QVERIFY(abLabel);
        QCOMPARE(abLabel->text(), QString("A"));
        const int onlineBefore = rig.events.online;
        d.Run([&](LinkContext& c) { SendDatatoMCU(c, kAddrRecall1, 1); });
        QTRY_VERIFY_WITH_TIMEOUT(rig.events.online > onlineBefore, 20000);
        QVERIFY(rig.History().Log().CanUndo());
        const int32_t recalled = rig.program->Main().params().DeviceTable[gain];
        if (recalled == 7)
            QSKIP("the recalled mode holds the edited value");
        // The reload changed the device's values without an edit: the mark says so.
        QCOMPARE(abLabel->text(), QString("A*"));
        rig.History().Undo();
        QVERIFY2(rig.History().LastApplied().contains("changed since") ||
                     rig.History().LastApplied().contains("已被改变"),
                 qPrintable(rig.History().LastApplied()));
        QTRY_COMPARE_WITH_TIMEOUT(rig.Device()[gain], before, 3000);
    }

    // A/B: a switch writes the values that differ and nothing else; without a difference it
    // sends nothing at all.
    void abSwitchWritesOnlyTheDifference() {
        OnlineRig rig;
        QVERIFY(rig.Start());
        LinkDriver& d = rig.program->Driver();
        HistoryController& h = rig.History();
        h.StoreA();
        h.StoreB();
        QTRY_VERIFY_WITH_TIMEOUT(rig.Settled(), 3000);
        rig.model.ClearReceived();
        QCOMPARE(h.SwitchAb(), 0);
        QTest::qWait(200);
        int writes = 0;
        for (const sim::DeviceFrame& f : rig.model.Received())
            writes += f.mode == WRWrite && f.Address() < MakeAddress(26, 0);
        QCOMPARE(writes, 0);

        // B: the first output's ten band gains changed.
        const ParamTable a = rig.Device();
        for (int b = 0; b < 10; ++b)
            d.Run([&](LinkContext& c) {
                SendDatatoMCU(c, MakeAddress(SecOut, FirstEqSlot[SecOut] + 5 * b + 2), 100 + b);
            });
        h.StoreB();
        QCOMPARE(h.AbStatus(), QString("B"));
        QTRY_VERIFY_WITH_TIMEOUT(rig.Settled(), 3000);
        const ParamTable b = rig.Device();
        QCOMPARE(h.SwitchAb(), 10); // to A
        QCOMPARE(h.AbStatus(), QString("A"));
        QTRY_VERIFY_WITH_TIMEOUT(rig.Settled(), 3000);
        QCOMPARE(OnlineRig::Differences(rig.Device(), a), QStringList());
        // The switch is one step: undone, the device holds B again.
        h.Undo();
        QTRY_VERIFY_WITH_TIMEOUT(rig.Settled(), 3000);
        QCOMPARE(OnlineRig::Differences(rig.Device(), b), QStringList());
        QCOMPARE(h.AbStatus(), QString("A*"));
    }
};

QTEST_MAIN(HistoryLinkTest)
#include "HistoryLink_test.moc"
