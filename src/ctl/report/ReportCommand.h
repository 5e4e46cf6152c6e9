#pragma once

// dspctl report: the settings report (PDF) of a parameter file or of the linked device, and
// optionally one picture per channel.

#include <ostream>
#include <string>
#include <vector>

#include "ctl/CtlRun.h"

namespace dsp::ctl {

// Whether the command line's command is "report".
bool IsReportCommand(const std::vector<std::string>& args);

// Parses, checks and runs the report command. Needs a QGuiApplication (the offscreen platform
// is enough). Returns the exit code: 2 for a usage error, a bad file or an output that cannot
// be written, 1 when the link failed.
int RunReport(const std::vector<std::string>& args, const SessionFactory& makeSession,
              std::ostream& out, std::ostream& err);

} // namespace dsp::ctl
