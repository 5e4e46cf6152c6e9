#include "history/Snapshots.h"

#include "catalogue/Catalogue.h"

namespace dsp {

void AbSnapshots::Store(AbSlot slot, const ParamTable& device) {
    if (slot == AbSlot::A)
        a_ = device;
    else if (slot == AbSlot::B)
        b_ = device;
    else
        return;
    active_ = slot;
}

const ParamTable* AbSnapshots::Get(AbSlot slot) const {
    if (slot == AbSlot::A && a_)
        return &*a_;
    if (slot == AbSlot::B && b_)
        return &*b_;
    return nullptr;
}

AbSlot AbSnapshots::SwitchTarget() const {
    const AbSlot target = active_ == AbSlot::A ? AbSlot::B : AbSlot::A;
    return Has(target) ? target : AbSlot::None;
}

std::vector<HistoryEntry> SnapshotDiff(const ParamTable& current, const ParamTable& snapshot,
                                       Variant variant) {
    std::vector<HistoryEntry> diff;
    for (const ParamEntry& p : Catalogue::Of(variant).Entries()) {
        if (!IsHistoryAddress(p.Addr) || current[p.Addr] == snapshot[p.Addr])
            continue;
        diff.push_back({p.Addr, current[p.Addr], snapshot[p.Addr]});
    }
    return diff;
}

} // namespace dsp
