#include "history/History.h"

#include <chrono>

#include "params/SectionMap.h"

namespace dsp {

namespace {

int64_t SteadyMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

bool SameAddresses(const HistoryStep& a, const HistoryStep& b) {
    if (a.Entries.size() != b.Entries.size())
        return false;
    for (size_t i = 0; i < a.Entries.size(); ++i)
        if (a.Entries[i].Addr != b.Entries[i].Addr)
            return false;
    return true;
}

} // namespace

bool IsHistoryAddress(Address device) {
    return IsValidAddress(device) && SectionOf(device) <= SecSysVol &&
           SlotOf(device) < SlotCount[size_t(SectionOf(device))];
}

History::History(size_t depth) : depthLimit_(depth == 0 ? 1 : depth), clock_(SteadyMs) {}

void History::ValueStored(Address device, int32_t before, int32_t now) {
    if (!IsHistoryAddress(device) || before == now)
        return;
    if (depth_ > 0) {
        auto [it, fresh] = openEntries_.try_emplace(device, HistoryEntry{device, before, now});
        if (!fresh)
            it->second.After = now;
        return;
    }
    HistoryStep step;
    step.Entries.push_back({device, before, now});
    Finish(std::move(step));
}

void History::BeginGesture(StepKind kind, const ParamTable& device, CatText label) {
    if (depth_++ > 0)
        return;
    openKind_ = kind;
    openLabel_ = std::move(label);
    openStart_ = device;
    openEntries_.clear();
}

void History::LabelGesture(CatText label) {
    if (depth_ > 0)
        openLabel_ = std::move(label);
}

void History::EndGesture(const ParamTable& device, bool tableChanges) {
    if (depth_ == 0 || --depth_ > 0)
        return;
    // Values changed directly in the tables during the gesture, as the write path did not see
    // them; values the write path saw keep their first "before".
    for (int s = 0; tableChanges && s <= SecSysVol; ++s) {
        for (int t = 0; t < SlotCount[size_t(s)]; ++t) {
            const Address a = MakeAddress(s, t);
            if ((*openStart_)[a] != device[a])
                openEntries_.try_emplace(a, HistoryEntry{a, (*openStart_)[a], device[a]});
        }
    }
    HistoryStep step;
    step.Kind = openKind_;
    step.Label = std::move(openLabel_);
    for (auto& [a, e] : openEntries_) {
        if (tableChanges)
            e.After = device[a];
        if (e.Before != e.After)
            step.Entries.push_back(e);
    }
    openEntries_.clear();
    openStart_.reset();
    if (!step.Entries.empty())
        Finish(std::move(step));
}

void History::Finish(HistoryStep step) {
    step.TimeMs = clock_();
    if (step.Kind == StepKind::Burst && done_ == steps_.size() && done_ > 0) {
        HistoryStep& last = steps_.back();
        if (last.Kind == StepKind::Burst && step.TimeMs - last.TimeMs <= kBurstMs &&
            SameAddresses(last, step)) {
            for (size_t i = 0; i < last.Entries.size(); ++i)
                last.Entries[i].After = step.Entries[i].After;
            last.TimeMs = step.TimeMs;
            Notify();
            return;
        }
    }
    Push(std::move(step));
}

void History::Push(HistoryStep step) {
    if (step.TimeMs == 0)
        step.TimeMs = clock_();
    steps_.erase(steps_.begin() + std::ptrdiff_t(done_), steps_.end());
    steps_.push_back(std::move(step));
    while (steps_.size() > depthLimit_)
        steps_.pop_front();
    done_ = steps_.size();
    Notify();
}

const HistoryStep* History::NextUndo() const {
    return CanUndo() ? &steps_[done_ - 1] : nullptr;
}

const HistoryStep* History::NextRedo() const {
    return CanRedo() ? &steps_[done_] : nullptr;
}

std::optional<HistoryStep> History::TakeUndo() {
    if (!CanUndo())
        return std::nullopt;
    --done_;
    Notify();
    return steps_[done_];
}

std::optional<HistoryStep> History::TakeRedo() {
    if (!CanRedo())
        return std::nullopt;
    ++done_;
    Notify();
    return steps_[done_ - 1];
}

void History::Notify() {
    if (Changed)
        Changed();
}

} // namespace dsp
