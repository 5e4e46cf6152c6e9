#pragma once

#include <optional>
#include <vector>

#include "history/History.h"
#include "params/ParamTable.h"
#include "params/Variant.h"

namespace dsp {

enum class AbSlot { None, A, B };

// The two A/B stores: whole copies of DeviceTable, and which one the window now plays.
class AbSnapshots {
public:
    // Takes the current settings into A or B; that store becomes the active one.
    void Store(AbSlot slot, const ParamTable& device);
    const ParamTable* Get(AbSlot slot) const;
    bool Has(AbSlot slot) const { return Get(slot) != nullptr; }
    AbSlot Active() const { return active_; }
    void SetActive(AbSlot slot) { active_ = slot; }
    // The store "A|B" switches to: the other one than the active, or A when none is active;
    // None when that store is empty.
    AbSlot SwitchTarget() const;

private:
    std::optional<ParamTable> a_, b_;
    AbSlot active_ = AbSlot::None;
};

// The parameters (every address a control of the variant edits, system items excepted) whose
// value differs between the current settings and a snapshot: Before the current value, After
// the snapshot's, ascending by address.
std::vector<HistoryEntry> SnapshotDiff(const ParamTable& current, const ParamTable& snapshot,
                                       Variant variant);

} // namespace dsp
