#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "catalogue/Catalogue.h"
#include "link/EditRecorder.h"
#include "params/ParamTable.h"

namespace dsp {

// One value a step changed, by device address.
struct HistoryEntry {
    Address Addr = 0;
    int32_t Before = 0;
    int32_t After = 0;
    bool operator==(const HistoryEntry&) const = default;
};

// How a step was made. A burst (arrow keys, mouse wheel) joins the step before it when that
// was a burst on the same values less than a second earlier.
enum class StepKind { Edit, Burst, Switch };

// One user gesture: every value it changed, once each, ascending by address.
struct HistoryStep {
    std::vector<HistoryEntry> Entries;
    StepKind Kind = StepKind::Edit;
    CatText Label;      // what the gesture was ("EQ Reset"); empty: named by its values
    int64_t TimeMs = 0; // when it was made (the history's clock)
};

// Whether the history keeps changes at a device address: the channel, EQ and volume sections
// 0-25. System items (mode recall, locks, names) and EQ commands are never taken back.
bool IsHistoryAddress(Address device);

// The undo history of the window's edits. The write path tells it of each changed value
// (EditRecorder); the window opens and closes gestures so that a whole drag, a typed value or
// an EQ reset becomes one step. Values changed outside a gesture become a step each. A gesture
// also compares DeviceTable at its end with a copy taken at its start, so that operations
// which change the tables directly (EQ reset, channel copy, presets, file loads) are kept too.
class History final : public EditRecorder {
public:
    static constexpr size_t kDefaultDepth = 500;
    static constexpr int64_t kBurstMs = 1000;

    explicit History(size_t depth = kDefaultDepth);

    // Milliseconds of a steady clock; tests set their own.
    void SetClock(std::function<int64_t()> clock) { clock_ = std::move(clock); }

    void ValueStored(Address device, int32_t before, int32_t now) override;

    // Opens a gesture (nested calls join the open one) and closes it. `device` is DeviceTable.
    // tableChanges false keeps only the values the write path reported (the device was being
    // read meanwhile, so the tables also hold values that are not the user's).
    void BeginGesture(StepKind kind, const ParamTable& device, CatText label = {});
    void EndGesture(const ParamTable& device, bool tableChanges = true);
    bool GestureOpen() const { return depth_ > 0; }
    // Names the open gesture (the control that caused it is known only once it has acted).
    void LabelGesture(CatText label);

    // Adds a finished step (the A/B switch); drops the steps that could be redone.
    void Push(HistoryStep step);

    const std::deque<HistoryStep>& Steps() const { return steps_; }
    // Number of steps done: Steps()[Done() - 1] is the next to undo, Steps()[Done()] to redo.
    size_t Done() const { return done_; }
    bool CanUndo() const { return done_ > 0; }
    bool CanRedo() const { return done_ < steps_.size(); }
    const HistoryStep* NextUndo() const;
    const HistoryStep* NextRedo() const;
    // Moves back or forward one step and returns it for applying; empty when there is none.
    std::optional<HistoryStep> TakeUndo();
    std::optional<HistoryStep> TakeRedo();

    // Called after each change of the steps or the position (the window's buttons and list).
    std::function<void()> Changed;

private:
    void Finish(HistoryStep step);
    void Notify();

    size_t depthLimit_;
    std::deque<HistoryStep> steps_;
    size_t done_ = 0;
    std::function<int64_t()> clock_;

    int depth_ = 0;
    StepKind openKind_ = StepKind::Edit;
    CatText openLabel_;
    std::optional<ParamTable> openStart_;
    std::map<Address, HistoryEntry> openEntries_;
};

} // namespace dsp
