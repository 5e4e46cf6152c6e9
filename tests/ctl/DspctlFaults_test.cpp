// dspctl against the dspsim program with its fault switches on, over TCP on 127.0.0.1 and over
// a pseudo-terminal: every backup ends within its deadline either with exit code 0 and a file
// equal, byte for byte, to the device's (the same command on the in-process device), or with
// exit code 1 and a message that says what happened. Never exit 0 with a value that differs
// from the device, never a hang. Each case is its own CTest test, so they run side by side.
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <sstream>

#include "TickSession.h"
#include "ctl/CtlRun.h"
#include "sim/device/DeviceModel.h"

using namespace dsp;

namespace {

QByteArray ReadFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The simulator as a program, on TCP (port printed) or on a pseudo-terminal (path printed).
struct SimProcess {
    SimProcess(bool tcp, const QStringList& faults) {
        QStringList args = tcp ? QStringList{"--port", "0"} : QStringList{"--no-tcp", "--pty"};
        process.setProgram(DSPSIM_PATH);
        process.setArguments(args + faults);
        process.start();
        if (!process.waitForStarted(3000))
            return;
        while (where.isEmpty() && process.waitForReadyRead(3000)) {
            const QString line = QString::fromUtf8(process.readLine()).trimmed();
            if (line.startsWith("listening on 127.0.0.1:"))
                where = line.section(':', 1);
            else if (line.startsWith('/'))
                where = line;
        }
    }
    ~SimProcess() {
        process.kill();
        process.waitForFinished(3000);
    }
    QProcess process;
    QString where; // the TCP port, or the pseudo-terminal's path
};

struct CtlResult {
    int exitCode = -1; // -1: did not end in time
    QByteArray err;
    qint64 ms = 0;
};

CtlResult RunDspctl(const QStringList& args, int timeoutMs) {
    CtlResult r;
    QElapsedTimer clock;
    clock.start();
    QProcess ctl;
    ctl.setProgram(DSPCTL_PATH);
    ctl.setArguments(args);
    ctl.start();
    if (!ctl.waitForFinished(timeoutMs)) {
        ctl.kill();
        ctl.waitForFinished(3000);
        return r;
    }
    r.ms = clock.elapsed();
    r.err = ctl.readAllStandardError();
    r.exitCode = ctl.exitStatus() == QProcess::NormalExit ? ctl.exitCode() : -1;
    return r;
}

// What a backup of the factory device holds.
QByteArray DeviceBackup(const QString& path) {
    sim::DeviceModel model;
    std::ostringstream out, err;
    ctl::RunCtl(
        {"backup", path.toStdString()},
        [&model](const ctl::CtlOptions& o) {
            return std::make_shared<test::TickSession>(model, o.ProgramVariant);
        },
        out, err);
    return ReadFile(path);
}

enum class Ends { Exact, Failure, Either };

} // namespace

class DspctlFaultsTest : public QObject {
    Q_OBJECT
private slots:
    void backupUnderFaults_data() {
        QTest::addColumn<bool>("tcp");
        QTest::addColumn<QStringList>("faults");
        QTest::addColumn<int>("ends");
        QTest::addColumn<QString>("message"); // what a failure must say
        QTest::addColumn<int>("deadlineMs");
        const struct {
            const char* name;
            QStringList faults;
            Ends ends;
            const char* message;
            int tcpMs, ptyMs;
        } rows[] = {
            // Pieces of one answer in order, a retry's answer after the earlier one: the
            // stream framer rebuilds every frame; a late duplicate is not stored.
            {"answers in 7-byte pieces", {"--split", "7"}, Ends::Exact, "", 90000, 60000},
            // Answers held back and sent with the next one: both are taken.
            {"two answers in one read", {"--join"}, Ends::Exact, "", 60000, 30000},
            // Well-formed answers of another section or one value short: asked again.
            {"every 3rd answer another section or short",
             {"--wrong-every", "3"},
             Ends::Exact,
             "",
             60000,
             30000},
            {"every 4th answer corrupted", {"--corrupt-every", "4"}, Ends::Exact, "", 60000, 30000},
            {"wrong, corrupted and split together",
             {"--wrong-every", "5", "--corrupt-every", "7", "--split", "50"},
             Ends::Exact,
             "",
             90000,
             60000},
            // Falls silent mid-load: the request's time-out stages end it.
            {"silent mid-load", {"--silent-after", "30"}, Ends::Failure, "failed", 60000, 30000},
        };
        for (const auto& r : rows)
            for (bool tcp : {true, false})
                QTest::addRow("%s, %s", tcp ? "tcp" : "pty", r.name)
                    << tcp << r.faults << int(r.ends) << QString(r.message)
                    << (tcp ? r.tcpMs : r.ptyMs);
        // TCP only: the device hangs up, which is known at once.
        QTest::addRow("tcp, hangs up mid-load")
            << true << QStringList{"--close-after", "30"} << int(Ends::Failure)
            << QString("connection closed by the device at 127.0.0.1:") << 20000;
        // A pseudo-terminal only (TCP's 160 ms step makes it minutes): a line that loses every
        // second answer keeps the load crawling; its budget ends it.
        QTest::addRow("pty, every 2nd answer lost")
            << false << QStringList{"--drop-every", "2"} << int(Ends::Failure)
            << QString("no progress for ") << 90000;
    }
    void backupUnderFaults() {
        QFETCH(bool, tcp);
        QFETCH(QStringList, faults);
        QFETCH(int, ends);
        QFETCH(QString, message);
        QFETCH(int, deadlineMs);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QByteArray device = DeviceBackup(dir.filePath("device.Nddt"));
        QVERIFY(!device.isEmpty());

        SimProcess sim(tcp, faults);
        QVERIFY(!sim.where.isEmpty());
        const QString file = dir.filePath("backup.Nddt");
        const QStringList link =
            tcp ? QStringList{"--port", sim.where} : QStringList{"--serial", sim.where};
        const CtlResult r = RunDspctl(link + QStringList{"backup", file}, deadlineMs);
        QVERIFY2(r.exitCode != -1, "no end within the deadline");
        qInfo("exit %d after %lld ms", r.exitCode, static_cast<long long>(r.ms));
        if (r.exitCode == 0) {
            QVERIFY2(Ends(ends) != Ends::Failure, "a failing line reported success");
            QVERIFY2(ReadFile(file) == device, "exit 0 with values that differ from the device");
        } else {
            QCOMPARE(r.exitCode, 1);
            QVERIFY2(Ends(ends) != Ends::Exact, r.err.constData());
            QVERIFY2(r.err.contains(message.toUtf8()), r.err.constData());
            QVERIFY2(!QFile::exists(file), "a failed backup left a file");
        }
    }
};

QTEST_GUILESS_MAIN(DspctlFaultsTest)
#include "DspctlFaults_test.moc"
