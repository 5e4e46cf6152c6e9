#include <QStringList>

#include "analyzer/audio/AudioEndpoints.h"
#include "measure/MeasureCommands.h"

namespace dsp::measure {

namespace {

int PrintNames(const Args& args, Io& io, const QStringList& names, const char* kind) {
    if (!args.empty()) {
        io.err << "dspmeasure: " << kind << "s takes no arguments\n";
        return ExitUsage;
    }
    if (names.isEmpty()) {
        io.err << "dspmeasure: no audio " << kind << " device\n";
        return ExitFailed;
    }
    for (const QString& n : names) {
        io.out << n.toStdString() << "\n";
    }
    return ExitDone;
}

} // namespace

int RunInputs(const Args& args, Io& io) {
    return PrintNames(args, io, AudioInputNames(), "input");
}

int RunOutputs(const Args& args, Io& io) {
    return PrintNames(args, io, AudioOutputNames(), "output");
}

} // namespace dsp::measure
