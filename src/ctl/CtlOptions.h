#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ctl/DriverSession.h"
#include "devices/DeviceList.h"
#include "params/ParamTable.h"
#include "params/Variant.h"

namespace dsp::ctl {

// Exit codes of dspctl.
constexpr int kExitDone = 0;
constexpr int kExitLinkFailed = 1; // the device or the link failed
constexpr int kExitUsage = 2;      // a usage error or a bad file
constexpr int kExitFile = 2;       // a file that cannot be read or written (the reason on stderr)
constexpr int kExitDiffer = 3;     // diff: the two sets differ

enum class Command {
    Backup,
    Restore,
    Modes,
    Recall,
    Get,
    Set,
    Params,
    Diff,
    Export,
    ImportJson,
    Devices
};

// What `dspctl devices` does with the processors list.
enum class DevicesAction { List, Add, Remove };

// A parsed and checked command line.
struct CtlOptions {
    LinkTarget Target;
    Variant ProgramVariant = Variant::A;
    bool VariantGiven = false; // --variant was on the command line
    bool Json = false;
    bool Help = false;
    bool Version = false;
    // The language of the processors list's and the multi-restore's texts: --lang zh|en,
    // else the system's.
    bool Chinese = false;
    // --device NAME: the saved processor whose link is in Target.
    std::string DeviceName;
    // restore --devices NAME,NAME,... or --all: the saved processors to restore side by side
    // (empty: the one link of Target).
    std::vector<SavedDevice> Devices;
    // devices: what to do, the entry's name, and for add the entry itself (its link from
    // --host/--port or --serial).
    DevicesAction DevicesDo = DevicesAction::List;
    SavedDevice Entry;
    Command Cmd = Command::Modes;
    std::string File;         // backup, restore; diff A, export, import-json's document
    std::string File2;        // diff B, import-json's parameter file
    int ModeNumber = 0;       // recall: 1-16 as the window shows it
    int Bank = 1;             // recall: 1 or 2
    Address ParamAddress = 0; // get, set
    int32_t Value = 0;        // set
};

// Parses dspctl's arguments (without the program name). On a usage error returns nothing and
// sets error. "--help" or "--version" anywhere gives Help or Version set and nothing else
// checked. --device, --devices and --all are looked up in the processors list of the user's
// settings file.
std::optional<CtlOptions> ParseCtlArguments(const std::vector<std::string>& args,
                                            std::string& error);

// The link of a saved processor, as dspctl's options would give it.
LinkTarget TargetOf(const SavedDevice& device);

// Whether a link option ("host", "port", ...) takes a value.
bool CtlOptionTakesValue(const std::string& option);
// Whether the command word of args (the first word that is neither an option nor an option's
// value; a negative number is a word) is `command`. commandTakesValue names the command's own
// options that take a value, beside the link options.
bool CommandWordIs(const std::vector<std::string>& args, std::string_view command,
                   bool (*commandTakesValue)(const std::string& option));

// What dspctl answers before a command runs: a usage error with the hint to --help (options
// is null when the arguments did not parse; error says why), the help text in the language
// asked for, or the version. Returns the exit status when that is all there is to do.
std::optional<int> AnswerBeforeRunning(const CtlOptions* options, const std::string& error,
                                       std::ostream& out, std::ostream& err);

// The text of dspctl --help, in English or in Chinese.
std::string CtlHelpText();
std::string CtlHelpTextChinese();

// A device address written as 0x1901, 6401 or section:slot (25:1); nothing when it is not a
// valid address of the parameter table.
std::optional<Address> ParseAddressArg(const std::string& text);
// "0x1901 (25:1)".
std::string AddressText(Address address);

} // namespace dsp::ctl
