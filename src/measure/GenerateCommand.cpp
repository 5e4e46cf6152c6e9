#include <QEventLoop>
#include <QTimer>

#include "analyzer/BlockSpectrum.h"
#include "analyzer/audio/SignalPlayer.h"
#include "measure/MeasureCommands.h"
#include "measure/MeasureOptions.h"

namespace dsp::measure {

int RunGenerate(const Args& args, Io& io) {
    Options o = ParseOptions(args, {"seconds", "level", "freq", "output", "cap", "fft"}, {});
    GeneratorSettings s;
    if (o.error.empty() && (o.words.size() != 1 || !ParseGeneratorSignal(o.words[0], s.signal))) {
        o.error = "name one signal: pink, white, sine or sweep";
    }
    const auto seconds = o.Number("seconds", 10, 0.05, 86400);
    const auto level = o.Number("level", GeneratorDefaultLevelDb, -200, 0);
    const auto cap = o.Number("cap", GeneratorDefaultCapDb, -200, 0);
    const auto freq = o.Number("freq", 1000, 1, 23999);
    const auto fft = o.Number("fft", AnalyzerDefaultFftLength, 0, 1 << 20);
    if (o.error.empty() && !IsAnalyzerFftLength(static_cast<int>(*fft))) {
        o.error = "--fft must be 4096, 8192, 16384, 32768 or 65536";
    }
    if (!o.error.empty()) {
        io.err << "dspmeasure generate: " << o.error << "\n";
        return ExitUsage;
    }
    s.levelDb = *level;
    s.capDb = *cap;
    s.frequencyHz = *freq;
    s.pinkPeriod = static_cast<int>(*fft);
    s.sweepSeconds = *seconds;
    if (s.levelDb > s.capDb) {
        io.err << "dspmeasure generate: level held at the cap, " << s.capDb
               << " dBFS (raise it with --cap)\n";
    }

    SignalPlayer player;
    if (!player.Start(QString::fromStdString(o.Value("output")), s)) {
        io.err << "dspmeasure generate: " << player.Error().toStdString() << "\n";
        return ExitFailed;
    }
    io.err << "playing " << GeneratorSignalName(s.signal) << " at " << EffectiveLevelDb(s)
           << " dBFS on " << player.OutputName().toStdString() << " for " << *seconds << " s\n";
    QEventLoop loop;
    QTimer::singleShot(static_cast<int>(*seconds * 1000), &loop, &QEventLoop::quit);
    loop.exec();
    player.Stop();
    return ExitDone;
}

} // namespace dsp::measure
