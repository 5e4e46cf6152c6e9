#include "measure/MeasureCommands.h"

#include "DspVersion.h"
#include "autoeq/AutoEqCommand.h"

namespace dsp::measure {

namespace {

// The fit is the core's command, which takes its words with "autoeq" first.
int RunAutoEqCommand(const Args& args, Io& io) {
    Args words{"autoeq"};
    words.insert(words.end(), args.begin(), args.end());
    return RunAutoEq(words, io.out, io.err);
}

} // namespace

std::vector<Command> MeasureCommandTable() {
    return {
        {"inputs", "inputs                 list the audio inputs (the default first)", RunInputs},
        {"outputs", "outputs                list the audio outputs (the default first)",
         RunOutputs},
        {"rta",
         "rta --seconds N [--input NAME] [--fft N] [--smoothing 1/3] [--json]\n"
         "                       analyze an input for N seconds and print the averaged level\n"
         "                       per smoothed point (fft 4096..65536, default 16384;\n"
         "                       smoothing raw, 1/1, 1/3, 1/6, 1/12, 1/24, 1/48, default 1/3);\n"
         "                       the N seconds count from the input's first samples, and an\n"
         "                       input that delivers none in 5 s fails",
         RunRta},
        {"generate",
         "generate pink|white|sine|sweep --seconds N --level DB [--freq HZ] [--output NAME]\n"
         "                       [--cap DB] [--fft N]\n"
         "                       play a test signal; level in dBFS (default -20), held at the\n"
         "                       cap (default -3); pink noise repeats every --fft samples",
         RunGenerate},
        {"autoeq",
         "autoeq MEASUREMENT --channel CH [--bands N] [--target flat|FILE]\n"
         "                       [--tilt DB_PER_DECADE] [--range LO-HI] [--max-boost DB]\n"
         "                       [--cut-only] [--json] [--out FILTERS.txt]\n"
         "                       fit the channel's EQ bands to a measurement text on the\n"
         "                       device's own tables and print them as filter-settings text\n"
         "                       for dspctl eq import",
         RunAutoEqCommand},
    };
}

namespace {

void PrintUsage(const std::vector<Command>& table, std::ostream& s) {
    s << "usage: dspmeasure COMMAND [options]\n\ncommands:\n";
    for (const Command& c : table) {
        s << "  " << c.synopsis << "\n";
    }
    s << "\nLevels are dBFS, a full-scale sine being 0 dBFS. Exit status: 0 done, 1 the audio\n"
         "device failed or is missing, 2 a bad command line. --version prints the version.\n";
}

} // namespace

int RunMeasure(const Args& args, const std::vector<Command>& table, Io& io) {
    if (!args.empty() && args[0] == "--version") {
        io.out << "dspmeasure " << kDspVersion << "\n";
        return ExitDone;
    }
    if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        PrintUsage(table, args.empty() ? io.err : io.out);
        return args.empty() ? ExitUsage : ExitDone;
    }
    for (const Command& c : table) {
        if (c.name == args[0]) {
            const Args rest(args.begin() + 1, args.end());
            if (!rest.empty() && (rest[0] == "--help" || rest[0] == "-h")) {
                io.out << "usage: dspmeasure " << c.synopsis << "\n";
                return ExitDone;
            }
            return c.run(rest, io);
        }
    }
    io.err << "dspmeasure: unknown command \"" << args[0] << "\" (see dspmeasure --help)\n";
    return ExitUsage;
}

} // namespace dsp::measure
