#pragma once

#include <string>
#include <vector>

#include "ctl/CtlOptions.h"

namespace dsp::ctl {

// The parts of dspctl's command line that concern the processors list, for ParseCtlArguments.

// Which link options the command line holds.
struct LinkGiven {
    bool host = false;
    bool port = false;
    bool serial = false;
    bool usb = false;
    bool Any() const { return host || port || serial || usb; }
};

// Checks and fills `devices`, `devices add NAME (--host ADDR [--port N] | --serial PATH)` and
// `devices remove NAME`. multiGiven: --devices or --all was on the line.
bool FinishDevices(CtlOptions& o, const std::vector<std::string>& positional, const LinkGiven& link,
                   bool multiGiven, std::string& error);

// Looks --device NAME up in the processors list of the user's settings file (its link goes to
// o.Target), and restore's --devices NAME,... (multiNames) or --all into o.Devices.
bool ResolveDevices(CtlOptions& o, const std::string& multiNames, bool all, const LinkGiven& link,
                    std::string& error);

} // namespace dsp::ctl
