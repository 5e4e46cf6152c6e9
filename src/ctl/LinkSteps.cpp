#include "ctl/CtlCommands.h"
#include "link/LinkMachine.h"
#include "link/SequenceBudget.h"

namespace dsp::ctl {

namespace {

// Where a wait stopped: the request of a running sequence, else the wait itself.
std::string StalledAt(const LinkContext& c, const char* what) {
    const LinkTimers& t = c.Vars.Timers;
    if (!t.Timer2 && !t.Timer3)
        return what;
    return StepWhere(c.Vars, c.Ports.Transport == TransportKind::UsbHid, false);
}

} // namespace

bool Await(Session& s, const std::function<bool()>& done, const char* what, Output& o) {
    const RunResult r = s.RunUntil(done);
    s.Events().Ended = r;
    const LinkFailure& reason = s.Ctx().Vars.Failure;
    switch (r) {
    case RunResult::Done:
        return true;
    case RunResult::Failed:
        if (reason.English.rfind("no progress", 0) == 0)
            o.err << "dspctl: " << reason.English << " during " << what << " (Off Line!)\n";
        else
            o.err << "dspctl: the link to " << s.Where() << " failed during " << what << ": "
                  << (reason.Empty() ? "the device did not answer" : reason.English)
                  << " (Off Line!)\n";
        break;
    case RunResult::Lost:
        o.err << "dspctl: the link to " << s.Where() << " was lost during " << what
              << (reason.Empty() ? "" : ": " + reason.English) << " (Off Line!)\n";
        break;
    case RunResult::Stalled:
        o.err << "dspctl: no progress for " << s.StallSeconds() << " s at "
              << StalledAt(s.Ctx(), what) << ": the device at " << s.Where()
              << " stopped answering during " << what << "\n";
        // The core waits for ever in a few places; stop it as the unlink button does.
        s.Call([](LinkContext& c) { LinkBtnClick(c, false); });
        s.Settle();
        break;
    }
    return false;
}

bool LinkUp(Session& s, Output& o) {
    s.StartLink();
    return Await(
        s, [&s] { return LinkIdle(s.Ctx().Vars); }, "the link-up", o);
}

void Goodbye(Session& s) {
    if (s.Ctx().Vars.LinkState != 2)
        return;
    s.Call([](LinkContext& c) { LinkBtnClick(c, false); });
    s.Settle();
}

} // namespace dsp::ctl
