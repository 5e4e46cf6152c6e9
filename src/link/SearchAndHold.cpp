#include <algorithm>

#include "link/Frames.h"
#include "link/LinkMachine.h"
#include "link/LinkTimerControl.h"
#include "link/WritePath.h"

namespace dsp {

namespace {

constexpr int kHidHellos = 10; // a present USB device gets 9 hellos
constexpr int kTcpTicks = 3;   // two connects, three hellos, then the link fails
constexpr int kIdleLimit = 50; // one idle second of 20 ms ticks
constexpr int kPendingMisses = 50;
constexpr int kPollMisses = 4;

void SearchHid(LinkContext& ctx) {
    LinkVars& v = ctx.Vars;
    ++v.SearchTicks;
    if (v.HidPresent && v.SearchTicks < kHidHellos) {
        PCtoMCUAckSign(ctx, kHello);
        ctx.Observer.SetComLabel("  USB");
        return;
    }
    ctx.Ports.Transport = TransportKind::Serial;
    v.SearchTicks = 0;
}

void StartTcp(LinkContext& ctx) {
    ctx.Observer.SetComLabel("Network");
    ctx.Endpoints.TcpConnect();
}

void SearchSerial(LinkContext& ctx) {
    LinkVars& v = ctx.Vars;
    LinkEndpoints& ports = ctx.Endpoints;
    if (v.SearchTicks <= v.LastComIndex + 1 && ports.ComSelection() >= 0) {
        ports.SelectComPort(v.SearchTicks);
        ctx.Observer.SetComLabel(ports.SelectedComPortName());
        v.LastComIndex = ports.ComSelection();
        const bool opened = ports.OpenSelectedComPort();
        if (opened)
            PCtoMCUAckSign(ctx, kHello);
        ++v.SearchTicks;
        // Without the specified timing a port that cannot be opened has failed already: the
        // next candidate is tried now rather than on the next tick.
        if (!opened && FastSearch(v))
            SearchSerial(ctx);
        return;
    }
    v.SearchTicks = 0;
    ctx.Ports.Transport = TransportKind::Tcp;
    StartTcp(ctx);
    PCtoMCUAckSign(ctx, kHello);
}

void SearchTcp(LinkContext& ctx) {
    LinkVars& v = ctx.Vars;
    if (v.SearchTicks == 0)
        StartTcp(ctx);
    ++v.SearchTicks;
    if (v.SearchTicks < kTcpTicks) {
        PCtoMCUAckSign(ctx, kHello);
        return;
    }
    v.SearchTicks = 0;
    if (v.TcpTriedFirst) {
        SearchPastTcp(ctx);
        return;
    }
    DisCheckWindow(ctx, ModeLinkFailed);
    ctx.Endpoints.TcpClose();
}

// The AckSeen step of the search: the handshake value, then the link start. Timer2's interval
// becomes 160 ms on TCP and 50 ms otherwise.
void SendHandshake(LinkContext& ctx) {
    SendData(ctx.Ports, WRWrite, kAddrHandshake, ctx.ProgramVariant == Variant::A ? 1 : 0);
}

void HandshakeStep(LinkContext& ctx) {
    LinkVars& v = ctx.Vars;
    if (!v.HandshakeSent) {
        v.HandshakeSent = true;
        v.HandshakeAcked = false;
        v.HandshakeRepeated = false;
        SendHandshake(ctx);
    } else if (FastSearch(v) && !v.HandshakeAcked && !v.HandshakeRepeated) {
        // A fast search sent the handshake value right after the hello's answer and no answer
        // came by the tick: a device that needs a pause between requests ignored it. It goes
        // once more, and this device gets the specified pacing from now on.
        v.HandshakeRepeated = true;
        ctx.Observer.PacingFellBack();
        SendHandshake(ctx);
    } else {
        DisCheckWindow(ctx, ModeLinkStart);
    }
    const int interval = ctx.Ports.Transport == TransportKind::Tcp ? 160 : 50;
    ChangeTimers(ctx, [&](LinkTimers& t) { t.Timer2Interval = interval; });
}

} // namespace

bool FastSearch(const LinkVars& v) {
    return v.Timers.Timer1Interval < LinkTimers::kTimer1Interval;
}

void StartSearch(LinkContext& ctx, bool namedFirst) {
    LinkVars& v = ctx.Vars;
    v.TcpTriedFirst = false;
    if (v.HidPresent) {
        ctx.Ports.Transport = TransportKind::UsbHid;
    } else if (ctx.Endpoints.ComSelection() < 0) {
        ctx.Ports.Transport = TransportKind::Tcp;
    } else {
        ctx.Endpoints.SelectComPort(v.SearchTicks);
        ctx.Ports.Transport = TransportKind::Serial;
    }
    if (!namedFirst || !FastSearch(v) || v.HidPresent)
        return;
    // A link named by the user goes first (an attached USB device keeps its place); the others
    // follow in their order.
    const int preferred = ctx.Endpoints.PreferredTransport();
    if (preferred == static_cast<int>(TransportKind::Serial) && ctx.Endpoints.ComSelection() >= 0) {
        ctx.Endpoints.SelectComPort(v.SearchTicks);
        ctx.Ports.Transport = TransportKind::Serial;
    } else if (preferred == static_cast<int>(TransportKind::Tcp) &&
               ctx.Ports.Transport != TransportKind::Tcp) {
        ctx.Ports.Transport = TransportKind::Tcp;
        v.TcpTriedFirst = true;
    }
}

void SearchPastTcp(LinkContext& ctx) {
    LinkVars& v = ctx.Vars;
    ctx.Endpoints.TcpClose();
    v.SearchTicks = 0;
    StartSearch(ctx, false); // TCP comes again last
    Timer1Tick(ctx);
}

void SearchAnswered(LinkContext& ctx) {
    LinkVars& v = ctx.Vars;
    if (!v.Timers.Timer1 || !v.AckSeen || !FastSearch(v))
        return;
    ctx.Observer.ShowStatusDialog(StepProgress(v));
    if (v.HandshakeSent)
        v.HandshakeAcked = true;
    // A device that needed the handshake value twice gets the load on the next tick; one known
    // to need the specified pacing gets the handshake and the load on the ticks too.
    if (v.HandshakeRepeated || !ctx.Endpoints.AnswerPacingAllowed())
        return;
    HandshakeStep(ctx);
}

void Timer1Tick(LinkContext& ctx) {
    LinkVars& v = ctx.Vars;
    ctx.Observer.ShowStatusDialog(StepProgress(v));
    if (v.AckSeen) {
        HandshakeStep(ctx);
        return;
    }
    switch (ctx.Ports.Transport) {
    case TransportKind::UsbHid:
        SearchHid(ctx);
        break;
    case TransportKind::Serial:
        SearchSerial(ctx);
        break;
    case TransportKind::Tcp:
        SearchTcp(ctx);
        break;
    }
}

namespace {

// A command's follow-up runs once the device has answered it. Whether it ran.
bool RunFollowUp(LinkContext& ctx) {
    LinkVars& v = ctx.Vars;
    if (!v.LineFree || v.PendingAction == 0)
        return false;
    const int action = v.PendingAction;
    v.PendingAction = 0;
    DisCheckWindow(ctx, action);
    v.MissCount = 0;
    v.IdleTicks = 0;
    return true;
}

} // namespace

int HoldTicksToNextAction(const LinkVars& v) {
    if (!v.Timers.HoldTimer)
        return 0;
    if (v.LineFree && (v.PendingAction != 0 || !v.Queue.Empty()))
        return 1;
    if (v.LinkState == 2 || v.PendingAction != 0)
        return std::max(1, kIdleLimit - v.IdleTicks);
    return 0;
}

void HoldAnswered(LinkContext& ctx) {
    RunFollowUp(ctx);
    SendNextQueued(ctx);
}

void HoldTimerTick(LinkContext& ctx) {
    LinkVars& v = ctx.Vars;
    v.IdleTicks = std::min(v.IdleTicks + 1, kIdleLimit);

    if (!RunFollowUp(ctx) && v.PendingAction != 0 && v.IdleTicks == kIdleLimit) {
        v.IdleTicks = 0;
        if (++v.MissCount > kPendingMisses) {
            v.MissCount = 0;
            ChangeTimers(ctx, [](LinkTimers& t) { t.HoldTimer = false; });
            DisCheckWindow(ctx, ModeLinkLost);
        }
    }

    SendNextQueued(ctx);

    // Keep-alive: poll once per idle second; without answers ask again after 2 and 4
    // seconds and declare the link lost after 5. What is asked again is what went
    // unanswered: an unanswered parameter write is sent again (the device takes the same
    // value twice without harm), so one lost answer neither loses the write nor stalls the
    // writes queued behind it until the link is given up.
    if (v.LinkState == 2 && v.IdleTicks == kIdleLimit) {
        v.IdleTicks = 0;
        ++v.MissCount;
        if (v.LineFree) {
            v.LineFree = false;
            v.MissCount = 0;
            PCtoMCUAckSign(ctx, kStatusPoll);
        } else if (v.MissCount % 2 == 0) {
            // A write sent right after the previous answer went unanswered: this device may
            // need the specified pace between writes.
            if (v.WriteUnconfirmed) {
                FallBackToClassic(ctx);
                ResendLastWrite(ctx);
            } else {
                PCtoMCUAckSign(ctx, kStatusPoll);
            }
        }
        if (v.MissCount > kPollMisses) {
            v.MissCount = 0;
            ChangeTimers(ctx, [](LinkTimers& t) { t.HoldTimer = false; });
            DisCheckWindow(ctx, ModeLinkLost);
        }
    }
}

} // namespace dsp
