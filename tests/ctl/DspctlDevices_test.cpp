// dspctl's processors list against dspsim programs on 127.0.0.1: one file restored into three
// saved processors at once, the third of which refuses the connection; then diff shows each
// restored processor equal to the file. The settings file lives in a temporary folder.
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "params/SectionMap.h"
#include "presets/ParamFile.h"
#include "sim/device/DeviceModel.h"

using namespace dsp;

namespace {

struct Result {
    int exitCode = -1;
    QString out;
    QString err;
};

} // namespace

class DspctlDevicesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(config_.isValid()); }

    void cleanup() {
        for (auto& sim : sims_) {
            sim->kill();
            sim->waitForFinished(3000);
        }
        sims_.clear();
    }

    void restoreIntoThreeWithOneRefusing() {
        const QString a = StartSim(), b = StartSim(), c = StartSim();
        QVERIFY(!a.isEmpty() && !b.isEmpty() && !c.isEmpty());
        // The third simulator goes away: its port now refuses the connection.
        sims_.back()->kill();
        sims_.back()->waitForFinished(3000);

        for (const auto& [name, port] : {std::pair{"bar", a}, {"lounge", b}, {"hall", c}})
            QCOMPARE(
                Dspctl({"devices", "add", name, "--host", "127.0.0.1", "--port", port}).exitCode,
                0);

        QTemporaryDir dir;
        const QString file = dir.filePath("venue.Nddt");
        sim::DeviceModel reference;
        ParamTable table = reference.Table();
        table.At(SecMusic, 7) = 11;
        table.At(SecEcho, 3) = 1234;
        table.At(SecMic2, 100) = 513;
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray::fromStdString(ParamFileText(ParamFileKind::WholeDevice, table)));
        f.close();

        QElapsedTimer clock;
        clock.start();
        const Result r = Dspctl({"--lang", "en", "restore", file, "--devices", "bar,lounge,hall"});
        qInfo("three restores side by side: %lld ms", clock.elapsed());
        QCOMPARE(r.exitCode, 1);
        QCOMPARE(r.out, QStringLiteral("bar (127.0.0.1:%1): done\n"
                                       "lounge (127.0.0.1:%2): done\n"
                                       "hall (127.0.0.1:%3): failed: connection refused\n")
                            .arg(a, b, c));

        for (const char* name : {"bar", "lounge"}) {
            const Result d = Dspctl({"diff", file, "--device", name});
            QVERIFY2(d.exitCode == 0, qPrintable(name + (": " + d.out + d.err)));
        }

        // The refusal in Chinese.
        const Result zh = Dspctl({"--lang", "zh", "restore", file, "--devices", "hall"});
        QCOMPARE(zh.exitCode, 1);
        QCOMPARE(zh.out, QStringLiteral("hall (127.0.0.1:%1)：失败：连接被拒绝\n").arg(c));
    }

private:
    // Starts dspsim on a free port; returns the port, or empty.
    QString StartSim() {
        auto sim = std::make_unique<QProcess>();
        sim->setProgram(DSPSIM_PATH);
        sim->setArguments({"--port", "0"});
        sim->start();
        if (!sim->waitForStarted(3000))
            return {};
        QString port;
        while (port.isEmpty() && sim->waitForReadyRead(3000)) {
            const QString line = QString::fromUtf8(sim->readLine()).trimmed();
            if (line.startsWith("listening on 127.0.0.1:"))
                port = line.section(':', 1);
        }
        sims_.push_back(std::move(sim));
        return port;
    }

    // Runs dspctl with the settings file in the temporary folder.
    Result Dspctl(const QStringList& args) {
        QProcess ctl;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_CONFIG_HOME", config_.path());
        ctl.setProcessEnvironment(env);
        ctl.start(DSPCTL_PATH, args);
        Result r;
        if (!ctl.waitForFinished(40000)) {
            ctl.kill();
            ctl.waitForFinished(3000);
            return r;
        }
        r.exitCode = ctl.exitStatus() == QProcess::NormalExit ? ctl.exitCode() : -1;
        r.out = QString::fromUtf8(ctl.readAllStandardOutput());
        r.err = QString::fromUtf8(ctl.readAllStandardError());
        return r;
    }

    QTemporaryDir config_;
    std::vector<std::unique_ptr<QProcess>> sims_;
};

QTEST_GUILESS_MAIN(DspctlDevicesTest)
#include "DspctlDevices_test.moc"
