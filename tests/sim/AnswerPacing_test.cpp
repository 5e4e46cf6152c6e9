// Answer-paced loads against the in-process device: the next request goes out as soon as the
// answer to the previous one has been accepted. The requests are byte for byte those of the
// specified pacing (both variants, serial, TCP and USB HID); a time-out or a bad answer falls
// back to the specified pacing for the rest of the link and still ends with the device's
// values; a recall and a file download run answer-paced too.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/sim/InProcessRig.h"

using namespace dsp;
using namespace dsp::sim;

namespace {

struct FallBackCount : LinkObserver {
    void PacingFellBack() override { ++count; }
    // Link notices only: a lost USB packet's message box is no end of the link.
    void ShowMessage(std::string_view chinese, std::string_view) override {
        if (chinese == "连接失败!" || chinese == "已断开连接!")
            messages.emplace_back(chinese);
    }
    int count = 0;
    std::vector<std::string> messages;
};

struct ObserverHolder {
    FallBackCount observer;
};

struct PacedRig : ObserverHolder, InProcessRig {
    PacedRig(TransportKind kind, Variant variant, bool paced, FaultConfig faults = {})
        : InProcessRig(kind, variant, faults, observer) {
        endpoints.answerPacing = paced;
        if (paced)
            endpoints.searchMs = 300;
    }
    // Links up; the simulated milliseconds it took, or -1 when it did not come online.
    int64_t LinkUp() {
        LinkBtnClick(ctx, true);
        const int64_t start = nowMs;
        if (!RunUntil([&] { return Online() || !observer.messages.empty(); }, 600000) || !Online())
            return -1;
        return nowMs - start;
    }
    // Runs a sequence started by DisCheckWindow(mode) until online again: simulated ms.
    int64_t Sequence(int mode) {
        RunUntil([] { return false; }, 200);
        const int64_t start = nowMs;
        DisCheckWindow(ctx, mode);
        if (!RunUntil([&] { return Online() || !observer.messages.empty(); }, 600000) || !Online())
            return -1;
        return nowMs - start;
    }
};

const char* Name(TransportKind k) {
    return k == TransportKind::UsbHid ? "hid" : k == TransportKind::Serial ? "serial" : "tcp";
}

constexpr TransportKind kAll[] = {TransportKind::Serial, TransportKind::Tcp, TransportKind::UsbHid};

} // namespace

// The same requests in the same order, byte for byte, as the specified step machine sends;
// and far sooner.
TEST(AnswerPacing, FullLoadSendsTheClassicRequestsByteForByte) {
    for (Variant variant : {Variant::A, Variant::B}) {
        for (TransportKind k : kAll) {
            SCOPED_TRACE(testing::Message() << Name(k) << (variant == Variant::A ? " A" : " B"));
            PacedRig classic(k, variant, false);
            PacedRig paced(k, variant, true);
            const int64_t classicMs = classic.LinkUp();
            const int64_t pacedMs = paced.LinkUp();
            ASSERT_GT(classicMs, 0);
            ASSERT_GT(pacedMs, 0);
            EXPECT_EQ(paced.device.Sent(), classic.device.Sent());
            EXPECT_TRUE(paced.TablesMatch());
            EXPECT_TRUE(paced.vars.AnswerPaced);
            EXPECT_EQ(paced.observer.count, 0);
            // The search steps on the answers; the load is paced by the 10 ms rig steps.
            EXPECT_LT(pacedMs * 2, classicMs);
            std::printf("%s %c: online after %lld ms answer-paced, %lld ms classic\n", Name(k),
                        variant == Variant::A ? 'A' : 'B', static_cast<long long>(pacedMs),
                        static_cast<long long>(classicMs));
        }
    }
}

// A request that times out, or a bad answer, mid-load: the rest of the link runs with the
// specified pacing, once told, and the tables still equal the device's.
TEST(AnswerPacing, FallsBackOnATimeOutOrABadAnswer) {
    const struct {
        const char* what;
        FaultConfig faults;
    } cases[] = {
        {"an answer lost", {.dropEvery = 40}},
        {"an answer of another section", {.wrongEvery = 30}},
        {"a corrupted answer", {.corruptEvery = 30}},
    };
    for (const auto& c : cases) {
        for (TransportKind k : kAll) {
            if (k == TransportKind::UsbHid && c.faults.dropEvery)
                continue; // USB HID repeats nothing: a lost packet keeps its old values
            SCOPED_TRACE(testing::Message() << c.what << " over " << Name(k));
            PacedRig rig(k, Variant::A, true, c.faults);
            ASSERT_GT(rig.LinkUp(), 0);
            EXPECT_TRUE(rig.TablesMatch());
            EXPECT_FALSE(rig.vars.AnswerPaced);
            EXPECT_EQ(rig.observer.count, 1);
        }
    }
}

// A recall's reload and a file download run answer-paced on a paced link.
TEST(AnswerPacing, RecallAndDownloadRunAnswerPaced) {
    for (TransportKind k : kAll) {
        SCOPED_TRACE(Name(k));
        PacedRig classic(k, Variant::A, false);
        PacedRig paced(k, Variant::A, true);
        ASSERT_GT(classic.LinkUp(), 0);
        ASSERT_GT(paced.LinkUp(), 0);
        for (int mode : {ModeReload, ModeDownload, ModePartialReload}) {
            SCOPED_TRACE(mode);
            classic.device.ClearSent();
            paced.device.ClearSent();
            const int64_t classicMs = classic.Sequence(mode);
            const int64_t pacedMs = paced.Sequence(mode);
            ASSERT_GT(classicMs, 0);
            ASSERT_GT(pacedMs, 0);
            EXPECT_LT(pacedMs * 3, classicMs);
            EXPECT_TRUE(paced.vars.AnswerPaced);
        }
    }
}
