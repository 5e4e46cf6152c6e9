#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ctl/CtlCommands.h"
#include "ctl/CtlOptions.h"

class QSettings;

namespace dsp::ctl {

// ---- the processors list: dspctl devices [add NAME ... | remove NAME] ----

// Lists, adds to or removes from the list in `settings` as o.DevicesDo says; texts in the
// language of o.Chinese. kExitDone, or kExitUsage with the reason on err (a refused entry, an
// unknown name, a settings file that cannot be written).
int Devices(const CtlOptions& options, QSettings& settings, Output& o);

// ---- restore FILE --devices NAME,... | --all ----

// How one processor's restore ended.
struct DeviceOutcome {
    bool Done = false;
    std::string WhyChinese;
    std::string WhyEnglish;
};

// Restores the file through one session as `restore FILE` does, and says why it failed.
DeviceOutcome RestoreInto(Session& s, const RestoreFile& file);

// The line of one processor: "venue1 (10.0.0.5:8899): done" or "…: failed: connection refused".
std::string OutcomeLine(const SavedDevice& device, const DeviceOutcome& outcome, bool chinese);

// Makes the session of one processor (on the thread that runs it).
using DeviceSessionFactory = std::function<std::shared_ptr<Session>(const SavedDevice&)>;

// Restores the file into every processor of options.Devices at once, each on a thread of its
// own with its own session, then prints one line per processor in the order given. kExitDone
// when every restore was done, else kExitLinkFailed.
int RestoreMany(const CtlOptions& options, const RestoreFile& file,
                const DeviceSessionFactory& makeSession, Output& o);

} // namespace dsp::ctl
