// While a step sequence waits for the answer to its request, only that answer is stored: a
// well-formed frame of another section or slot, or with fewer or more values than the request
// implies, is a bad frame (RetryFlag) and leaves the tables as they were. Also the budget of a
// sequence counts the requests the step machine really sends.
#include <gtest/gtest.h>

#include "link/FrameParser.h"
#include "link/Frames.h"
#include "link/LinkMachine.h"
#include "link/SequenceBudget.h"
#include "params/SectionMap.h"
#include "tests/link/LinkFixture.h"

namespace dsp::test {
namespace {

Bytes Frame(int section, int slot, size_t values) {
    Bytes data;
    for (size_t i = 0; i < values; ++i) {
        data.push_back(static_cast<uint8_t>(0x40 + i));
        data.push_back(0x01);
    }
    return BuildPacketFrame(WRRead, MakeAddress(section, slot), data);
}

struct AnswerCase {
    const char* what;
    TransportKind transport;
    ExpectedAnswer expected;
    int section, slot;
    size_t values;
    bool stored;
};

TEST(AnswerCheck, OnlyTheAnswerToTheOutstandingRequestIsStored) {
    const int echo = SlotCount[SecEcho];
    const AnswerCase cases[] = {
        {"the section asked for", TransportKind::Tcp,
         ExpectSectionRead(SecEcho, 0, TransportKind::Tcp), SecEcho, 0, size_t(echo), true},
        {"another section", TransportKind::Tcp, ExpectSectionRead(SecEcho, 0, TransportKind::Tcp),
         SecReverb, 0, size_t(SlotCount[SecReverb]), false},
        {"one value short", TransportKind::Serial,
         ExpectSectionRead(SecEcho, 0, TransportKind::Serial), SecEcho, 0, size_t(echo - 1), false},
        {"one value too many", TransportKind::Serial,
         ExpectSectionRead(SecEcho, 0, TransportKind::Serial), SecEcho, 0, size_t(echo + 1), false},
        {"another first slot", TransportKind::Tcp,
         ExpectSectionRead(SecEcho, 0, TransportKind::Tcp), SecEcho, 1, size_t(echo - 1), false},
        {"a USB packet of 25", TransportKind::UsbHid,
         ExpectSectionRead(SecMusic, 25, TransportKind::UsbHid), SecMusic, 25, 25, true},
        {"a short USB packet", TransportKind::UsbHid,
         ExpectSectionRead(SecMusic, 25, TransportKind::UsbHid), SecMusic, 25, 24, false},
        {"the next USB packet", TransportKind::UsbHid,
         ExpectSectionRead(SecMusic, 25, TransportKind::UsbHid), SecMusic, 50, 25, false},
        {"the system item asked for", TransportKind::Tcp, ExpectSystemRead(0x15), SecSystem, 0x15,
         1, true},
        {"a system item without its value", TransportKind::Tcp, ExpectSystemRead(0x15), SecSystem,
         0x15, 0, false},
        {"another system item", TransportKind::Tcp, ExpectSystemRead(0x15), SecSystem, 0x14, 1,
         false},
        {"a section where a system item is due", TransportKind::Tcp, ExpectSystemRead(0x01),
         SecMusic, 1, size_t(SlotCount[SecMusic]), false},
        {"a frame where a write's acknowledgement is due", TransportKind::Tcp, ExpectWriteAck(),
         SecEcho, 0, size_t(echo), false},
    };
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.what);
        LinkFixture f;
        f.ports.Transport = c.transport;
        f.vars.Timers.Timer2 = true; // a load is running
        f.vars.Expected = c.expected;
        auto ctx = f.Ctx();
        const ParamTable before = f.store.DeviceTable;
        const ParseResult r = ParseFrame(ctx, c.transport, Frame(c.section, c.slot, c.values));
        EXPECT_EQ(r == ParseResult::Frame, c.stored);
        EXPECT_EQ(f.vars.RetryFlag, !c.stored);
        EXPECT_EQ(f.vars.StepState, 2); // the step machine moves on: to the next request or again
        if (!c.stored) {
            EXPECT_TRUE(f.store.DeviceTable == before) << "a bad answer changed the table";
        }
    }
}

// Outside a step sequence (online), frames are taken as the device sends them.
TEST(AnswerCheck, OnlineFramesAreNotChecked) {
    LinkFixture f;
    f.vars.Expected = ExpectSectionRead(SecEcho, 0, TransportKind::Tcp);
    auto ctx = f.Ctx();
    EXPECT_EQ(ParseFrame(ctx, TransportKind::Tcp, Frame(SecSystem, 0x17, 1)), ParseResult::Frame);
    EXPECT_EQ(f.store.DeviceTable.At(SecSystem, 0x17), 0x0140);
    EXPECT_FALSE(f.vars.RetryFlag);
}

// The requests a sequence sends, as the link-up edge cases count them: a full load is 69
// requests on serial and TCP in variant A (67 in B) and 136 (134) over USB HID.
TEST(SequenceBudget, CountsTheRequestsOfEachSequence) {
    EXPECT_EQ(SequenceRequests(0, kFullLoadStepsA, 0, false), 69);
    EXPECT_EQ(SequenceRequests(0, kFullLoadStepsB, 0, false), 67);
    EXPECT_EQ(SequenceRequests(0, kFullLoadStepsA, 0, true), 136);
    EXPECT_EQ(SequenceRequests(0, kFullLoadStepsB, 0, true), 134);
    // A download writes sections 0 to 25 and reads section 25 back.
    EXPECT_EQ(SequenceRequests(0, kDownloadSteps, 1, false), 27);
    EXPECT_EQ(SequenceRequests(kPartialFirstStep, kPartialSteps, 0, false), 3);
    // The section upload writes both sections of an output pair.
    EXPECT_EQ(SequenceRequests(SecOut, SecOut + 1, 2, false), 2);
    // Three ticks a request, a repeat for one request in four (at least eight), and the
    // failure stage.
    EXPECT_EQ(SequenceBudgetTicks(3), 9 + 8 * 52 + 100);
    EXPECT_EQ(SequenceBudgetTicks(69), 207 + 17 * 52 + 100);
}

} // namespace
} // namespace dsp::test
