#include <QEventLoop>
#include <QTimer>

#include "analyzer/OctaveSmoothing.h"
#include "analyzer/audio/AnalyzerCapture.h"
#include "measure/MeasureCommands.h"
#include "measure/MeasureOptions.h"
#include "measure/RtaReport.h"

namespace dsp::measure {

namespace {

// The first moments of a stream may be the device starting up: they are not averaged.
constexpr int SettleMs = 300;
// How long an opened input may stay without samples before the run fails.
constexpr int NoInputMs = 5000;

} // namespace

int RunRta(const Args& args, Io& io) {
    Options o = ParseOptions(args, {"seconds", "input", "fft", "smoothing"}, {"json"});
    const auto seconds = o.Number("seconds", 10, 0.1, 86400);
    const auto fft = o.Number("fft", AnalyzerDefaultFftLength, 0, 1 << 20);
    const int smoothing = ParseSmoothing(o.Value("smoothing", "1/3"));
    if (o.error.empty() && !o.words.empty()) {
        o.error = "unexpected \"" + o.words[0] + "\"";
    }
    if (o.error.empty() && !IsAnalyzerFftLength(static_cast<int>(*fft))) {
        o.error = "--fft must be 4096, 8192, 16384, 32768 or 65536";
    }
    if (o.error.empty() && smoothing < 0) {
        o.error = "--smoothing must be raw, 1/1, 1/3, 1/6, 1/12, 1/24 or 1/48";
    }
    if (!o.error.empty()) {
        io.err << "dspmeasure rta: " << o.error << "\n";
        return ExitUsage;
    }

    AnalyzerSettings settings;
    settings.fftLength = static_cast<int>(*fft);
    settings.smoothing = smoothing;
    settings.averaging.mode = AveragingMode::Infinite;
    AnalyzerCapture capture;
    if (!capture.Start(QString::fromStdString(o.Value("input")), settings)) {
        io.err << "dspmeasure rta: " << capture.Error().toStdString() << "\n";
        return ExitFailed;
    }
    io.err << "analyzing " << capture.InputName().toStdString() << " for " << *seconds << " s\n";

    // The run counts from the input's first samples, not from the stream's opening: some
    // inputs (a sound server's idle output monitor, a device waking up) deliver nothing for
    // a second or two. Samples that never come are a failure, not a silent measurement.
    QEventLoop loop;
    LevelTotal level;
    bool started = false;
    bool settled = false;
    QString failure;
    QTimer noInput;
    noInput.setSingleShot(true);
    QObject::connect(&noInput, &QTimer::timeout, &loop, [&] {
        failure = QStringLiteral("the input delivered no sound in %1 s").arg(NoInputMs / 1000);
        loop.quit();
    });
    QObject::connect(&capture, &AnalyzerCapture::FrameReady, &loop,
                     [&](const AnalyzerFrame&, const LevelReading& r) {
                         if (settled) {
                             level.Add(r);
                         } else if (!started && r.samples > 0) {
                             started = true;
                             noInput.stop();
                             QTimer::singleShot(SettleMs, &loop, [&] {
                                 capture.ResetAverage();
                                 settled = true;
                                 QTimer::singleShot(static_cast<int>(*seconds * 1000), &loop,
                                                    &QEventLoop::quit);
                             });
                         }
                     });
    QObject::connect(&capture, &AnalyzerCapture::Failed, &loop, [&](const QString& e) {
        failure = e;
        loop.quit();
    });
    noInput.start(NoInputMs);
    loop.exec();
    if (!failure.isEmpty()) {
        io.err << "dspmeasure rta: " << failure.toStdString() << "\n";
        return ExitFailed;
    }
    RtaResult result{settings.fftLength, smoothing, capture.CurrentFrame(), level.Total()};
    capture.Stop();
    io.out << (o.flags.count("json") ? RtaJson(result)
                                     : RtaText(result, capture.InputName().toStdString()));
    return ExitDone;
}

} // namespace dsp::measure
