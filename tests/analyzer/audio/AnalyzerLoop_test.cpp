// The generator and the analyzer end to end through a real audio server: what the generator
// plays on the default output comes back as the default input (a private PulseAudio daemon,
// float samples all the way). Skipped only when that server cannot be started.

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

#include "LoopPulseServer.h"
#include "analyzer/audio/AnalyzerCapture.h"
#include "analyzer/audio/AudioEndpoints.h"
#include "analyzer/audio/SignalPlayer.h"
#include "measure/MeasureCommands.h"

namespace dsp {
namespace {

double LevelAt(const AnalyzerFrame& f, double hz) {
    std::size_t best = 0;
    for (std::size_t i = 0; i < f.hz.size(); ++i) {
        if (std::abs(std::log(f.hz[i] / hz)) < std::abs(std::log(f.hz[best] / hz))) {
            best = i;
        }
    }
    return f.db[best];
}

// Starts the analyzer on the default input, waits for its first samples (a fresh server's
// idle monitor takes about two seconds) and for the stream to settle, restarts the average
// and lets it run for the given time.
AnalyzerFrame Measure(const AnalyzerSettings& settings, int ms) {
    AnalyzerCapture capture;
    if (!capture.Start({}, settings)) {
        qWarning() << capture.Error();
        return {};
    }
    bool heard = false;
    QObject::connect(&capture, &AnalyzerCapture::FrameReady,
                     [&](const AnalyzerFrame&, const LevelReading& r) { heard |= r.samples > 0; });
    if (!QTest::qWaitFor([&] { return heard; }, 10000)) {
        qWarning() << "the input delivered nothing";
        return {};
    }
    QTest::qWait(500);
    capture.ResetAverage();
    QTest::qWait(ms);
    return capture.CurrentFrame();
}

} // namespace

class AnalyzerLoopTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        if (!server_.Start()) {
            QSKIP(qPrintable("audio server cannot start: " + server_.Error()));
        }
        qputenv("PULSE_SERVER", server_.Address());
        QVERIFY2(!AudioInputNames().isEmpty(), "the server offers no input");
        QVERIFY2(!AudioOutputNames().isEmpty(), "the server offers no output");
    }

    // Periodic pink noise of the FFT's length, 1/3 octave, infinite averaging: flat within
    // +-1 dB from the 25 Hz band to the 16 kHz band after 10 s.
    void periodicPinkNoiseReadsFlat() {
        GeneratorSettings g;
        g.signal = GeneratorSignal::PinkNoise;
        g.pinkPeriod = AnalyzerDefaultFftLength;
        SignalPlayer player;
        QVERIFY2(player.Start({}, g), qPrintable(player.Error()));
        AnalyzerSettings a;
        a.smoothing = 3;
        a.averaging.mode = AveragingMode::Infinite;
        const AnalyzerFrame f = Measure(a, 10000);
        player.Stop();
        // Ten seconds are 117 blocks; the server hands the input out in bursts, so some may
        // still be on their way.
        QVERIFY2(f.blocks >= 80, qPrintable(QString::number(f.blocks)));
        std::vector<double> band;
        for (std::size_t i = 0; i < f.hz.size(); ++i) {
            if (f.hz[i] >= 24 && f.hz[i] <= 16500) {
                band.push_back(f.db[i]);
            }
        }
        QCOMPARE(band.size(), std::size_t(29)); // 24.8 Hz (the 25 Hz band) to 16 kHz
        double mean = 0;
        for (double d : band) {
            mean += d / band.size();
        }
        const auto [lo, hi] = std::minmax_element(band.begin(), band.end());
        qInfo("25 Hz - 16 kHz: %.2f .. %.2f dBFS, %ld blocks", *lo, *hi, f.blocks);
        QVERIFY2(*hi - mean <= 1 && mean - *lo <= 1,
                 qPrintable(QString("%1 .. %2 around %3").arg(*lo).arg(*hi).arg(mean)));
        // -20 dBFS of noise over 3 log2(22 kHz / 10 Hz) third-octave bands.
        QVERIFY2(std::abs(mean - (-20 - 10 * std::log10(3 * std::log2(2200.0)))) < 1,
                 qPrintable(QString::number(mean)));
    }

    // A -20 dBFS sine at 1 kHz reads -20 +- 0.5 dBFS there, its harmonics 80 dB below.
    void sineReadsItsLevelWithoutHarmonics() {
        GeneratorSettings g;
        g.signal = GeneratorSignal::Sine;
        g.frequencyHz = 1000;
        g.levelDb = -20;
        SignalPlayer player;
        QVERIFY2(player.Start({}, g), qPrintable(player.Error()));
        AnalyzerSettings a;
        a.smoothing = 3;
        a.averaging.mode = AveragingMode::Infinite;
        const AnalyzerFrame f = Measure(a, 2000);
        player.Stop();
        const double fundamental = LevelAt(f, 1000);
        qInfo("1 kHz %.2f dBFS, 2 kHz %.1f dBFS", fundamental, LevelAt(f, 2000));
        QVERIFY2(std::abs(fundamental + 20) <= 0.5, qPrintable(QString::number(fundamental)));
        for (int h = 2; h <= 5; ++h) {
            const double level = LevelAt(f, 1000.0 * h);
            QVERIFY2(level < fundamental - 80,
                     qPrintable(QString("harmonic %1: %2 dBFS").arg(h).arg(level)));
        }
    }

    // "Stop" is silent at the input within 100 ms (the input's own delay included).
    void stopIsSilentWithin100Ms() {
        GeneratorSettings g;
        g.signal = GeneratorSignal::Sine;
        SignalPlayer player;
        QVERIFY2(player.Start({}, g), qPrintable(player.Error()));
        AnalyzerSettings a;
        a.smoothing = 1;
        AnalyzerCapture capture;
        QVERIFY2(capture.Start({}, a), qPrintable(capture.Error()));
        capture.SetUpdateInterval(5);
        QElapsedTimer clock;
        clock.start();
        struct Reading {
            qint64 ms;
            double peak;
        };
        std::vector<Reading> readings;
        connect(&capture, &AnalyzerCapture::FrameReady, this,
                [&](const AnalyzerFrame&, const LevelReading& r) {
                    readings.push_back({clock.elapsed(), r.peakDbfs});
                });
        QTRY_VERIFY_WITH_TIMEOUT(!readings.empty() && readings.back().peak > -21, 5000);
        QTest::qWait(300);
        const qint64 stoppedAt = clock.elapsed();
        player.Stop();
        QVERIFY(!player.Playing());
        QTest::qWait(400);
        // The last reading that still heard the tone.
        qint64 lastHeard = stoppedAt;
        for (const Reading& r : readings) {
            if (r.ms >= stoppedAt && r.peak > -80) {
                lastHeard = r.ms;
            }
        }
        QVERIFY2(readings.back().peak < -80, qPrintable(QString::number(readings.back().peak)));
        qInfo("silent %lld ms after Stop", static_cast<long long>(lastHeard - stoppedAt));
        QVERIFY2(lastHeard - stoppedAt <= 100,
                 qPrintable(QString("still heard %1 ms after Stop").arg(lastHeard - stoppedAt)));
    }

    // dspmeasure rta --json on the same code: the sine's band, the input's levels.
    void dspmeasureRtaPrintsTheLevels() {
        GeneratorSettings g;
        g.signal = GeneratorSignal::Sine;
        SignalPlayer player;
        QVERIFY2(player.Start({}, g), qPrintable(player.Error()));
        QTest::qWait(300);
        std::ostringstream out, err;
        measure::Io io{out, err};
        const int exit = measure::RunMeasure({"rta", "--seconds", "1", "--json"},
                                             measure::MeasureCommandTable(), io);
        player.Stop();
        QCOMPARE(exit, measure::ExitDone);
        const QJsonObject json =
            QJsonDocument::fromJson(QByteArray::fromStdString(out.str())).object();
        QCOMPARE(json["fft"].toInt(), 16384);
        QCOMPARE(json["smoothing"].toString(), QString("1/3"));
        const QString levels = QString("rms %1 dBFS, peak %2 dBFS")
                                   .arg(json["rms_dbfs"].toDouble())
                                   .arg(json["peak_dbfs"].toDouble());
        QVERIFY2(std::abs(json["rms_dbfs"].toDouble() + 20) < 0.5, qPrintable(levels));
        QVERIFY2(std::abs(json["peak_dbfs"].toDouble() + 20) < 0.5, qPrintable(levels));
        double at1k = -999;
        for (const QJsonValue& p : json["points"].toArray()) {
            if (std::abs(p["hz"].toDouble() - 1000) < 0.01)
                at1k = p["db"].toDouble();
        }
        QVERIFY2(std::abs(at1k + 20) <= 0.5, qPrintable(QString::number(at1k)));
    }

private:
    test::LoopPulseServer server_;
};

} // namespace dsp

QTEST_GUILESS_MAIN(dsp::AnalyzerLoopTest)
#include "AnalyzerLoop_test.moc"
