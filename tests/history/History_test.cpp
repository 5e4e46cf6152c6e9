#include "history/History.h"

#include <gtest/gtest.h>

#include "catalogue/Catalogue.h"
#include "history/Snapshots.h"
#include "history/StepText.h"
#include "params/SectionMap.h"
#include "params/SlotLayout.h"

namespace dsp::test {
namespace {

constexpr Address A(int s, int t) {
    return MakeAddress(s, t);
}

constexpr Address BandAddress(int section, int band, int offset) {
    return MakeAddress(section, BandSlot(section, band, offset));
}

// A history on a clock the test moves, and a device table to change.
struct Rig {
    Rig() {
        history.SetClock([this] { return now; });
    }
    // A change as the write path reports it.
    void Write(Address a, int32_t v) {
        const int32_t before = device[a];
        device[a] = v;
        history.ValueStored(a, before, v);
    }
    int64_t now = 1000;
    ParamTable device;
    History history;
};

// One user action as the window turns it into calls on the history.
struct Action {
    enum Kind { Loose, Gesture, Burst, Direct } kind;
    std::vector<std::pair<Address, int32_t>> writes;
    int64_t waitBeforeMs = 0;
};

struct GroupingCase {
    const char* name;
    std::vector<Action> actions;
    size_t steps;        // steps in the history afterwards
    size_t valuesInLast; // values of the newest step
};

void Perform(Rig& r, const Action& a) {
    r.now += a.waitBeforeMs;
    if (a.kind == Action::Loose) {
        for (auto [addr, v] : a.writes)
            r.Write(addr, v);
        return;
    }
    r.history.BeginGesture(a.kind == Action::Burst ? StepKind::Burst : StepKind::Edit, r.device);
    for (auto [addr, v] : a.writes) {
        if (a.kind == Action::Direct)
            r.device[addr] = v; // EQ reset, channel copy: the tables change, no write path
        else
            r.Write(addr, v);
    }
    r.history.EndGesture(r.device);
}

const Address kFreq = A(0, 30), kGain = A(0, 31), kQ = A(0, 32);

const GroupingCase kGrouping[] = {
    // A drag of an EQ point: many frequency and gain writes between press and release.
    {"DragIsOneStep",
     {{Action::Gesture, {{kFreq, 10}, {kGain, 100}, {kFreq, 11}, {kGain, 101}, {kFreq, 12}}}},
     1,
     2},
    // A typed value committed by Enter: one write, no gesture.
    {"TypedValueIsOneStep", {{Action::Loose, {{kGain, 130}}}}, 1, 1},
    // Two typed values are two steps.
    {"TwoTypedValuesTwoSteps",
     {{Action::Loose, {{kGain, 130}}}, {Action::Loose, {{kFreq, 40}}}},
     2,
     1},
    // Arrow keys on one edit within a second: one step.
    {"ArrowBurstJoins",
     {{Action::Burst, {{kGain, 121}}},
      {Action::Burst, {{kGain, 122}}, 300},
      {Action::Burst, {{kGain, 123}}, 900}},
     1,
     1},
    // A pause of more than a second starts a new step.
    {"ArrowPauseSplits",
     {{Action::Burst, {{kGain, 121}}}, {Action::Burst, {{kGain, 122}}, 1200}},
     2,
     1},
    // The wheel on another control starts a new step.
    {"WheelOtherControlSplits",
     {{Action::Burst, {{kGain, 121}}}, {Action::Burst, {{kFreq, 50}}, 100}},
     2,
     1},
    // A burst after a drag of the same value does not join the drag.
    {"BurstAfterDragSplits",
     {{Action::Gesture, {{kGain, 140}}}, {Action::Burst, {{kGain, 141}}, 100}},
     2,
     1},
    // A Q right-drag: many Q steps, one step.
    {"QRightDragIsOneStep", {{Action::Gesture, {{kQ, 17}, {kQ, 18}, {kQ, 19}, {kQ, 20}}}}, 1, 1},
    // EQ reset writes the tables directly: the gesture finds every changed value.
    {"ResetFoundInTables",
     {{Action::Direct, {{kFreq, 2}, {kGain, 120}, {kQ, 16}, {A(0, 35), 1}, {A(0, 36), 32}}}},
     1,
     5},
    // Channel copy into two sections: one step.
    {"CopyIsOneStep", {{Action::Direct, {{A(9, 3), 5}, {A(9, 40), 7}, {A(10, 3), 5}}}}, 1, 3},
    // A preset or file load mixing write-path and direct changes: one step.
    {"PresetIsOneStep", {{Action::Gesture, {{kGain, 150}, {A(3, 5), 20}, {A(4, 5), 30}}}}, 1, 3},
    // A drag that ends where it started leaves no step.
    {"DragBackLeavesNoStep", {{Action::Gesture, {{kGain, 130}, {kGain, 0}}}}, 0, 0},
    // System items (mode recall, locks) are never kept.
    {"SystemItemsNotKept",
     {{Action::Loose, {{A(30, 2), 3}}}, {Action::Direct, {{A(30, 4), 1}}}},
     0,
     0},
};

class Grouping : public ::testing::TestWithParam<GroupingCase> {};

TEST_P(Grouping, StepsAsTheUserMadeThem) {
    Rig r;
    const ParamTable start = r.device;
    for (const Action& a : GetParam().actions)
        Perform(r, a);
    ASSERT_EQ(r.history.Steps().size(), GetParam().steps);
    if (GetParam().steps > 0) {
        EXPECT_EQ(r.history.Steps().back().Entries.size(), GetParam().valuesInLast);
    }
    // Every step undone in turn brings back the starting values of the kept addresses.
    while (auto s = r.history.TakeUndo())
        for (const HistoryEntry& e : s->Entries)
            r.device[e.Addr] = e.Before;
    for (int s = 0; s <= SecSysVol; ++s)
        for (int t = 0; t < kSlotCount; ++t)
            EXPECT_EQ(r.device.At(s, t), start.At(s, t)) << s << ":" << t;
}

INSTANTIATE_TEST_SUITE_P(History, Grouping, ::testing::ValuesIn(kGrouping),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(History, UndoRedoAndANewStepDropsTheRedo) {
    Rig r;
    r.Write(kGain, 1);
    r.Write(kGain, 2);
    r.Write(kGain, 3);
    ASSERT_EQ(r.history.TakeUndo()->Entries[0], (HistoryEntry{kGain, 2, 3}));
    ASSERT_EQ(r.history.TakeUndo()->Entries[0], (HistoryEntry{kGain, 1, 2}));
    EXPECT_EQ(r.history.TakeRedo()->Entries[0], (HistoryEntry{kGain, 1, 2}));
    EXPECT_TRUE(r.history.CanRedo());
    r.Write(kFreq, 9);
    EXPECT_FALSE(r.history.CanRedo());
    EXPECT_EQ(r.history.Steps().size(), 3u);
    EXPECT_EQ(r.history.NextUndo()->Entries[0].Addr, kFreq);
}

TEST(History, KeepsTheNewestStepsToItsDepth) {
    EXPECT_GE(History::kDefaultDepth, 200u);
    History h(200);
    for (int i = 1; i <= 260; ++i)
        h.ValueStored(kGain, i - 1, i);
    ASSERT_EQ(h.Steps().size(), 200u);
    EXPECT_EQ(h.Steps().front().Entries[0].Before, 60);
    EXPECT_EQ(h.Steps().back().Entries[0].After, 260);
    int undone = 0;
    while (h.TakeUndo())
        ++undone;
    EXPECT_EQ(undone, 200);
}

TEST(History, NestedGesturesMakeOneStep) {
    Rig r;
    r.history.BeginGesture(StepKind::Edit, r.device);
    r.Write(kGain, 5);
    r.history.BeginGesture(StepKind::Edit, r.device); // a dialog's own click inside the gesture
    r.Write(kFreq, 6);
    r.history.EndGesture(r.device);
    EXPECT_TRUE(r.history.GestureOpen());
    r.history.EndGesture(r.device);
    ASSERT_EQ(r.history.Steps().size(), 1u);
    EXPECT_EQ(r.history.Steps()[0].Entries.size(), 2u);
}

TEST(StepText, NamesTheValueWithItsChange) {
    const Catalogue& c = Catalogue::Of(Variant::B);
    const Address gain = BandAddress(5, 2, kBandGain); // Out 1 (sing), band 3
    HistoryStep one;
    one.Entries = {{gain, 100, 89}};
    EXPECT_EQ(UndoTip(&one, c, false), "Undo: " + c.NameOf(gain, false) + " -4.0dB → -6.2dB");
    EXPECT_NE(UndoTip(&one, c, false).find("EQ band 3 · Gain"), std::string::npos);
    EXPECT_EQ(RedoTip(&one, c, true).rfind("重做：", 0), 0u);
    EXPECT_EQ(UndoTip(nullptr, c, true), "撤销");

    HistoryStep reset;
    reset.Label = {"EQ复位", "EQ Reset"};
    for (int i = 0; i < 100; ++i)
        reset.Entries.push_back({A(0, 30 + i), 0, 1});
    EXPECT_EQ(StepName(reset, c, false),
              "EQ Reset · " + SectionChannel(Variant::B, 0).English + " (100 values)");
    const std::string applied = AppliedText(true, one, 3, c, false);
    EXPECT_NE(applied.find("3 changed since"), std::string::npos);
}

TEST(Snapshots, DiffAndSwitchTarget) {
    AbSnapshots ab;
    ParamTable t;
    EXPECT_EQ(ab.SwitchTarget(), AbSlot::None);
    ab.Store(AbSlot::A, t);
    EXPECT_EQ(ab.Active(), AbSlot::A);
    EXPECT_EQ(ab.SwitchTarget(), AbSlot::None); // B not stored yet
    const Address gain = BandAddress(5, 0, kBandGain);
    t[gain] = 77;
    t[A(30, 2)] = 5; // the mode number is not a setting to compare
    ab.Store(AbSlot::B, t);
    EXPECT_EQ(ab.SwitchTarget(), AbSlot::A);
    const auto diff = SnapshotDiff(t, *ab.Get(AbSlot::A), Variant::A);
    ASSERT_EQ(diff.size(), 1u);
    EXPECT_EQ(diff[0], (HistoryEntry{gain, 77, 0}));
    EXPECT_TRUE(SnapshotDiff(t, *ab.Get(AbSlot::B), Variant::A).empty());
}

} // namespace
} // namespace dsp::test
