#pragma once

#include <cstdint>

#include "link/LinkContext.h"
#include "params/AddressMap.h"

namespace dsp {

// MapAddress (params/AddressMap.h) with the link's variant, page state and DeviceTable.
Address MapAddress(const LinkContext& ctx, Address view);

// The follow-up a command address arms when it is sent at once (a DisCheckWindow mode), 0 none.
int CommandFollowUp(Address device);

// Stores a value in both tables and sends nothing: ViewTable at the view address, DeviceTable
// at its device address (MapAddress). Returns the device address; when the page selections
// point it outside the table only ViewTable is written. before, when given, receives the value
// DeviceTable held there.
Address StoreValue(LinkContext& ctx, Address view, int32_t value, int32_t* before = nullptr);

// Stores a changed value in both tables (StoreValue) and, online, sends it or queues it
// behind the frame that is still unanswered.
void SendDatatoMCU(LinkContext& ctx, Address view, int32_t value);
// Stores a value at a device address in DeviceTable and sends or queues it as SendDatatoMCU
// does (ViewTable follows with the next page refresh). Writes taken back by the undo history
// and the A/B switch; they are not offered to the history's recorder.
void SendDeviceValue(LinkContext& ctx, Address device, int32_t value);
// The sending half of both: online and not suppressed, sends the value stored at a device
// address at once when the line is idle, else queues it.
void SendStoredValue(LinkContext& ctx, Address device, int32_t value);
// SendDatatoMCU, then nothing else is sent before the device has answered.
void SendEQDatatoMCU(LinkContext& ctx, Address view, int32_t value);

// Online phase: when the line is free, sends the next queued write. Returns whether it sent.
bool SendNextQueued(LinkContext& ctx);

// Sends the last write again: the one taken from the queue last, whose answer has not come.
// Its answer frees the line for the writes waiting behind it.
void ResendLastWrite(LinkContext& ctx);

// Refills ViewTable from DeviceTable through MapAddress for the sections now shown.
void RebuildView(LinkContext& ctx);

} // namespace dsp
