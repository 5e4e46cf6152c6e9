// The search without the specified timing: the first candidate is tried when the link button
// is pressed, a candidate that fails is left at once, a link named by the user goes first, and
// the acknowledgements (not the ticks) bring the handshake and the load. The bytes sent are
// those of the specified search.
#include <gtest/gtest.h>

#include "link/LinkMachine.h"
#include "tests/link/FakeDevice.h"

namespace dsp::test {
namespace {

constexpr int kTcp = static_cast<int>(TransportKind::Tcp);
constexpr int kFastMs = 300;

// Delivers the waiting answers of every link (only the link in use reaches the core).
void DeliverAll(DeviceFixture& f) {
    auto ctx = f.Ctx();
    for (FakeDevice* d : {&f.hid, &f.serial, &f.tcp})
        d->Deliver(ctx);
}

// A load has started: the step timer runs and the first request (section 0) went out.
bool LoadStarted(const DeviceFixture& f) {
    return f.vars.Timers.Timer2 && !f.vars.Timers.Timer1 && f.ports.Current() &&
           static_cast<const FakeDevice*>(f.ports.Current())->Count(WRRead, kAddrReadRequest) > 0;
}

// Where the search goes, and whether it got to the load without a single tick.
TEST(FastSearch, TriesCandidatesInOrderAndStepsOnAnswers) {
    const struct Case {
        const char* what;
        int serialPorts;
        int preferred;
        bool serialSilent;
        bool tcpSilent;
        int ticks;               // search ticks after the one run by the link button
        std::vector<int> opened; // serial lines opened, in order
        int connects;            // TCP connects
        TransportKind linkedOn;
    } cases[] = {
        {"serial port answers at once", 1, -1, false, false, 0, {0}, 0, TransportKind::Serial},
        {"no serial port: TCP at once", 0, -1, false, false, 0, {}, 1, TransportKind::Tcp},
        {"TCP named goes before the port", 1, kTcp, false, false, 0, {}, 1, TransportKind::Tcp},
        {"silent port, then TCP on the next tick",
         1,
         -1,
         true,
         false,
         1,
         {0, -1},
         1,
         TransportKind::Tcp},
        {"named TCP silent: the port after its ticks",
         1,
         kTcp,
         false,
         true,
         2,
         {0},
         1,
         TransportKind::Serial},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DeviceFixture f(Variant::A, c.serialPorts);
        f.endpoints.searchMs = kFastMs;
        f.endpoints.answerPacing = true;
        f.endpoints.preferred = c.preferred;
        f.serial.silent = c.serialSilent;
        f.tcp.silent = c.tcpSilent;
        auto ctx = f.Ctx();
        LinkBtnClick(ctx, true);
        EXPECT_EQ(f.vars.Timers.Timer1Interval, kFastMs);
        for (int i = 0; i < c.ticks; ++i) {
            DeliverAll(f);
            Timer1Tick(ctx);
        }
        // Hello acknowledged → handshake; handshake acknowledged → the load: no tick between.
        DeliverAll(f);
        DeliverAll(f);
        EXPECT_TRUE(LoadStarted(f));
        EXPECT_EQ(f.ports.Transport, c.linkedOn);
        EXPECT_EQ(f.endpoints.opened, c.opened);
        EXPECT_EQ(f.endpoints.connects, c.connects);
        const FakeDevice& used = static_cast<const FakeDevice&>(*f.ports.Current());
        EXPECT_EQ(used.Count(WRWrite, kAddrHandshake), 1);
        EXPECT_EQ(f.observer.fellBack, 0);
        // The frames of the link in use: hellos, the handshake value, then the first request.
        ASSERT_GE(used.frames.size(), 3u);
        const size_t n = used.frames.size();
        EXPECT_EQ(used.frames[n - 3].address, kAddrHello);
        EXPECT_EQ(used.frames[n - 2].address, kAddrHandshake);
        EXPECT_EQ(used.frames[n - 2].Value(), 1);
        EXPECT_EQ(used.frames[n - 1].address, kAddrReadRequest);
        EXPECT_EQ(used.frames[n - 1].Value(), 0);
    }
}

// A refused TCP connect that was tried first because it was named: the serial ports follow at
// once; refused when it is the last candidate, the search has failed.
TEST(FastSearch, RefusedNamedTcpGoesOnToTheOtherLinks) {
    DeviceFixture f(Variant::A, 1);
    f.endpoints.searchMs = kFastMs;
    f.endpoints.preferred = kTcp;
    auto ctx = f.Ctx();
    LinkBtnClick(ctx, true);
    ASSERT_EQ(f.ports.Transport, TransportKind::Tcp);
    TcpPeerGone(ctx, true, "127.0.0.1:1");
    EXPECT_EQ(f.ports.Transport, TransportKind::Serial);
    EXPECT_EQ(f.endpoints.opened, std::vector<int>{0});
    EXPECT_EQ(f.serial.Count(WRWrite, kAddrHello), 1);
    EXPECT_TRUE(f.vars.Timers.Timer1);
    EXPECT_TRUE(f.observer.messages.empty());

    DeviceFixture last(Variant::A, 0);
    last.endpoints.searchMs = kFastMs;
    last.endpoints.preferred = kTcp;
    auto lastCtx = last.Ctx();
    LinkBtnClick(lastCtx, true);
    TcpPeerGone(lastCtx, true, "127.0.0.1:1");
    EXPECT_FALSE(last.vars.Timers.Timer1);
    EXPECT_EQ(last.observer.messages.back(), "连接失败!");
}

// A device remembered as needing the specified pacing: the search still moves on fast, but
// the handshake and the load wait for their ticks.
TEST(FastSearch, DeviceKnownToNeedTheClassicPacingGetsTheHandshakeOnTheTicks) {
    DeviceFixture f(Variant::A, 1);
    f.endpoints.searchMs = kFastMs;
    auto ctx = f.Ctx();
    LinkBtnClick(ctx, true);
    EXPECT_EQ(f.serial.Count(WRWrite, kAddrHello), 1);
    DeliverAll(f);
    EXPECT_EQ(f.serial.Count(WRWrite, kAddrHandshake), 0);
    Timer1Tick(ctx);
    DeliverAll(f);
    EXPECT_EQ(f.serial.Count(WRWrite, kAddrHandshake), 1);
    EXPECT_FALSE(f.vars.Timers.Timer2);
    Timer1Tick(ctx);
    EXPECT_TRUE(LoadStarted(f));
    EXPECT_FALSE(f.vars.AnswerPaced);
    EXPECT_EQ(f.observer.fellBack, 0);
}

// With the specified timing nothing of this: no hello before the first tick, the named link
// waits its turn, and the handshake and the load each wait for a tick.
TEST(FastSearch, ClassicTimingKeepsTheTicks) {
    DeviceFixture f(Variant::B, 1);
    f.endpoints.preferred = kTcp;
    auto ctx = f.Ctx();
    LinkBtnClick(ctx, true);
    EXPECT_EQ(f.ports.Transport, TransportKind::Serial);
    EXPECT_TRUE(f.serial.frames.empty());
    Timer1Tick(ctx);
    DeliverAll(f);
    EXPECT_TRUE(f.vars.AckSeen);
    EXPECT_EQ(f.serial.Count(WRWrite, kAddrHandshake), 0);
    Timer1Tick(ctx);
    DeliverAll(f);
    EXPECT_EQ(f.serial.Count(WRWrite, kAddrHandshake), 1);
    EXPECT_FALSE(f.vars.Timers.Timer2);
    Timer1Tick(ctx);
    EXPECT_TRUE(LoadStarted(f));
    EXPECT_EQ(f.endpoints.connects, 0);
}

// A device that acknowledges the hello but ignores the handshake value sent right after it
// (it needs a pause between requests): the next tick sends the value once more and the device
// gets the specified pacing; the tick after starts the load, as with the specified timing.
TEST(FastSearch, UnansweredHandshakeGoesAgainWithTheSpecifiedPacing) {
    DeviceFixture f(Variant::A, 1);
    f.endpoints.searchMs = kFastMs;
    f.endpoints.answerPacing = true;
    auto ctx = f.Ctx();
    LinkBtnClick(ctx, true);
    f.serial.silent = true; // from now on: the hello is answered, nothing else
    f.serial.Deliver(ctx);
    ASSERT_EQ(f.serial.Count(WRWrite, kAddrHandshake), 1);
    EXPECT_FALSE(f.vars.Timers.Timer2);
    Timer1Tick(ctx);
    EXPECT_EQ(f.serial.Count(WRWrite, kAddrHandshake), 2);
    EXPECT_EQ(f.observer.fellBack, 1);
    EXPECT_FALSE(f.vars.Timers.Timer2);
    Timer1Tick(ctx);
    EXPECT_TRUE(LoadStarted(f));
    EXPECT_EQ(f.serial.Count(WRWrite, kAddrHandshake), 2);
    EXPECT_EQ(f.observer.fellBack, 1);
}

} // namespace
} // namespace dsp::test
