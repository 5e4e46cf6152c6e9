#pragma once

#include <cstdint>

#include "link/LinkContext.h"

namespace dsp {

// The online phase's 20 ms ticks without waking for each of them. The ticks keep their grid
// (one period after the phase was switched on, then every 20 ms); a tick that would only count
// IdleTicks is not run but counted when time has passed it, so the io layer wakes only for the
// ticks that act: a follow-up, a queued write, the keep-alive poll. What goes out, in which
// order and on which tick, is what the free-running timer does.
class HoldSchedule {
public:
    static constexpr int kTickMs = LinkTimers::kHoldInterval;

    // Follows LinkTimers::HoldTimer: switched on, the first tick is one period after nowMs.
    void Follow(const LinkVars& v, int64_t nowMs);
    // Brings the ticks up to nowMs: every tick due by then is run (HoldTimerTick) when it acts
    // and counted otherwise. With runActing false it stops before a tick that would act (for
    // callers inside another core routine), leaving that tick to the wake-up.
    void CatchUp(LinkContext& ctx, int64_t nowMs, bool runActing = true);
    // When the next tick that acts is due, as things stand; -1 when none will act.
    int64_t NextActionMs(const LinkVars& v) const;

    bool Running() const { return on_; }
    int64_t NextTickMs() const { return nextTickMs_; }

private:
    bool on_ = false;
    int64_t nextTickMs_ = 0;
};

} // namespace dsp
