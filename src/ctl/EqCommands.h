#pragma once

// dspctl eq import / eq export: a channel's EQ from and to filter text, on the linked device
// or in a parameter file.

#include <ostream>
#include <string>
#include <vector>

#include "ctl/CtlRun.h"
#include "filters/FilterImport.h"
#include "filters/PreampLevel.h"

namespace dsp::ctl {

// Whether the command line's command is "eq".
bool IsEqCommand(const std::vector<std::string>& args);

// Parses, checks and runs an eq command. Returns the exit code: 2 for a usage error, an
// unknown channel, a bad file or a filter file with nothing the channel can take.
int RunEq(const std::vector<std::string>& args, const SessionFactory& makeSession,
          std::ostream& out, std::ostream& err);

// The import's result for people: the bands, the crossovers, then every message, and the
// channel level the preamp was put on (when it was).
void PrintImportText(const ImportPlan& plan, const FilterFile& file, Variant variant,
                     const std::optional<PreampLevel>& preamp, std::ostream& out);
// The import's result as one JSON object.
void PrintImportJson(const ImportPlan& plan, const FilterFile& file, Variant variant,
                     const std::optional<PreampLevel>& preamp, bool written, std::ostream& out);

} // namespace dsp::ctl
