#pragma once

#include <cstddef>

#include "link/Transport.h"

namespace dsp {

// What the request of a step sequence that is outstanding may be answered with. A read is
// answered by one frame: a section read by that section from the slot asked for, with the
// values the request implies (the whole section on serial and TCP, one 25-value packet over
// USB HID); a name or system item request by section 30 and the item's slot. A write is
// answered by an acknowledgement, never by a frame.
struct ExpectedAnswer {
    bool Active = false; // a request of a step sequence is outstanding
    bool Read = false;   // a read request (else a write, answered by an acknowledgement)
    int Section = 0;
    int Slot = 0;
    size_t MinData = 0; // data bytes the answer must carry at least
    size_t MaxData = 0; // and at most
};

// The answer a section read of `section` from `firstSlot` waits for on `transport`.
ExpectedAnswer ExpectSectionRead(int section, int firstSlot, TransportKind transport);
// The answer a read of system item `slot` (section 30) waits for: a mode name any text, the
// link password its characters, any other item a 16-bit value at least.
ExpectedAnswer ExpectSystemRead(int slot);
// A bulk write: an acknowledgement.
ExpectedAnswer ExpectWriteAck();

// Whether a checked frame of `section`, `slot` with `dataSize` data bytes answers the
// outstanding request. Anything else (another section or slot, fewer or more values, a frame
// where an acknowledgement is due) is a bad answer and must not be stored.
bool AnswerMatches(const ExpectedAnswer& expected, int section, int slot, size_t dataSize);

} // namespace dsp
