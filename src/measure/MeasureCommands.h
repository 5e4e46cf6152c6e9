#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace dsp::measure {

inline constexpr int ExitDone = 0;
inline constexpr int ExitFailed = 1; // no device, the device failed
inline constexpr int ExitUsage = 2;  // bad command line

using Args = std::vector<std::string>;

// Results go to out; reasons and progress to err.
struct Io {
    std::ostream& out;
    std::ostream& err;
};

// One subcommand: its name, its synopsis for --help, and the routine that runs it with the
// arguments after the name. To add a subcommand, add a row to MeasureCommandTable.
struct Command {
    std::string_view name;
    std::string_view synopsis;
    int (*run)(const Args& args, Io& io);
};

int RunInputs(const Args& args, Io& io);
int RunOutputs(const Args& args, Io& io);
int RunRta(const Args& args, Io& io);
int RunGenerate(const Args& args, Io& io);

std::vector<Command> MeasureCommandTable();

// Dispatches argv (without the program name) through the table; "--help" or no arguments
// print the usage.
int RunMeasure(const Args& args, const std::vector<Command>& table, Io& io);

} // namespace dsp::measure
