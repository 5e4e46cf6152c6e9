#include "ctl/EqCommands.h"

#include "ctl/CtlCommands.h"
#include "ctl/CtlOptions.h"
#include "filters/FilterText.h"
#include "link/WritePath.h"
#include "presets/FileAccess.h"
#include "presets/Utf8Path.h"

namespace dsp::ctl {

namespace {

// Filter text is a few kilobytes; anything far larger is no filter file.
constexpr std::size_t kMaxFilterFileBytes = std::size_t(1) << 20;

enum class EqAction { Import, Export };

struct EqArgs {
    EqAction action = EqAction::Import;
    std::string filters; // import: the filter text file
    std::string channel;
    std::string set; // "", "sing" or "disco"
    bool dryRun = false;
    bool applyPreamp = false;
    std::string inFile, outFile;
    FilterTextFormat format = FilterTextFormat::EqualizerConfig;
    bool formatGiven = false;
};

bool IsEqOption(const std::string& name) {
    return name == "channel" || name == "set" || name == "file" || name == "out" ||
           name == "format";
}

// Splits the eq command's own options and words from the link options, which the common
// parser checks.
bool SplitArguments(const std::vector<std::string>& args, EqArgs& eq,
                    std::vector<std::string>& linkArgs, std::vector<std::string>& words,
                    std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a.size() < 2 || a[0] != '-' || (a[1] >= '0' && a[1] <= '9')) {
            words.push_back(a);
            continue;
        }
        std::string name = a.rfind("--", 0) == 0 ? a.substr(2) : std::string();
        std::string value;
        const size_t eqSign = name.find('=');
        const bool inlineValue = eqSign != std::string::npos;
        if (inlineValue) {
            value = name.substr(eqSign + 1);
            name.resize(eqSign);
        }
        if (name == "dry-run" && !inlineValue) {
            eq.dryRun = true;
            continue;
        }
        if (name == "apply-preamp" && !inlineValue) {
            eq.applyPreamp = true;
            continue;
        }
        if (IsEqOption(name)) {
            if (!inlineValue) {
                if (i + 1 >= args.size()) {
                    error = "--" + name + " needs a value";
                    return false;
                }
                value = args[++i];
            }
            if (name == "channel")
                eq.channel = value;
            else if (name == "set")
                eq.set = value;
            else if (name == "file")
                eq.inFile = value;
            else if (name == "out")
                eq.outFile = value;
            else {
                eq.formatGiven = true;
                if (value == "config")
                    eq.format = FilterTextFormat::EqualizerConfig;
                else if (value == "filter-settings")
                    eq.format = FilterTextFormat::FilterSettings;
                else {
                    error = "--format is config or filter-settings, not \"" + value + "\"";
                    return false;
                }
            }
            continue;
        }
        linkArgs.push_back(a);
        if (!inlineValue && CtlOptionTakesValue(name) && i + 1 < args.size())
            linkArgs.push_back(args[++i]);
    }
    return true;
}

std::optional<EqArgs> ParseEq(const std::vector<std::string>& args, CtlOptions& link,
                              std::string& error) {
    EqArgs eq;
    std::vector<std::string> linkArgs, words;
    if (!SplitArguments(args, eq, linkArgs, words, error))
        return std::nullopt;
    linkArgs.push_back("modes"); // the common parser checks the link options of any command
    const auto parsed = ParseCtlArguments(linkArgs, error);
    if (!parsed)
        return std::nullopt;
    link = *parsed;
    if (link.Help || link.Version)
        return eq;

    const bool import = words.size() >= 2 && words[1] == "import";
    const bool exportCmd = words.size() >= 2 && words[1] == "export";
    if ((!import && !exportCmd) || words.size() != (import ? 3u : 2u)) {
        error = "usage: dspctl [options] eq import FILTERS --channel CH | eq export --channel CH";
        return std::nullopt;
    }
    eq.action = import ? EqAction::Import : EqAction::Export;
    if (import)
        eq.filters = words[2];
    if (eq.channel.empty()) {
        error = "eq: --channel is needed";
        return std::nullopt;
    }
    if (!eq.set.empty() && eq.set != "sing" && eq.set != "disco") {
        error = "--set is sing or disco, not \"" + eq.set + "\"";
        return std::nullopt;
    }
    if (import && eq.outFile.empty() != eq.inFile.empty()) {
        error = "eq import: --file IN and --out OUT go together";
        return std::nullopt;
    }
    if (!import && (!eq.outFile.empty() || eq.dryRun || eq.applyPreamp)) {
        error = "eq export: --out, --dry-run and --apply-preamp belong to eq import";
        return std::nullopt;
    }
    if (import && eq.formatGiven) {
        error = "eq import: --format belongs to eq export";
        return std::nullopt;
    }
    return eq;
}

std::optional<EqChannel> ChannelOf(const EqArgs& eq, Variant variant, std::string& error) {
    const int set = eq.set == "disco" ? kSetDisco : kSetSing;
    auto ch = FindEqChannel(eq.channel, variant, set);
    if (!ch) {
        error = "unknown channel \"" + eq.channel + "\"; channels:";
        for (const std::string& n : EqChannelNames(variant))
            error += " " + n;
        return std::nullopt;
    }
    if (!eq.set.empty() && OutputOfSection(ch->section) == 0) {
        error = "--set belongs to the outputs; \"" + eq.channel + "\" has one set";
        return std::nullopt;
    }
    return ch;
}

// The filter text file, at most the limit; false with the reason on err.
bool ReadFilterFile(const std::string& path, std::string& text, Output& o) {
    if (FileError e = ReadFileCapped(PathFromUtf8(path), kMaxFilterFileBytes, text)) {
        o.err << "dspctl: cannot read " << path << ": " << FileErrorText(e, false) << "\n";
        return false;
    }
    if (text.size() > kMaxFilterFileBytes) {
        o.err << "dspctl: cannot read " << path << ": larger than a filter file can be\n";
        return false;
    }
    return true;
}

// A whole-device parameter file as a table holding every value the file stores.
bool ReadParamFile(const std::string& path, Variant variant, ParamTable& table, Output& o) {
    if (FileKindOf(path) != ParamFileKind::WholeDevice) {
        o.err << "dspctl: " << path << ": the channels' EQ lives in a whole-device file (.Nddt)\n";
        return false;
    }
    std::string content;
    ParamFileResult result;
    std::vector<std::pair<int32_t, int32_t>> values;
    if (FileError e = ReadFileCapped(PathFromUtf8(path), kMaxParamFileBytes, content)) {
        result.status = ParamFileStatus::FileNotFound;
        result.io = std::move(e);
    } else {
        ParamTable scratch;
        result = ReadParamText(ParamFileKind::WholeDevice, content, scratch, variant, &values);
    }
    if (!result.ok()) {
        o.err << "dspctl: " << ParamFileReport(result, false, path) << "\n";
        return false;
    }
    table.Clear();
    for (const auto& [address, value] : values)
        if (IsValidAddress(address))
            table[address] = value;
    return true;
}

void PrintPlan(const ImportPlan& plan, const FilterFile& file, Variant variant,
               const std::optional<PreampLevel>& preamp, bool written, Output& o) {
    if (o.json)
        PrintImportJson(plan, file, variant, preamp, written, o.out);
    else
        PrintImportText(plan, file, variant, preamp, o.out);
}

// The plan's writes, and with --apply-preamp the channel level with the file's preamp added
// (read from the table the writes go to).
std::vector<ParamWrite> WritesOf(const ImportPlan& plan, bool applyPreamp, const ParamTable& device,
                                 std::optional<PreampLevel>& preamp) {
    std::vector<ParamWrite> writes = plan.Writes();
    if (applyPreamp && plan.preampDb)
        preamp = PreampLevelWrite(plan.channel, device, *plan.preampDb);
    if (preamp)
        writes.push_back(preamp->write);
    return writes;
}

// Sends the writes through the write path, as the window's edits go, and waits until the
// device has acknowledged them all.
int WriteToDevice(Session& s, const ImportPlan& plan, bool applyPreamp,
                  std::optional<PreampLevel>& preamp, Output& o) {
    if (!LinkUp(s, o))
        return kExitLinkFailed;
    const std::vector<ParamWrite> writes =
        WritesOf(plan, applyPreamp, s.Ctx().Store.DeviceTable, preamp);
    for (const ParamWrite& w : writes) {
        const Address view = ViewAddressFor(s.Ctx(), w.address);
        if (view < 0) {
            o.err << "dspctl: " << AddressText(w.address)
                  << " cannot be written now: the write path maps no control onto it\n";
            Goodbye(s);
            return kExitLinkFailed;
        }
        s.Call([&](LinkContext& c) { SendDatatoMCU(c, view, w.value); });
    }
    if (!Await(
            s, [&s] { return LinkIdle(s.Ctx().Vars); }, "the EQ writes", o))
        return kExitLinkFailed;
    Goodbye(s);
    for (const ParamWrite& w : writes)
        if (s.Ctx().Store.DeviceTable[w.address] != w.value) {
            o.err << "dspctl: " << AddressText(w.address) << " did not take the value " << w.value
                  << "\n";
            return kExitLinkFailed;
        }
    return kExitDone;
}

int Import(const EqArgs& eq, const CtlOptions& link, const SessionFactory& makeSession, Output& o) {
    std::string error;
    const auto channel = ChannelOf(eq, link.ProgramVariant, error);
    if (!channel) {
        o.err << "dspctl: " << error << "\n";
        return kExitUsage;
    }
    std::string text;
    if (!ReadFilterFile(eq.filters, text, o))
        return kExitFile;
    const FilterFile file = ReadFilterText(text);
    const ImportPlan plan = PlanImport(file, *channel);
    if (!plan.Importable()) {
        o.err << "dspctl: " << eq.filters << ": nothing written\n";
        for (const ImportMessage& m : plan.messages)
            o.err << ImportMessageText(m, false) << "\n";
        return kExitUsage;
    }
    if (eq.applyPreamp && !ChannelHasDbLevel(*channel)) {
        o.err << "dspctl: --apply-preamp: the level of " << eq.channel
              << " is not in dB (only music, mic1 and mic2 take a preamp)\n";
        return kExitUsage;
    }
    std::optional<PreampLevel> preamp;
    if (eq.dryRun) {
        PrintPlan(plan, file, link.ProgramVariant, preamp, false, o);
        return kExitDone;
    }
    if (!eq.inFile.empty()) {
        ParamTable table;
        if (!ReadParamFile(eq.inFile, link.ProgramVariant, table, o))
            return kExitUsage;
        ApplyWrites(table, WritesOf(plan, eq.applyPreamp, table, preamp));
        if (const int rc =
                WriteFileWhole(eq.outFile, ParamFileText(ParamFileKind::WholeDevice, table), o))
            return rc;
        PrintPlan(plan, file, link.ProgramVariant, preamp, true, o);
        return kExitDone;
    }
    const std::shared_ptr<Session> session = makeSession(link);
    if (const int rc = WriteToDevice(*session, plan, eq.applyPreamp, preamp, o))
        return rc;
    PrintPlan(plan, file, link.ProgramVariant, preamp, true, o);
    return kExitDone;
}

int Export(const EqArgs& eq, const CtlOptions& link, const SessionFactory& makeSession, Output& o) {
    std::string error;
    const auto channel = ChannelOf(eq, link.ProgramVariant, error);
    if (!channel) {
        o.err << "dspctl: " << error << "\n";
        return kExitUsage;
    }
    ParamTable table;
    if (!eq.inFile.empty()) {
        if (!ReadParamFile(eq.inFile, link.ProgramVariant, table, o))
            return kExitUsage;
    } else {
        const std::shared_ptr<Session> session = makeSession(link);
        if (!LinkUp(*session, o))
            return kExitLinkFailed;
        Goodbye(*session);
        table = session->Ctx().Store.DeviceTable;
    }
    o.out << WriteFilterText(ReadChannelEq(table, *channel), eq.format,
                             EqChannelName(link.ProgramVariant, channel->section));
    return kExitDone;
}

} // namespace

bool IsEqCommand(const std::vector<std::string>& args) {
    return CommandWordIs(args, "eq", IsEqOption);
}

int RunEq(const std::vector<std::string>& args, const SessionFactory& makeSession,
          std::ostream& out, std::ostream& err) {
    std::string error;
    CtlOptions link;
    const auto eq = ParseEq(args, link, error);
    if (const auto answered = AnswerBeforeRunning(eq ? &link : nullptr, error, out, err))
        return *answered;
    Output o{out, err, link.Json};
    return eq->action == EqAction::Import ? Import(*eq, link, makeSession, o)
                                          : Export(*eq, link, makeSession, o);
}

} // namespace dsp::ctl
