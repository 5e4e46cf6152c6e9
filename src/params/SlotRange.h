#pragma once

#include "params/ParamTable.h"
#include "params/ValueFormat.h"
#include "params/Variant.h"

namespace dsp {

// What a device address can hold: the raw range of the value behind it, as the value scales
// and the section map give it (a level slider's 0-200, a band gain's 0-180, a two-state
// button's 0-1, a list's items). Slots that no control shows hold any 16-bit value the link
// carries (0-65535).

constexpr RawRange kWireRange{0, 65535};

struct SlotRange {
    RawRange range = kWireRange;
    // The FormatCode whose scale gives the range; 0 for buttons, lists and unknown slots.
    int formatCode = 0;
    // False when no scale or control is known for the slot and the range is the wire's.
    bool known = false;
};

// Range of the value at a device address (section 0-30, slot 0-164) in a variant.
SlotRange SlotRangeOf(Address device, Variant variant);

} // namespace dsp
