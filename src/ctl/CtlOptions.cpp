#include "ctl/CtlOptions.h"

#include <QLocale>
#include <charconv>
#include <cstdio>
#include <ostream>

#include "DspVersion.h"
#include "ctl/DeviceOptions.h"
#include "link/LinkVars.h"
#include "link/io/TcpTransport.h"

namespace dsp::ctl {

namespace {

// A whole number, decimal or 0x hexadecimal, with an optional minus sign.
std::optional<long long> ParseInteger(std::string_view s) {
    bool negative = false;
    if (!s.empty() && s.front() == '-') {
        negative = true;
        s.remove_prefix(1);
    }
    int base = 10;
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        base = 16;
        s.remove_prefix(2);
    }
    if (s.empty() || s.size() > 12)
        return std::nullopt;
    long long v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, base);
    if (ec != std::errc() || end != s.data() + s.size())
        return std::nullopt;
    return negative ? -v : v;
}

// The usage line of a command and how many arguments it takes (from min to max).
const char* CommandArity(Command c, size_t& min, size_t& max) {
    min = max = 0;
    switch (c) {
    case Command::Backup:
        min = max = 1;
        return "backup FILE";
    case Command::Restore:
        min = max = 1;
        return "restore FILE";
    case Command::Modes:
        return "modes";
    case Command::Recall:
        min = max = 1;
        return "recall N [--bank 2]";
    case Command::Get:
        min = max = 1;
        return "get ADDR";
    case Command::Set:
        min = max = 2;
        return "set ADDR VALUE";
    case Command::Params:
        return "params";
    case Command::Diff:
        min = 1;
        max = 2;
        return "diff A [B]";
    case Command::Export:
        max = 1;
        return "export [FILE] --json";
    case Command::ImportJson:
        min = max = 2;
        return "import-json FILE.json OUT";
    case Command::Devices:
        max = 2;
        return "devices [add NAME (--host ADDR [--port N] | --serial PATH) | remove NAME]";
    }
    return "";
}

std::optional<Command> CommandOf(const std::string& name) {
    static const std::pair<const char*, Command> kCommands[] = {
        {"backup", Command::Backup},  {"restore", Command::Restore},
        {"modes", Command::Modes},    {"recall", Command::Recall},
        {"get", Command::Get},        {"set", Command::Set},
        {"params", Command::Params},  {"diff", Command::Diff},
        {"export", Command::Export},  {"import-json", Command::ImportJson},
        {"devices", Command::Devices}};
    for (const auto& [text, cmd] : kCommands) {
        if (name == text)
            return cmd;
    }
    return std::nullopt;
}

// The language --lang names anywhere on the line, else `fallback`.
bool HelpInChinese(const std::vector<std::string>& args, bool fallback) {
    for (size_t i = 0; i < args.size(); ++i) {
        std::string value;
        if (args[i] == "--lang" && i + 1 < args.size())
            value = args[i + 1];
        else if (args[i].rfind("--lang=", 0) == 0)
            value = args[i].substr(7);
        if (value == "zh" || value == "en")
            return value == "zh";
    }
    return fallback;
}

} // namespace

bool CtlOptionTakesValue(const std::string& option) {
    return option == "host" || option == "port" || option == "serial" || option == "variant" ||
           option == "bank" || option == "device" || option == "devices" || option == "lang" ||
           option == "answer-gap-ms";
}

bool CommandWordIs(const std::vector<std::string>& args, std::string_view command,
                   bool (*commandTakesValue)(const std::string& option)) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a.size() < 2 || a[0] != '-' || (a[1] >= '0' && a[1] <= '9'))
            return a == command;
        const std::string name = a.rfind("--", 0) == 0 ? a.substr(2) : std::string();
        if (name.find('=') == std::string::npos &&
            (CtlOptionTakesValue(name) || commandTakesValue(name)))
            ++i;
    }
    return false;
}

std::optional<Address> ParseAddressArg(const std::string& text) {
    std::optional<long long> address;
    if (const size_t colon = text.find(':'); colon != std::string::npos) {
        const auto section = ParseInteger(std::string_view(text).substr(0, colon));
        const auto slot = ParseInteger(std::string_view(text).substr(colon + 1));
        if (!section || !slot || *section < 0 || *slot < 0 || *section >= kSectionCount ||
            *slot >= kSlotCount)
            return std::nullopt;
        address = MakeAddress(int(*section), int(*slot));
    } else {
        address = ParseInteger(text);
    }
    if (!address || *address < 0 || *address > 0xFFFF || !IsValidAddress(Address(*address)))
        return std::nullopt;
    return Address(*address);
}

std::string AddressText(Address a) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "0x%04X (%d:%d)", unsigned(a), SectionOf(a), SlotOf(a));
    return buf;
}

std::optional<CtlOptions> ParseCtlArguments(const std::vector<std::string>& args,
                                            std::string& error) {
    CtlOptions o;
    o.Chinese = QLocale::system().language() == QLocale::Chinese;
    std::string multiNames;
    bool allGiven = false;
    std::vector<std::string> positional;
    bool hostGiven = false;
    bool portGiven = false;
    bool bankGiven = false;
    bool serialGiven = false;
    bool usbGiven = false;
    bool optionsEnd = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // "-5" is a value (set ADDR -5), not an option.
        const bool option =
            !optionsEnd && a.size() > 1 && a[0] == '-' && !(a[1] >= '0' && a[1] <= '9');
        if (!option) {
            positional.push_back(a);
            continue;
        }
        if (a == "--") {
            optionsEnd = true;
            continue;
        }
        if (a == "-h" || a == "--help") {
            o.Help = true;
            o.Chinese = HelpInChinese(args, o.Chinese);
            return o;
        }
        if (a == "--version") {
            o.Version = true;
            return o;
        }
        if (a.rfind("--", 0) != 0) {
            error = "unknown option " + a;
            return std::nullopt;
        }
        std::string name = a.substr(2);
        std::string value;
        bool hasValue = false;
        if (const size_t eq = name.find('='); eq != std::string::npos) {
            value = name.substr(eq + 1);
            name.resize(eq);
            hasValue = true;
        }
        if (CtlOptionTakesValue(name) && !hasValue) {
            if (i + 1 >= args.size()) {
                error = "--" + name + " needs a value";
                return std::nullopt;
            }
            value = args[++i];
        } else if (!CtlOptionTakesValue(name) && hasValue) {
            error = "--" + name + " takes no value";
            return std::nullopt;
        }

        if (name == "host") {
            if (value.empty()) {
                error = "--host needs an address";
                return std::nullopt;
            }
            o.Target.Host = QString::fromStdString(value);
            hostGiven = true;
        } else if (name == "port") {
            if (TcpTransport::ParsePort(QString::fromStdString(value)) == 0) {
                error = "--port needs a port number (1-65535), not \"" + value + "\"";
                return std::nullopt;
            }
            o.Target.Port = QString::fromStdString(value);
            portGiven = true;
        } else if (name == "serial") {
            if (value.empty()) {
                error = "--serial needs a port";
                return std::nullopt;
            }
            o.Target.LinkKind = LinkTarget::Kind::Serial;
            o.Target.SerialPath = QString::fromStdString(value);
            serialGiven = true;
        } else if (name == "usb") {
            o.Target.LinkKind = LinkTarget::Kind::Usb;
            usbGiven = true;
        } else if (name == "classic-timing") {
            o.Target.ClassicTiming = true;
        } else if (name == "answer-gap-ms") {
            const auto ms = ParseInteger(value);
            if (!ms || *ms < 0 || *ms > 100) {
                error = "--answer-gap-ms is 0 to 100, not \"" + value + "\"";
                return std::nullopt;
            }
            o.Target.AnswerGapMs = static_cast<int>(*ms);
        } else if (name == "variant") {
            if (value == "A" || value == "a")
                o.ProgramVariant = Variant::A;
            else if (value == "B" || value == "b")
                o.ProgramVariant = Variant::B;
            else {
                error = "--variant is A or B, not \"" + value + "\"";
                return std::nullopt;
            }
            o.VariantGiven = true;
        } else if (name == "json") {
            o.Json = true;
        } else if (name == "device") {
            if (value.empty()) {
                error = "--device needs the name of a saved processor";
                return std::nullopt;
            }
            o.DeviceName = value;
        } else if (name == "devices") {
            if (value.empty()) {
                error = "--devices needs names separated by commas";
                return std::nullopt;
            }
            multiNames = value;
        } else if (name == "all") {
            allGiven = true;
        } else if (name == "lang") {
            if (value != "zh" && value != "en") {
                error = "--lang is zh or en, not \"" + value + "\"";
                return std::nullopt;
            }
            o.Chinese = value == "zh";
        } else if (name == "bank") {
            if (value != "1" && value != "2") {
                error = "--bank is 1 or 2, not \"" + value + "\"";
                return std::nullopt;
            }
            o.Bank = value == "1" ? 1 : 2;
            bankGiven = true;
        } else {
            error = "unknown option --" + name;
            return std::nullopt;
        }
    }

    if ((serialGiven && usbGiven) || ((serialGiven || usbGiven) && (hostGiven || portGiven))) {
        error = "choose one link: --host/--port (TCP), --serial PATH or --usb";
        return std::nullopt;
    }

    if (positional.empty()) {
        error = "no command given";
        return std::nullopt;
    }
    const auto cmd = CommandOf(positional[0]);
    if (!cmd) {
        error = "unknown command \"" + positional[0] + "\"";
        return std::nullopt;
    }
    o.Cmd = *cmd;
    size_t minArgs = 0, maxArgs = 0;
    const char* usage = CommandArity(o.Cmd, minArgs, maxArgs);
    if (positional.size() - 1 < minArgs || positional.size() - 1 > maxArgs) {
        error = std::string("usage: dspctl [options] ") + usage;
        return std::nullopt;
    }
    if (bankGiven && o.Cmd != Command::Recall) {
        error = "--bank belongs to recall";
        return std::nullopt;
    }
    const LinkGiven link{hostGiven, portGiven, serialGiven, usbGiven};
    if (!multiNames.empty() && allGiven) {
        error = "choose --devices NAME,NAME,... or --all";
        return std::nullopt;
    }
    if (o.Cmd == Command::Devices) {
        if (!FinishDevices(o, positional, link, allGiven || !multiNames.empty(), error))
            return std::nullopt;
        return o;
    }
    if (!ResolveDevices(o, multiNames, allGiven, link, error))
        return std::nullopt;

    switch (o.Cmd) {
    case Command::Backup:
    case Command::Restore:
        o.File = positional[1];
        if (o.File.empty()) {
            error = "no file given";
            return std::nullopt;
        }
        break;
    case Command::Modes:
    case Command::Params:
    case Command::Devices:
        break;
    case Command::Diff:
    case Command::Export:
    case Command::ImportJson:
        o.File = positional.size() > 1 ? positional[1] : std::string();
        o.File2 = positional.size() > 2 ? positional[2] : std::string();
        if ((positional.size() > 1 && o.File.empty()) ||
            (positional.size() > 2 && o.File2.empty())) {
            error = "no file given";
            return std::nullopt;
        }
        if (o.Cmd == Command::Export && !o.Json) {
            error = "export writes JSON: add --json";
            return std::nullopt;
        }
        break;
    case Command::Recall: {
        const auto n = ParseInteger(positional[1]);
        if (!n || *n < 1 || *n > ModeCount) {
            error = "recall: the mode is a number from 1 to 16, not \"" + positional[1] + "\"";
            return std::nullopt;
        }
        o.ModeNumber = int(*n);
        break;
    }
    case Command::Get:
    case Command::Set: {
        const auto address = ParseAddressArg(positional[1]);
        if (!address) {
            error = "not a parameter address: \"" + positional[1] +
                    "\" (write 0x1901 or section:slot such as 25:1)";
            return std::nullopt;
        }
        o.ParamAddress = *address;
        if (o.Cmd == Command::Set) {
            const auto v = ParseInteger(positional[2]);
            if (!v || *v < -32768 || *v > 65535) {
                error = "set: the value is a whole number from -32768 to 65535, not \"" +
                        positional[2] + "\"";
                return std::nullopt;
            }
            o.Value = int32_t(*v);
        }
        break;
    }
    }
    return o;
}

std::optional<int> AnswerBeforeRunning(const CtlOptions* options, const std::string& error,
                                       std::ostream& out, std::ostream& err) {
    if (!options) {
        err << "dspctl: " << error << "\nTry 'dspctl --help'.\n";
        return kExitUsage;
    }
    if (options->Help) {
        out << (options->Chinese ? CtlHelpTextChinese() : CtlHelpText());
        return kExitDone;
    }
    if (options->Version) {
        out << "dspctl " << kDspVersion << "\n";
        return kExitDone;
    }
    return std::nullopt;
}

std::string CtlHelpText() {
    return R"(Usage: dspctl [options] COMMAND [ARGS]

Talks to the audio processor the way the tuning tool does: the same link-up, parameter
set and file format.

Commands:
  backup FILE         link up, read the whole device and write FILE: the whole-device
                      file, or the hidden-EQ file when FILE ends in .EQdt
  restore FILE        check FILE completely, link up, apply it as the tool's file load does
                      and download it into the device
  restore FILE --devices NAME,NAME,... | --all
                      the same into several saved processors side by side (or into all of
                      them); one line per processor: done, or failed and why; exit code 1
                      when any failed
  modes               list the mode names of both banks; '*' marks the current mode
  recall N [--bank 2] recall mode N (1-16) of bank 1 (or 2) and wait for the reload
  get ADDR            print one parameter; ADDR is a device address: 0x1901 or 25:1
  set ADDR VALUE      write one parameter through the write path and wait for the
                      device's acknowledgement; VALUE is a raw value the device can hold
                      (its range is checked before linking, e.g. 0-84 for 25:1)
  params              list every parameter the window edits: address, name, unit, range
  diff A [B]          compare two parameter files of one kind (.Nddt or .EQdt), or with
                      one file the file and the device (the parameters a restore would
                      change); one line per difference: name, address, A -> B
  export [FILE] --json
                      the parameter set of FILE, or of the device, as named values
  import-json DOC OUT write the parameter file OUT (.Nddt, or .EQdt) from a document of
                      export's form; every parameter the window edits must be listed,
                      within its range (slots without a control may be left out: 0)
  eq import FILTERS --channel CH [--set sing|disco] [--dry-run] [--file IN --out OUT]
                      snap the filters of a measurement program's or equalizer's text
                      onto a channel's EQ and write them to the device (or into a copy of
                      a parameter file); --dry-run only prints the bands and warnings;
                      --apply-preamp adds the file's preamp to the input gain of music,
                      mic1 or mic2
  eq export --channel CH [--set sing|disco] [--file IN] [--format config|filter-settings]
                      print a channel's EQ as filter text, from the device or a file
                      (channels: music, mic1, mic2, echo, reverb, out1-out8; variant A
                      also main, mainr, sub, center, sur, surr, rec, recr)
  devices             list the saved processors (the list the window's Network box shows)
  devices add NAME (--host ADDR [--port N] | --serial PATH)
                      save a processor under NAME (unique; no commas); nothing is contacted
  devices remove NAME remove the saved processor NAME
  report FILE.Nddt|--device [NAME] --out REPORT.pdf [--png DIR] [--paper a4|letter]
                      [--lang zh|en] [--date YYYY-MM-DD]
                      the settings report of a parameter file or of the device: title
                      block, system page, each channel's EQ curve, bands and values;
                      --png also writes one picture of each channel's curve into DIR

Options:
  --host ADDR     TCP address of the device (default 127.0.0.1)
  --port N        TCP port (default 8899)
  --serial PATH   use this serial port instead of TCP
  --usb           use the USB HID device instead of TCP
  --device NAME   use the link of the saved processor NAME (see devices)
  --variant A|B   the program variant to behave as (default A; B as dsptuner8)
  --classic-timing  load at the specified pace (one request per step tick) instead of
                  as fast as the device answers
  --answer-gap-ms N  pause N ms (0-100, default 2) after each answer before the next
                  request of a fast load, for devices slow to turn the line around
  --json          machine-readable output for modes, get, params, diff, eq import and
                  devices
  --lang zh|en    language of this help, of the processors list and of restore
                  --devices' lines (default: the system's)
  -h, --help      this text
  --version       the version

Only the link given is tried. Progress goes to stderr. The saved processors live in the
user's settings file, which the tuning window shares.

A backup is written beside FILE first (FILE.part) and then renamed over it, so FILE is
either the old file or the whole new one; a symbolic link is written through to its target.

Exit codes: 0 done (diff: no difference), 1 the device or the link failed (the reason
on stderr), 2 a usage error, a bad file, or a file that cannot be read or written (the
reason on stderr, e.g. "No space left on device"; no link is opened when it is known
beforehand), 3 diff: the two sets differ.
)";
}

} // namespace dsp::ctl
