#pragma once

#include <deque>
#include <vector>

#include "history/History.h"
#include "link/LinkContext.h"

namespace dsp {

// Sends values already stored in DeviceTable a few at a time, so that a step of hundreds of
// values never overfills the send queue (a full queue overwrites its newest entry): it keeps
// at most kQueueRoom writes pending and tops the queue up as the device answers. Each send
// takes the value the table holds at that moment.
class PacedWriter {
public:
    static constexpr int kQueueRoom = 400;

    void Add(Address device);
    // Moves waiting writes into the send queue while it has room; offline it forgets them (the
    // tables already hold the values). Returns whether writes are still waiting.
    bool Feed(LinkContext& ctx);
    bool Idle() const { return waiting_.empty(); }
    size_t Waiting() const { return waiting_.size(); }

private:
    std::deque<Address> waiting_;
};

enum class HistoryDirection { Undo, Redo };

struct ApplyReport {
    int Written = 0;
    // Values that no longer held what the step recorded (changed since by a mode recall, a
    // reload or another edit); they are overwritten all the same.
    int ChangedSince = 0;
};

// Stores a step's values in DeviceTable (its "before" values to undo, its "after" values to
// redo) and hands their sends to the writer, which the caller feeds.
ApplyReport ApplyStep(LinkContext& ctx, const HistoryStep& step, HistoryDirection direction,
                      PacedWriter& writer);

// Stores the entries' "after" values and hands their sends to the writer (the A/B switch).
void ApplyEntries(LinkContext& ctx, const std::vector<HistoryEntry>& entries, PacedWriter& writer);

} // namespace dsp
