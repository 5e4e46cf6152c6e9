#pragma once

#include <ostream>
#include <string>

#include "ctl/CtlSession.h"
#include "presets/ParamFile.h"

namespace dsp::ctl {

// Where a command writes: results to out, progress, warnings and reasons to err.
struct Output {
    std::ostream& out;
    std::ostream& err;
    bool json = false;
};

// ---- link steps every command shares ----

// Links up as the tool does (search, handshake, the full load of the variant) and waits
// until the link is online with nothing outstanding. False, with the reason on err, when
// the link failed.
bool LinkUp(Session& s, Output& o);
// Waits for done(); false, with the reason on err, when the link failed meanwhile. `what`
// names the wait in the message ("the download").
bool Await(Session& s, const std::function<bool()>& done, const char* what, Output& o);
// Ends the session as the unlink button does: the goodbye when online.
void Goodbye(Session& s);

// ---- commands: each links up, does its work, says goodbye and returns the exit code ----

// Writes a whole file as backup does: beside the target first, then renamed over it (through
// a symbolic link to its target), so that a failure never leaves half a file. kExitDone, or
// kExitFile with "Cannot create file PATH: reason" on err.
int WriteFileWhole(const std::string& path, const std::string& text, Output& o);

// Whole-device file, or the hidden-EQ file for a name ending in ".EQdt".
ParamFileKind FileKindOf(const std::string& path);

// Checks before linking that a backup can be written to path: its folder exists, it is not a
// folder, FIFO or device node, a symbolic link there leads to a file, and the folder takes a
// file. kExitFile with the reason on err when not, else kExitDone.
int CheckBackupTarget(const std::string& path, Output& o);
int Backup(Session& s, const std::string& path, Output& o);

// A parameter file read and checked completely before anything is sent.
struct RestoreFile {
    ParamFileKind Kind = ParamFileKind::WholeDevice;
    std::string Content;
};
// Reads and checks path (refusing a folder, FIFO or device node before opening it); on a bad
// or unreadable file writes the tool's English message with the file, line or system reason
// to err and returns kExitUsage (kExitFile), else kExitDone.
int CheckRestoreFile(const std::string& path, Variant variant, RestoreFile& file, Output& o);
int Restore(Session& s, const RestoreFile& file, Output& o);

// ---- the parameter catalogue: listing, comparing, named values ----

// A parameter file read and checked whole, with every value line in Table.
struct ReadFile {
    std::string Path;
    ParamFileKind Kind = ParamFileKind::WholeDevice;
    ParamTable Table;
};
// Reads and checks path as CheckRestoreFile does; kExitUsage, with the reason, on a bad file.
int ReadCheckedFile(const std::string& path, Variant variant, ReadFile& file, Output& o);

int Params(Variant variant, Output& o);
// Two files of one kind, value line by value line.
int DiffFiles(Variant variant, const ReadFile& a, const ReadFile& b, Output& o);
// A file with the device: the parameters a restore of the file would change.
int DiffDevice(Session& s, const ReadFile& a, Output& o);
int ExportFile(Variant variant, const ReadFile& file, Output& o);
int ExportDevice(Session& s, Output& o);
// Writes the parameter file `out` from the JSON document at `doc`; the document's variant
// must be `variant` when variantGiven.
int ImportJsonFile(const std::string& doc, const std::string& out, Variant variant,
                   bool variantGiven, Output& o);

int Modes(Session& s, Output& o);
int Recall(Session& s, int number, int bank, Output& o);

int Get(Session& s, Address address, Output& o);
// Checks before linking that the device can hold value at address (the range of its scale,
// list or switch; any 16-bit value where no control shows it). kExitUsage with the allowed
// range on err when it cannot, else kExitDone.
int CheckSetValue(Address address, int32_t value, Variant variant, Output& o);
int Set(Session& s, Address address, int32_t value, Output& o);

// The view address whose write lands on `device` through the write path's address map,
// after pointing the page's selections at that section; -1 when none does now.
Address ViewAddressFor(LinkContext& ctx, Address device);

} // namespace dsp::ctl
