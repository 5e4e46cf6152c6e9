#include "history/HistoryApply.h"

#include <gtest/gtest.h>

#include "link/Frames.h"
#include "link/LinkMachine.h"
#include "link/WritePath.h"
#include "tests/link/LinkFixture.h"

namespace dsp::test {
namespace {

// The write path tells the recorder of a control's edit, and not of a page being loaded.
TEST(HistoryApply, WritePathRecordsUserEditsOnly) {
    LinkFixture f;
    History history;
    LinkContext ctx = f.Ctx();
    ctx.Recorder = &history;
    SendDatatoMCU(ctx, MakeAddress(3, 5), 40);
    ASSERT_EQ(history.Steps().size(), 1u);
    EXPECT_EQ(history.Steps()[0].Entries[0], (HistoryEntry{MakeAddress(3, 5), 0, 40}));
    f.page.Refreshing = true;
    SendDatatoMCU(ctx, MakeAddress(3, 6), 41);
    f.page.Refreshing = false;
    SendDatatoMCU(ctx, MakeAddress(3, 5), 40); // unchanged
    // Undo's own writes are not offered to the recorder.
    SendDeviceValue(ctx, MakeAddress(3, 7), 9);
    EXPECT_EQ(history.Steps().size(), 1u);
}

// Undo and redo store the values at once and send them through the write path, mapped by device
// address (the page shown does not matter); values changed since are counted and overwritten.
TEST(HistoryApply, UndoSendsTheOldValues) {
    LinkFixture f;
    f.GoOnline();
    LinkContext ctx = f.Ctx();
    f.store.DeviceTable[MakeAddress(2, 40)] = 7; // mic 2, changed since the step by a reload
    f.store.DeviceTable[MakeAddress(6, 41)] = 12;
    HistoryStep step;
    step.Entries = {{MakeAddress(2, 40), 3, 5}, {MakeAddress(6, 41), 10, 12}};
    PacedWriter writer;
    const ApplyReport r = ApplyStep(ctx, step, HistoryDirection::Undo, writer);
    EXPECT_EQ(r.Written, 2);
    EXPECT_EQ(r.ChangedSince, 1);
    EXPECT_EQ(f.store.DeviceTable[MakeAddress(2, 40)], 3);
    EXPECT_EQ(f.store.DeviceTable[MakeAddress(6, 41)], 10);
    ASSERT_EQ(f.serial.sent.size(), 1u); // the first at once, the second queued
    EXPECT_EQ(f.vars.Queue.Pending(), 1);
    const ApplyReport redo = ApplyStep(ctx, step, HistoryDirection::Redo, writer);
    EXPECT_EQ(redo.ChangedSince, 0);
    EXPECT_EQ(f.store.DeviceTable[MakeAddress(2, 40)], 5);
}

// A step of more values than the send queue holds reaches the device whole: the writer keeps
// the queue below its limit and tops it up as answers come.
TEST(HistoryApply, LargeStepNeverOverfillsTheQueue) {
    LinkFixture f;
    f.GoOnline();
    LinkContext ctx = f.Ctx();
    HistoryStep step;
    for (int s = 5; s <= 12; ++s)
        for (int t = 0; t < 150; ++t)
            step.Entries.push_back({MakeAddress(s, t), 1, 2});
    PacedWriter writer;
    ApplyStep(ctx, step, HistoryDirection::Undo, writer);
    std::vector<std::pair<int, int>> written;
    for (int guard = 0; guard < 5000 && !(writer.Idle() && f.vars.Queue.Empty()); ++guard) {
        EXPECT_LE(f.vars.Queue.Pending(), PacedWriter::kQueueRoom);
        f.vars.LineFree = true; // the device's answer
        SendNextQueued(ctx);
        writer.Feed(ctx);
    }
    for (const Bytes& b : f.serial.sent)
        written.emplace_back(b[4] * 256 + b[5], b[6]);
    ASSERT_EQ(written.size(), step.Entries.size());
    for (size_t i = 0; i < written.size(); ++i)
        EXPECT_EQ(written[i], std::make_pair(step.Entries[i].Addr, 1));
}

// Offline the values are stored and nothing waits to be sent.
TEST(HistoryApply, OfflineStoresOnly) {
    LinkFixture f;
    LinkContext ctx = f.Ctx();
    HistoryStep step;
    step.Entries = {{MakeAddress(0, 30), 4, 6}};
    PacedWriter writer;
    ApplyStep(ctx, step, HistoryDirection::Undo, writer);
    EXPECT_TRUE(writer.Idle());
    EXPECT_TRUE(f.serial.sent.empty());
    EXPECT_EQ(f.store.DeviceTable[MakeAddress(0, 30)], 4);
}

} // namespace
} // namespace dsp::test
