// The analyzer, the generator and dspmeasure without any audio device: the server the process
// is pointed at does not exist. Each says so plainly and nothing else is disturbed.

#include <QTest>

#include <sstream>

#include "analyzer/audio/AnalyzerCapture.h"
#include "analyzer/audio/SignalPlayer.h"
#include "measure/MeasureCommands.h"

namespace dsp {

class AnalyzerNoDeviceTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { qputenv("PULSE_SERVER", "unix:/nonexistent/dsp-no-audio/native"); }

    void captureAndPlayerSayThereIsNoDevice() {
        AnalyzerCapture capture;
        QVERIFY(!capture.Start({}, AnalyzerSettings{}));
        QCOMPARE(capture.Error(), QString("no audio input device"));
        QVERIFY(!capture.Running());
        SignalPlayer player;
        QVERIFY(!player.Start({}, GeneratorSettings{}));
        QCOMPARE(player.Error(), QString("no audio output device"));
        QVERIFY(!player.Playing());
        player.Stop(); // harmless when nothing plays
    }

    void dspmeasureFailsWithTheReason() {
        struct Case {
            measure::Args args;
            int exit;
            const char* err;
        };
        const Case cases[] = {
            {{"inputs"}, measure::ExitFailed, "no audio input device"},
            {{"rta", "--seconds", "1"}, measure::ExitFailed, "rta: no audio input device"},
            {{"generate", "pink", "--seconds", "1"},
             measure::ExitFailed,
             "generate: no audio output device"},
            // A bad command line is reported before any device is looked for.
            {{"rta", "--fft", "1000"}, measure::ExitUsage, "--fft must be"},
            {{"rta", "--smoothing", "1/5"}, measure::ExitUsage, "--smoothing must be"},
            {{"generate", "brown"}, measure::ExitUsage, "name one signal"},
            {{"generate", "sine", "--level", "x"}, measure::ExitUsage, "--level x"},
            {{"rta", "--bogus"}, measure::ExitUsage, "unknown option --bogus"},
            {{"analyse"}, measure::ExitUsage, "unknown command"},
        };
        for (const Case& c : cases) {
            std::ostringstream out, err;
            measure::Io io{out, err};
            QCOMPARE(measure::RunMeasure(c.args, measure::MeasureCommandTable(), io), c.exit);
            QVERIFY2(err.str().find(c.err) != std::string::npos, err.str().c_str());
            QVERIFY(out.str().empty());
        }
    }
};

} // namespace dsp

QTEST_GUILESS_MAIN(dsp::AnalyzerNoDeviceTest)
#include "AnalyzerNoDevice_test.moc"
