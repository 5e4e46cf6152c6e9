// Capture end to end through a real audio server: a private PulseAudio daemon whose default
// recording device is a 1 kHz sine source. Skipped only when that server cannot be started.

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <vector>

#include "AudioCapturePulseServer.h"
#include "spectrum/SpectrumView.h"
#include "spectrum/SpectrumViewMath.h"
#include "spectrum/capture/AudioCapture.h"
#include "spectrum/capture/SpectrumViewCapture.h"

namespace dsp {
namespace {

// Sign changes around the rest value 128.
int ZeroCrossings(std::span<const std::uint8_t> s) {
    int n = 0;
    for (std::size_t i = 1; i < s.size(); ++i) {
        n += (s[i - 1] < 128) != (s[i] < 128);
    }
    return n;
}

constexpr double PulseServerSineHz = test::PulseServer::SineHz;

// A 1 kHz tone over one block of 1024 samples at 48 kHz: 21.3 periods, 42 or 43 crossings.
void VerifyIsTheSine(std::span<const std::uint8_t> block) {
    QCOMPARE(block.size(), SpectrumBlockSamples);
    const int crossings = ZeroCrossings(block);
    QVERIFY2(crossings >= 40 && crossings <= 45, qPrintable(QString::number(crossings)));
    const auto [lo, hi] = std::minmax_element(block.begin(), block.end());
    QVERIFY2(*hi - *lo > 64, qPrintable(QString("range %1..%2").arg(*lo).arg(*hi)));
}

// The program's spectrum math with counters, timing and a copy of the last block it
// transformed.
struct CountingMath {
    SpectrumViewMath inner = MakeSpectrumViewMath();
    std::vector<std::uint8_t> lastBlock;
    int transforms = 0;
    int draws = 0;
    std::chrono::nanoseconds transformTime{0};
    std::chrono::nanoseconds barsTime{0};
    SpectrumViewMath Port() {
        return {[this](std::span<const std::uint8_t> s) {
                    lastBlock.assign(s.begin(), s.end());
                    ++transforms;
                    const auto t0 = std::chrono::steady_clock::now();
                    inner.Transform(s);
                    transformTime += std::chrono::steady_clock::now() - t0;
                },
                [this](int width, int height, bool lowTrigger) {
                    ++draws;
                    const auto t0 = std::chrono::steady_clock::now();
                    auto bars = inner.Bars(width, height, lowTrigger);
                    barsTime += std::chrono::steady_clock::now() - t0;
                    return bars;
                }};
    }
};

// First column of the bar a frequency falls in, on the EQ graph's axis (10 Hz at x = 0,
// 24 000 Hz at x = width; one bar slot every width / 120 columns).
int BarColumn(double freqHz, int width) {
    const int slot = width / 120;
    const double x = (std::log10(freqHz) - 1) / std::log10(2400.0) * width;
    return static_cast<int>(x) / slot * slot;
}

} // namespace

class AudioCaptureLiveTest : public QObject {
    Q_OBJECT
    test::PulseServer server_;

private slots:
    void initTestCase() {
        if (!server_.Start()) {
            QSKIP(qPrintable("audio server cannot start: " + server_.Error()));
        }
        // Before the first use of Qt Multimedia, which connects to the server once.
        qputenv("PULSE_SERVER", server_.Address());
        const QAudioDevice input = QMediaDevices::defaultAudioInput();
        QVERIFY2(!input.isNull(), server_.Log().constData());
        qInfo() << "default input:" << input.description() << input.id();
    }

    void cleanupTestCase() { server_.Stop(); }

    // The default input takes unsigned 8-bit mono 48 kHz, so its bytes pass straight through
    // the gatherer: blocks of 1024 samples of the sine, and none after Stop.
    void capturesBlocksOfTheSine() {
        AudioCapture capture;
        std::vector<QByteArray> blocks;
        connect(&capture, &AudioCapture::BlockReady, this,
                [&](const QByteArray& b) { blocks.push_back(b); });
        QVERIFY(capture.Start());
        QVERIFY(capture.AudioAvailable());
        QVERIFY(!capture.Converting());
        QCOMPARE(capture.DeviceFormat().sampleFormat(), QAudioFormat::UInt8);

        QTRY_VERIFY_WITH_TIMEOUT(blocks.size() >= 12, 5000);
        // The first blocks may still carry the stream's start; the later ones are steady.
        for (std::size_t i = 4; i < blocks.size(); ++i) {
            const auto& b = blocks[i];
            VerifyIsTheSine({reinterpret_cast<const std::uint8_t*>(b.constData()),
                             static_cast<std::size_t>(b.size())});
        }
        capture.Stop();
        QVERIFY(!capture.AudioAvailable());
        const std::size_t stopped = blocks.size();
        QTest::qWait(200);
        QCOMPARE(blocks.size(), stopped);
    }

    // A device opened in another format still gives 1024-sample blocks of the sine.
    void convertsWhatTheDeviceGives_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("rate");
        QTest::newRow("int16 stereo 44.1 kHz") << int(AudioCaptureSampleKind::Int16) << 2 << 44100;
        QTest::newRow("float mono 48 kHz") << int(AudioCaptureSampleKind::Float) << 1 << 48000;
        QTest::newRow("int32 mono 96 kHz") << int(AudioCaptureSampleKind::Int32) << 1 << 96000;
    }

    void convertsWhatTheDeviceGives() {
        QFETCH(int, kind);
        QFETCH(int, channels);
        QFETCH(int, rate);
        AudioCapture capture;
        capture.ForceDeviceFormat({AudioCaptureSampleKind(kind), channels, rate});
        std::vector<QByteArray> blocks;
        connect(&capture, &AudioCapture::BlockReady, this,
                [&](const QByteArray& b) { blocks.push_back(b); });
        QVERIFY(capture.Start());
        QVERIFY(capture.Converting());
        QCOMPARE(capture.DeviceFormat().sampleRate(), rate);
        QCOMPARE(capture.DeviceFormat().channelCount(), channels);

        QTRY_VERIFY_WITH_TIMEOUT(blocks.size() >= 12, 5000);
        for (std::size_t i = 4; i < blocks.size(); ++i) {
            const auto& b = blocks[i];
            VerifyIsTheSine({reinterpret_cast<const std::uint8_t*>(b.constData()),
                             static_cast<std::size_t>(b.size())});
        }
    }

    // From an input that follows the latency asked for, blocks come steadily, about 47 a
    // second, not in bursts of seconds: the bars follow the sound within a fraction of a
    // second. The bounds leave room for a loaded machine, where the event loop itself stalls.
    void blocksComeSteadilyFromALiveInput() {
        const QAudioDevice silence = SilenceInput();
        QVERIFY(!silence.isNull());
        AudioCapture capture;
        std::vector<qint64> arrivals;
        QElapsedTimer clock;
        clock.start();
        bool allSilent = true;
        connect(&capture, &AudioCapture::BlockReady, this, [&](const QByteArray& b) {
            arrivals.push_back(clock.elapsed());
            allSilent = allSilent && b.count(char(SilentSample)) == b.size();
        });
        QVERIFY(capture.Start(silence));
        QTRY_VERIFY_WITH_TIMEOUT(!arrivals.empty(), 5000);
        arrivals.clear();
        QTest::qWait(2000);

        QVERIFY2(arrivals.size() >= 50, qPrintable(QString::number(arrivals.size())));
        qint64 gap = 0;
        for (std::size_t i = 1; i < arrivals.size(); ++i) {
            gap = std::max(gap, arrivals[i] - arrivals[i - 1]);
        }
        QVERIFY2(gap < 1000, qPrintable(QString("largest gap %1 ms").arg(gap)));
        QVERIFY(allSilent);
    }

    void spectrumViewTransformsTheSine() {
        AudioCapture capture;
        CountingMath math;
        int repaints = 0;
        SpectrumViewHooks hooks;
        hooks.RepaintNeeded = [&] { ++repaints; };
        SpectrumView view(math.Port(), hooks);
        QVERIFY(StartSpectrumCapture(capture, view));
        QVERIFY(view.AudioAvailable());
        view.SetPlotSize(883, 268);
        QCOMPARE(view.PinPPBtnClick(1), 1);

        QTimer timer1;
        timer1.setInterval(10);
        connect(&timer1, &QTimer::timeout, this, [&] { view.OnTimerTick(); });
        timer1.start();
        QTRY_VERIFY_WITH_TIMEOUT(math.transforms >= 6, 5000);
        timer1.stop();

        VerifyIsTheSine(math.lastBlock);
        VerifyIsTheSine(view.SampleBuffer());
        QVERIFY(repaints >= 5);
        const int width = 883, height = 268;
        const auto& bars = view.bars();
        QCOMPARE(bars.size(), std::size_t(width + 1));
        // The bar holding 1000 Hz reaches the top; bars three octaves and more above it stay in
        // the lowest fifth of the plot (floor row: height - 2). What lifts them off the floor
        // is the unwindowed block's leakage and the harmonics of 8-bit quantisation, about
        // -45 dB. The low bars are not checked: their weights raise them by design.
        // Magnitudes are held at 120 before the level is taken, so the highest row a bar
        // reaches lies a little below row 0.
        const double topRow =
            (height - 2) - (20 * std::log10(120.0 / 128.0) + 52) / 52 * (height - 1);
        const int top = bars[BarColumn(PulseServerSineHz, width)];
        QVERIFY2(top <= std::ceil(topRow), qPrintable(QString("1 kHz bar at row %1").arg(top)));
        const int nearFloor = (height - 2) - (height - 1) / 5;
        for (double f = 8000; f <= 20000; f *= 1.05) {
            const int row = bars[BarColumn(f, width)];
            QVERIFY2(row >= nearFloor && row <= height - 2,
                     qPrintable(QString("%1 Hz bar at row %2").arg(f).arg(row)));
        }
    }

    // CPU time of the process, in ms per second of running, for: the 10 ms timer alone,
    // capture with the view off, and capture + transform + bars with the view on (nine draws
    // a second). Measured on the silence source, which delivers blocks at a live input's
    // steady pace; the transform and the bars cost the same whatever the samples are.
    void measuresCost() {
        const QAudioDevice input = SilenceInput();
        QVERIFY(!input.isNull());
        enum Run { TimerOnly, CaptureOnly, ViewOn };
        for (Run run : {TimerOnly, CaptureOnly, ViewOn}) {
            AudioCapture capture;
            CountingMath math;
            SpectrumView view(math.Port());
            view.SetPlotSize(883, 268);
            if (run != TimerOnly) {
                QSignalSpy blocks(&capture, &AudioCapture::BlockReady);
                QVERIFY(capture.Start(input));
                connect(&capture, &AudioCapture::BlockReady, this, [&](const QByteArray& b) {
                    view.OnCaptureBlock({reinterpret_cast<const std::uint8_t*>(b.constData()),
                                         static_cast<std::size_t>(b.size())});
                });
                QTRY_VERIFY_WITH_TIMEOUT(blocks.count() > 0, 5000);
            }
            if (run == ViewOn) {
                view.PinPPBtnClick(1);
            }
            QTimer timer1;
            timer1.setInterval(10);
            connect(&timer1, &QTimer::timeout, this, [&] { view.OnTimerTick(); });
            const std::clock_t cpu0 = std::clock();
            QElapsedTimer wall;
            wall.start();
            timer1.start();
            QTest::qWait(3000);
            timer1.stop();
            const double seconds = wall.elapsed() / 1000.0;
            const double cpuMs = 1000.0 * double(std::clock() - cpu0) / CLOCKS_PER_SEC;
            const char* names[] = {"10 ms timer only", "capture, view off",
                                   "capture + transform + bars"};
            qInfo("%-28s %5.1f ms CPU per second (%.1f transforms/s, %.1f draws/s)", names[run],
                  cpuMs / seconds, math.transforms / seconds, math.draws / seconds);
            if (run == ViewOn) {
                using us = std::chrono::duration<double, std::micro>;
                qInfo("  per transform %.1f us, per bar layout %.1f us (883 x 268 plot)",
                      us(math.transformTime).count() / std::max(1, math.transforms),
                      us(math.barsTime).count() / std::max(1, math.draws));
                // Nine a second nominally; a busy machine makes the 10 ms timer late.
                QVERIFY(math.draws / seconds > 4.0);
                QVERIFY(math.transforms / seconds > 4.0);
            }
        }
    }

    // Runs last, as it stops the server: an input lost while recording turns AudioAvailable
    // false and switches the view off.
    void losingTheServerSwitchesTheViewOff() {
        AudioCapture capture;
        int messages = 0;
        SpectrumViewHooks hooks;
        hooks.ShowMessage = [&](std::string_view, std::string_view) { ++messages; };
        SpectrumView view({}, hooks);
        QVERIFY(StartSpectrumCapture(capture, view));
        QCOMPARE(view.PinPPBtnClick(1), 1);
        QSignalSpy blocks(&capture, &AudioCapture::BlockReady);
        QTRY_VERIFY_WITH_TIMEOUT(blocks.count() > 0, 5000);

        server_.Stop();
        QTRY_VERIFY_WITH_TIMEOUT(!capture.AudioAvailable(), 5000);
        QVERIFY(!view.AudioAvailable());
        QVERIFY(!view.SpectrumOn());
        QCOMPARE(view.PinPPBtnClick(1), 0);
        QCOMPARE(messages, 1);
    }

    static QAudioDevice SilenceInput() {
        for (const QAudioDevice& d : QMediaDevices::audioInputs()) {
            if (d.id() == test::PulseServer::SilenceSource) {
                return d;
            }
        }
        return {};
    }
};

} // namespace dsp

QTEST_MAIN(dsp::AudioCaptureLiveTest)
#include "AudioCaptureLive_test.moc"
