#include "ctl/CtlRun.h"

#include "ctl/EqCommands.h"

namespace dsp::ctl {

int RunCtl(const std::vector<std::string>& args, const SessionFactory& makeSession,
           std::ostream& out, std::ostream& err) {
    if (IsEqCommand(args))
        return RunEq(args, makeSession, out, err);
    std::string error;
    const auto options = ParseCtlArguments(args, error);
    if (!options) {
        err << "dspctl: " << error << "\nTry 'dspctl --help'.\n";
        return kExitUsage;
    }
    if (options->Help) {
        out << CtlHelpText();
        return kExitDone;
    }
    Output o{out, err, options->Json};

    RestoreFile restore;
    switch (options->Cmd) {
    case Command::Backup:
        if (const int rc = CheckBackupTarget(options->File, o))
            return rc;
        break;
    case Command::Restore:
        if (const int rc = CheckRestoreFile(options->File, options->ProgramVariant, restore, o))
            return rc;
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
    }
    return kExitUsage;
}

} // namespace dsp::ctl
