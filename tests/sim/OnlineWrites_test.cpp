// The online phase on a simulated clock, against the in-process device: edits, a burst of
// queued writes, a recall with its reload and idle seconds with their keep-alive polls.
//  - Woken only for the ticks that have work (HoldSchedule), the frames that go out and the
//    millisecond each leaves are those of the free-running 20 ms timer, while the program
//    wakes a few times a second instead of fifty.
//  - Answer-paced (fast link), the writes and requests are the same frames in the same order,
//    and the burst is through sooner.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <span>
#include <utility>
#include <vector>

#include "link/FrameParser.h"
#include "link/Frames.h"
#include "link/HoldSchedule.h"
#include "link/LinkMachine.h"
#include "link/WritePath.h"
#include "params/SectionMap.h"
#include "params/SlotLayout.h"
#include "sim/device/FakeDeviceTransport.h"

using namespace dsp;
using namespace dsp::sim;

namespace {

using Frame = std::vector<uint8_t>;

enum class Drive { FreeTicks, Scheduled };

// The write path's hook: counts the idle ticks that passed before an edit.
class ClockEndpoints : public LinkEndpoints {
public:
    void HoldTicksUpToNow() override {
        if (upToNow)
            upToNow();
    }
    std::function<void()> upToNow;
};

// The link online on TCP with the device answering `ackMs` after each frame; every timer
// runs on a simulated millisecond clock as the link driver runs them. Each millisecond: the
// timers due, then the answers due (the same order for both drives).
struct OnlineRig {
    OnlineRig(Drive drive, bool paced, int ackMs)
        : model(Variant::A), device(model, TransportKind::Tcp, FaultConfig{.delayMs = ackMs}),
          ctx{store, page, vars, ports, Variant::A, NoLinkObserver(), NoViewHooks(), endpoints},
          drive(drive) {
        store.ResetDeviceTable();
        ports.For(TransportKind::Tcp) = &device;
        ports.Transport = TransportKind::Tcp;
        device.SetReceiver([this](std::span<const uint8_t> b) {
            BeforeCore();
            ClientSocket1Read(ctx, b);
        });
        endpoints.upToNow = [this] { BeforeCore(); };
        vars.LineFree = true;
        vars.AnswerPaced = paced;
        DisCheckWindow(ctx, ModeOnline);
        Sync();
    }

    void BeforeCore() {
        if (drive == Drive::Scheduled)
            hold.CatchUp(ctx, nowMs, false);
    }

    // Timers follow LinkVars::Timers; new frames get their time.
    void Sync() {
        const LinkTimers& t = vars.Timers;
        Follow(step, t.Timer2, t.Timer2Interval);
        Follow(freeHold, drive == Drive::FreeTicks && t.HoldTimer, LinkTimers::kHoldInterval);
        if (drive == Drive::Scheduled)
            hold.Follow(vars, nowMs);
        if (t.PacedStep && pacedDue < 0)
            pacedDue = nowMs + t.PacedGapMs;
        else if (!t.PacedStep)
            pacedDue = -1;
        const auto& sent = device.Sent();
        for (size_t i = frames.size(); i < sent.size(); ++i)
            frames.emplace_back(nowMs, sent[i]);
    }

    void Millisecond() {
        ++nowMs;
        if (step.on && step.due == nowMs) {
            step.due += step.interval;
            Wake([&] { Timer2Tick(ctx); });
        }
        if (freeHold.on && freeHold.due == nowMs) {
            freeHold.due += freeHold.interval;
            Wake([&] { HoldTimerTick(ctx); });
        }
        if (drive == Drive::Scheduled && hold.NextActionMs(vars) == nowMs)
            Wake([&] { hold.CatchUp(ctx, nowMs); });
        if (pacedDue == nowMs) {
            pacedDue = -1;
            Wake([&] { PacedStepTick(ctx); });
        }
        device.Advance(1);
        Sync();
    }
    void RunTo(int64_t ms) {
        while (nowMs < ms)
            Millisecond();
    }
    void Edit(Address view, int32_t value) {
        BeforeCore();
        SendDatatoMCU(ctx, view, value);
        Sync();
    }

    struct SimTimer {
        bool on = false;
        int interval = 0;
        int64_t due = 0;
    };
    void Follow(SimTimer& s, bool on, int interval) {
        if (on && (!s.on || s.interval != interval))
            s.due = nowMs + interval;
        s.on = on;
        s.interval = interval;
    }
    template <class F> void Wake(F&& run) {
        ++wakeups;
        run();
        Sync();
    }

    DeviceModel model;
    FakeDeviceTransport device;
    ClockEndpoints endpoints;
    ParamStore store;
    PageState page;
    LinkVars vars;
    LinkPorts ports;
    LinkContext ctx;
    Drive drive;
    HoldSchedule hold;
    SimTimer step, freeHold;
    int64_t pacedDue = -1;
    int64_t nowMs = 0;
    int wakeups = 0;
    std::vector<std::pair<int64_t, Frame>> frames;
};

Frame DataFrame(uint8_t mode, Address address, uint16_t value) {
    const auto f = BuildDataFrame(mode, address, value);
    return Frame(f.begin(), f.end());
}

bool IsPoll(const Frame& f) {
    return f == DataFrame(WRRead, kAddrReadRequest, dsp::kStatusSection);
}

std::vector<Frame> WithoutPolls(const std::vector<std::pair<int64_t, Frame>>& frames) {
    std::vector<Frame> out;
    for (const auto& [ms, f] : frames)
        if (!IsPoll(f))
            out.push_back(f);
    return out;
}

// When the last frame before `untilMs` that is no poll went out.
int64_t LastWriteMs(const OnlineRig& r, int64_t untilMs) {
    int64_t last = -1;
    for (const auto& [ms, f] : r.frames)
        if (ms < untilMs && !IsPoll(f))
            last = ms;
    return last;
}

constexpr int64_t kRecallMs = 4000;
constexpr int64_t kIdleFromMs = 16000;
constexpr int64_t kEndMs = 22000;

// Edits at set times: a burst over output 1's EQ (50 values, one address written twice in a
// row), a single edit later, a mode recall and its reload, then idle seconds.
void Script(OnlineRig& r) {
    r.RunTo(50);
    for (int band = 0; band < 10; ++band)
        for (int i = 0; i < kBandSlots; ++i)
            r.Edit(MakeAddress(SecOut, BandSlot(SecOut, band, i)), 3 + band + i);
    r.Edit(MakeAddress(SecOut, BandSlot(SecOut, 9, 4)), 40); // replaces the newest entry
    r.RunTo(2500);
    r.Edit(MakeAddress(SecEcho, 2), 17);
    r.RunTo(kRecallMs);
    r.Edit(kAddrRecall1, 3);
    r.RunTo(kIdleFromMs);
    ASSERT_EQ(r.vars.LinkState, 2);
    r.wakeups = 0;
    r.RunTo(kEndMs);
}

TEST(OnlineWrites, WakingOnlyForTicksWithWorkSendsTheSameFramesAtTheSameTimes) {
    for (int ackMs : {0, 7, 33}) {
        SCOPED_TRACE(testing::Message() << "answers after " << ackMs << " ms");
        OnlineRig free(Drive::FreeTicks, false, ackMs);
        OnlineRig scheduled(Drive::Scheduled, false, ackMs);
        Script(free);
        Script(scheduled);
        ASSERT_GT(free.frames.size(), 120u); // writes, the reload's requests, polls
        EXPECT_EQ(scheduled.frames, free.frames);
        EXPECT_TRUE(scheduled.store.DeviceTable == free.store.DeviceTable);
        // Six idle seconds: fifty ticks a second free-running, the keep-alive's alone here.
        const int idleSeconds = int((kEndMs - kIdleFromMs) / 1000);
        EXPECT_GE(free.wakeups, 50 * idleSeconds - 1);
        EXPECT_LE(scheduled.wakeups, idleSeconds + 1);
    }
}

TEST(OnlineWrites, AnswerPacedWritesAreTheClassicFramesSooner) {
    for (int ackMs : {0, 7, 33}) {
        SCOPED_TRACE(testing::Message() << "answers after " << ackMs << " ms");
        OnlineRig classic(Drive::Scheduled, false, ackMs);
        OnlineRig paced(Drive::Scheduled, true, ackMs);
        Script(classic);
        Script(paced);
        EXPECT_EQ(WithoutPolls(paced.frames), WithoutPolls(classic.frames));
        EXPECT_TRUE(paced.vars.AnswerPaced);
        // The burst: 50 writes, one per 20 ms tick classic, one per answer and gap paced.
        const int64_t classicBurst = LastWriteMs(classic, 2500) - 50;
        const int64_t pacedBurst = LastWriteMs(paced, 2500) - 50;
        EXPECT_GE(classicBurst, 48 * 20);
        EXPECT_LE(pacedBurst, 50 * (ackMs + paced.vars.Timers.PacedGapMs + 1));
        // The recall's reload starts right after its answer, not on the next tick.
        int64_t classicReload = -1, pacedReload = -1;
        const Frame firstRead = DataFrame(WRRead, kAddrReadRequest, 0);
        for (const auto& [ms, f] : classic.frames)
            if (ms > kRecallMs && f == firstRead && classicReload < 0)
                classicReload = ms;
        for (const auto& [ms, f] : paced.frames)
            if (ms > kRecallMs && f == firstRead && pacedReload < 0)
                pacedReload = ms;
        EXPECT_LE(pacedReload, kRecallMs + ackMs + paced.vars.Timers.PacedGapMs + 1);
        EXPECT_LE(pacedReload, classicReload);
    }
}

} // namespace
