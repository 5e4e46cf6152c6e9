#include "link/HoldSchedule.h"

#include <algorithm>

#include "link/LinkMachine.h"

namespace dsp {

namespace {

constexpr int kIdleLimit = 50; // IdleTicks stops counting at one idle second

} // namespace

void HoldSchedule::Follow(const LinkVars& v, int64_t nowMs) {
    if (v.Timers.HoldTimer && !on_) {
        on_ = true;
        nextTickMs_ = nowMs + kTickMs;
    } else if (!v.Timers.HoldTimer) {
        on_ = false;
    }
}

void HoldSchedule::CatchUp(LinkContext& ctx, int64_t nowMs, bool runActing) {
    LinkVars& v = ctx.Vars;
    Follow(v, nowMs);
    while (on_ && nextTickMs_ <= nowMs) {
        const int toAction = HoldTicksToNextAction(v);
        const int64_t due = (nowMs - nextTickMs_) / kTickMs + 1;
        const int64_t idle = toAction == 0 ? due : std::min<int64_t>(due, toAction - 1);
        if (idle > 0) {
            v.IdleTicks = int(std::min<int64_t>(v.IdleTicks + idle, kIdleLimit));
            nextTickMs_ += idle * kTickMs;
            continue;
        }
        if (!runActing)
            return;
        nextTickMs_ += kTickMs;
        HoldTimerTick(ctx);
        if (!v.Timers.HoldTimer)
            on_ = false;
    }
}

int64_t HoldSchedule::NextActionMs(const LinkVars& v) const {
    const int toAction = HoldTicksToNextAction(v);
    if (!on_ || toAction == 0)
        return -1;
    return nextTickMs_ + int64_t(toAction - 1) * kTickMs;
}

} // namespace dsp
