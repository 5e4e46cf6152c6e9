// The link driver against the simulator's TCP server in this process, on 127.0.0.1 with a
// free port: QTimers that mirror the core's timers, received bytes routed to the core, the
// observer calls passed on to every observer.
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "link/io/HidTransport.h"
#include "link/io/LinkDriver.h"
#include "link/io/PacingMemory.h"
#include "link/io/SerialTransport.h"
#include "link/io/TcpTransport.h"
#include "params/SectionMap.h"
#include "sim/device/DeviceModel.h"
#include "sim/io/SimTcpServer.h"
#include "tests/support/ClosedPort.h"
#include "tests/support/LinkEventLog.h"

using namespace dsp;
using dsp::test::ClosedPort;
using dsp::test::LinkEventLog;

namespace {

class TextObserver : public LinkObserver {
public:
    void LinkLabelWindow(std::string_view, std::string_view english) override {
        labels << QString::fromUtf8(english.data(), qsizetype(english.size()));
    }
    void LinkOnline() override { ++onlineCalls; }
    QStringList labels;
    int onlineCalls = 0;
};

bool Idle(const LinkVars& v) {
    return v.LinkState == 2 && v.LineFree && v.Queue.Empty() && v.PendingAction == 0;
}

} // namespace

class LinkDriverTest : public QObject {
    Q_OBJECT
private slots:
    // One full load over TCP: about 3 s of search and 11 s of load at 160 ms per step.
    // (dspctl's restore test covers the download through this driver.)
    void fullLoadOverTcpReachesOnline() {
        sim::DeviceModel model;
        model.Table().At(SecMic2, 100) = 513;
        sim::SimTcpServer server(model, {});
        QVERIFY(server.Listen(0));

        ParamStore store;
        store.ResetDeviceTable();
        PageState page;
        LinkDriver driver(store, page, Variant::A);
        TextObserver observer;
        driver.AddObserver(&observer);
        driver.SetSystemSerialPortsListed(false);
        QCOMPARE(driver.SerialSelection(), -1);
        driver.SetTcpEndpoint("127.0.0.1", QString::number(server.Port()));
        LinkEventLog events;
        driver.AddObserver(&events);

        driver.LinkButton(true);
        QVERIFY(driver.Timer1().isActive());
        // The search's tick without classic timing: a candidate has that long to answer.
        QCOMPARE(driver.Timer1().interval(), LinkDriver::kFastSearchMs);
        QVERIFY(!driver.HoldTimer().isActive());
        QTRY_VERIFY_WITH_TIMEOUT(events.online > 0, 25000);
        QCOMPARE(events.online, 1);
        QCOMPARE(events.failed, 0);
        QVERIFY(driver.Online());
        QCOMPARE(observer.onlineCalls, 1);

        // The timers follow the core: the online phase alone, the step timer re-timed for TCP.
        // The online phase wakes for its next tick with work: at the latest the keep-alive.
        QVERIFY(driver.HoldTimer().isActive());
        QVERIFY(driver.HoldTimer().remainingTime() <= 1000);
        QVERIFY(!driver.Timer1().isActive() && !driver.Timer2().isActive());
        QCOMPARE(driver.Timer2().interval(), 160);
        QCOMPARE(observer.labels.first(), QString("Search..."));
        QVERIFY(observer.labels.contains("Linking..."));
        QCOMPARE(observer.labels.last(), QString("Online"));
        QVERIFY(events.progress.size() > 40);
        QCOMPARE(events.progress.last(), 100);

        for (int s = 0; s <= SecSysVol; ++s) {
            for (int t = 0; t < SlotCount[s]; ++t)
                QCOMPARE(store.DeviceTable.At(s, t), model.Table().At(s, t));
        }
        for (int i = 0; i < ModeCount; ++i) {
            QCOMPARE(driver.Vars().ModeNames[i], model.Mode(sim::kBankMain, i).name);
            QCOMPARE(driver.Vars().ModeNames2[i], model.Mode(sim::kBankHidden, i).name);
        }
        QTRY_VERIFY_WITH_TIMEOUT(Idle(driver.Vars()), 3000); // variant A's 0x1E03 write

        QVERIFY(model.SessionOpen());
        driver.LinkButton(false);
        QTRY_VERIFY_WITH_TIMEOUT(!model.SessionOpen(), 3000); // the goodbye arrived
        QVERIFY(!driver.HoldTimer().isActive());
    }

    // Nobody listens: two connects and three hellos, then the search gives up.
    void closedPortFailsAfterTheTcpSearch() {
        ParamStore store;
        PageState page;
        LinkDriver driver(store, page, Variant::B);
        driver.SetSystemSerialPortsListed(false);
        driver.SetTcpEndpoint("127.0.0.1", QString::number(ClosedPort()));
        LinkEventLog events;
        driver.AddObserver(&events);
        driver.LinkButton(true);
        QTRY_VERIFY_WITH_TIMEOUT(events.failed > 0, 6000);
        QCOMPARE(events.online, 0);
        QVERIFY(!driver.Timer1().isActive() && !driver.Timer2().isActive());
        QVERIFY(!driver.Tcp().IsConnected());
    }

    // No USB device attached (none of our vendor here): the first device change moves the
    // search on to the other links, later ones leave it alone.
    void hidChangeWithoutDeviceSearchesTheOtherLinks() {
        if (!HidTransport::Enumerate().empty())
            QSKIP("a USB device of the vendor is attached");
        ParamStore store;
        PageState page;
        LinkDriver driver(store, page, Variant::A);
        driver.SetSystemSerialPortsListed(false);
        driver.SetTcpEnabled(false);
        LinkEventLog events;
        driver.AddObserver(&events);
        driver.HidDeviceChange();
        QVERIFY(driver.Timer1().isActive());
        QCOMPARE(driver.Ports().Transport, TransportKind::Tcp); // no serial port listed
        QVERIFY(driver.Hid().NotFoundSeen());
        QCOMPARE(events.status.size(), 1);
        QCOMPARE(events.status.first(), QString("Search..."));
        driver.LinkButton(false);
        driver.HidDeviceChange();
        QVERIFY(!driver.Timer1().isActive());
        QCOMPARE(events.status.size(), 2); // only the unlink's "Off Line"
    }

    // Bytes reach the core only from the link in use; with TCP switched off the search
    // never opens a socket.
    void routesOnlyTheCurrentLink() {
        ParamStore store;
        PageState page;
        LinkDriver driver(store, page, Variant::A);
        driver.SetSystemSerialPortsListed(false);
        driver.AddSerialPort("/dev/dsp-test-no-such-port");
        QCOMPARE(driver.SerialPortNames(), QStringList{"/dev/dsp-test-no-such-port"});
        QCOMPARE(driver.SerialSelection(), 0);
        driver.SetTcpEnabled(false);
        // The specified search ticks: the port that does not open stays the one in use.
        driver.SetClassicTiming(true);
        driver.LinkButton(true);
        QCOMPARE(driver.Ports().Transport, TransportKind::Serial);

        const QByteArray ack("\xEE\xBB", 2);
        emit driver.Tcp().BytesReceived(ack);
        emit driver.Hid().BytesReceived(ack);
        QVERIFY(!driver.Vars().AckSeen);
        emit driver.Serial().BytesReceived(ack);
        QVERIFY(driver.Vars().AckSeen);

        driver.Ports().Transport = TransportKind::Tcp;
        driver.Vars().AckSeen = false;
        emit driver.Tcp().BytesReceived(ack);
        QVERIFY(driver.Vars().AckSeen);

        driver.LinkButton(false);
        driver.Vars().AckSeen = false;
        driver.LinkButton(true);
        driver.Ports().Transport = TransportKind::Tcp;
        driver.Vars().SearchTicks = 0;
        QTest::qWait(1100); // one search tick on TCP: the connect is switched off
        QVERIFY(!driver.Tcp().Ready());
    }

    // A fast search tries the link the user named first: serial ports added by name head the
    // port list (behind the PC's own with classic timing), and a named TCP address goes first
    // when no port was named. Classic timing names nothing.
    void namedLinksGoFirstInAFastSearch() {
        const int serial = static_cast<int>(TransportKind::Serial);
        const int tcp = static_cast<int>(TransportKind::Tcp);
        const struct {
            const char* what;
            bool portNamed, tcpNamed, classic;
            int preferred;
        } cases[] = {
            {"nothing named", false, false, false, -1},
            {"a port named", true, false, false, serial},
            {"the address named", false, true, false, tcp},
            {"both named: the port", true, true, false, serial},
            {"classic timing", true, true, true, -1},
        };
        for (const auto& c : cases) {
            ParamStore store;
            PageState page;
            LinkDriver driver(store, page, Variant::A);
            driver.SetClassicTiming(c.classic);
            driver.SetTcpNamed(c.tcpNamed);
            if (c.portNamed)
                driver.AddSerialPort("/dev/dsp-test-named");
            QVERIFY2(driver.Context().Endpoints.PreferredTransport() == c.preferred, c.what);
            if (!c.portNamed)
                continue;
            const QStringList ports = driver.SerialPortNames();
            QVERIFY2((c.classic ? ports.last() : ports.first()) == "/dev/dsp-test-named", c.what);
            QCOMPARE(driver.SerialSelection(), 0);
        }
    }

    // A device whose answer-paced load had to fall back starts its next links with the classic
    // pacing: remembered in the settings file given, per device, and "Classic timing" forces
    // the classic pacing and search ticks everywhere.
    void fallbackIsRememberedPerDeviceAndClassicTimingForcesIt() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString file = dir.filePath("settings.ini");
        ParamStore store;
        PageState page;
        {
            QSettings settings(file, QSettings::IniFormat);
            LinkDriver driver(store, page, Variant::A);
            driver.SetPacingMemory(PacingMemory(&settings));
            TextObserver observer;
            driver.AddObserver(&observer);
            LinkContext& ctx = driver.Context();
            QVERIFY(ctx.Endpoints.AnswerPacingAllowed());
            QVERIFY(ctx.Endpoints.SearchIntervalMs() < LinkTimers::kTimer1Interval);
            ctx.Observer.PacingFellBack();
            QVERIFY(!ctx.Endpoints.AnswerPacingAllowed());
            QCOMPARE(observer.labels.last(), "Slow link timing in use for " + driver.DeviceKey());
        }
        {
            // The next run of the program, with the same settings file: still classic.
            QSettings settings(file, QSettings::IniFormat);
            LinkDriver driver(store, page, Variant::A);
            driver.SetPacingMemory(PacingMemory(&settings));
            QVERIFY(!driver.Context().Endpoints.AnswerPacingAllowed());
        }
        {
            // Another device is not affected.
            QSettings settings(file, QSettings::IniFormat);
            PacingMemory memory(&settings);
            QVERIFY(!memory.NeedsClassic("tcp:127.0.0.1:9002"));
            memory.RememberClassic("serial:/dev/ttyUSB0");
            QVERIFY(memory.NeedsClassic("serial:/dev/ttyUSB0"));
            QVERIFY(!memory.NeedsClassic("serial:/dev/ttyUSB1"));
        }
        {
            // Without settings nothing is remembered; Classic timing forces the classic pacing.
            LinkDriver driver(store, page, Variant::A);
            LinkContext& ctx = driver.Context();
            ctx.Observer.PacingFellBack();
            LinkDriver next(store, page, Variant::A);
            QVERIFY(next.Context().Endpoints.AnswerPacingAllowed());
            next.SetClassicTiming(true);
            QVERIFY(!next.Context().Endpoints.AnswerPacingAllowed());
            QCOMPARE(next.Context().Endpoints.SearchIntervalMs(), LinkTimers::kTimer1Interval);
        }
    }
};

QTEST_GUILESS_MAIN(LinkDriverTest)
#include "LinkDriver_test.moc"
