#pragma once

// The autoeq command of the measurement program:
//   autoeq MEASUREMENT --channel CH [--bands N] [--target flat|FILE] [--tilt DB_PER_DECADE]
//          [--lf-shelf DB] [--lf-shelf-freq HZ] [--range LO-HI] [--max-boost DB] [--max-q Q]
//          [--cut-only] [--json] [--out FILTERS.txt]
// fits the channel's bands to a measurement text on the device's own tables and prints (or
// writes) them as filter-settings text that the EQ import takes as it is.

#include <iosfwd>
#include <string>
#include <vector>

#include "autoeq/AutoEqArgs.h"

namespace dsp {

// args: the command's words after the program name, "autoeq" first. Returns the exit code:
// 0 done, 1 the output file could not be written, 2 a usage error, an unknown channel or a
// measurement or target that cannot be used. Messages are in the language of the locale
// (CommandLanguageFromEnvironment); JSON and the filter text are the same in every language.
int RunAutoEq(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunAutoEq(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
              CommandLanguage language);

} // namespace dsp
