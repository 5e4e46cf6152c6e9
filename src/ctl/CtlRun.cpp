#include "ctl/CtlRun.h"

#include <QSettings>

#include "ctl/DeviceCommands.h"
#include "ctl/EqCommands.h"
#include "devices/store/DeviceStore.h"

namespace dsp::ctl {

namespace {

// One session per saved processor, each with that processor's link. Their progress is not
// shown: the restores run side by side and end with one line each.
DeviceSessionFactory DeviceSessions(const CtlOptions& options, const SessionFactory& makeSession) {
    return [options, makeSession](const SavedDevice& device) {
        CtlOptions one = options;
        one.Devices.clear();
        one.Target = WithTimingOf(TargetOf(device), options.Target);
        const std::shared_ptr<Session> session = makeSession(one);
        session->Events().OnProgress = nullptr;
        session->Events().OnProgressEnd = nullptr;
        return session;
    };
}

} // namespace

int RunCtl(const std::vector<std::string>& args, const SessionFactory& makeSession,
           std::ostream& out, std::ostream& err) {
    if (IsEqCommand(args))
        return RunEq(args, makeSession, out, err);
    std::string error;
    const auto options = ParseCtlArguments(args, error);
    if (const auto answered = AnswerBeforeRunning(options ? &*options : nullptr, error, out, err))
        return *answered;
    Output o{out, err, options->Json};
    if (options->Cmd == Command::Devices)
        return Devices(*options, *OpenDeviceSettings(), o);

    // Commands that need no device, and the files of those that do, before any link.
    const Variant variant = options->ProgramVariant;
    ReadFile fileA, fileB;
    switch (options->Cmd) {
    case Command::Params:
        return Params(variant, o);
    case Command::ImportJson:
        return ImportJsonFile(options->File, options->File2, variant, options->VariantGiven, o);
    case Command::Diff:
        if (const int rc = ReadCheckedFile(options->File, variant, fileA, o))
            return rc;
        if (options->File2.empty())
            break;
        if (const int rc = ReadCheckedFile(options->File2, variant, fileB, o))
            return rc;
        return DiffFiles(variant, fileA, fileB, o);
    case Command::Export:
        if (options->File.empty())
            break;
        if (const int rc = ReadCheckedFile(options->File, variant, fileA, o))
            return rc;
        return ExportFile(variant, fileA, o);
    default:
        break;
    }

    RestoreFile restore;
    switch (options->Cmd) {
    case Command::Backup:
        if (const int rc = CheckBackupTarget(options->File, o))
            return rc;
        break;
    case Command::Restore:
        if (const int rc = CheckRestoreFile(options->File, options->ProgramVariant, restore, o))
            return rc;
        if (!options->Devices.empty())
            return RestoreMany(*options, restore, DeviceSessions(*options, makeSession), o);
        break;
    case Command::Set:
        if (const int rc =
                CheckSetValue(options->ParamAddress, options->Value, options->ProgramVariant, o))
            return rc;
        break;
    default:
        break;
    }

    const std::shared_ptr<Session> session = makeSession(*options);
    Session& s = *session;
    switch (options->Cmd) {
    case Command::Backup:
        return Backup(s, options->File, o);
    case Command::Restore:
        return Restore(s, restore, o);
    case Command::Modes:
        return Modes(s, o);
    case Command::Recall:
        return Recall(s, options->ModeNumber, options->Bank, o);
    case Command::Get:
        return Get(s, options->ParamAddress, o);
    case Command::Set:
        return Set(s, options->ParamAddress, options->Value, o);
    case Command::Diff:
        return DiffDevice(s, fileA, o);
    case Command::Export:
        return ExportDevice(s, o);
    case Command::Params:
    case Command::ImportJson:
    case Command::Devices:
        break;
    }
    return kExitUsage;
}

} // namespace dsp::ctl
