#include "history/HistoryApply.h"

#include "link/WritePath.h"

namespace dsp {

void PacedWriter::Add(Address device) {
    waiting_.push_back(device);
}

bool PacedWriter::Feed(LinkContext& ctx) {
    if (ctx.Vars.LinkState != 2) {
        waiting_.clear();
        return false;
    }
    while (!waiting_.empty() && ctx.Vars.Queue.Pending() < kQueueRoom) {
        const Address a = waiting_.front();
        waiting_.pop_front();
        SendStoredValue(ctx, a, ctx.Store.DeviceTable[a]);
    }
    return !waiting_.empty();
}

ApplyReport ApplyStep(LinkContext& ctx, const HistoryStep& step, HistoryDirection direction,
                      PacedWriter& writer) {
    ApplyReport report;
    const bool undo = direction == HistoryDirection::Undo;
    ParamTable& device = ctx.Store.DeviceTable;
    for (const HistoryEntry& e : step.Entries) {
        const int32_t expected = undo ? e.After : e.Before;
        if (device[e.Addr] != expected)
            ++report.ChangedSince;
        device[e.Addr] = undo ? e.Before : e.After;
        writer.Add(e.Addr);
        ++report.Written;
    }
    writer.Feed(ctx);
    return report;
}

void ApplyEntries(LinkContext& ctx, const std::vector<HistoryEntry>& entries, PacedWriter& writer) {
    for (const HistoryEntry& e : entries) {
        ctx.Store.DeviceTable[e.Addr] = e.After;
        writer.Add(e.Addr);
    }
    writer.Feed(ctx);
}

} // namespace dsp
