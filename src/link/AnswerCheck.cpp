#include "link/AnswerCheck.h"

#include <algorithm>

#include "params/SectionMap.h"

namespace dsp {

namespace {

constexpr int kHidPacketValues = 25;
constexpr int kNameSlot1 = 0;
constexpr int kNameSlot2 = 32;
constexpr int kPasswordSlot = 5;
constexpr size_t kMaxData = 255 - 4;

} // namespace

ExpectedAnswer ExpectSectionRead(int section, int firstSlot, TransportKind transport) {
    ExpectedAnswer e;
    e.Active = true;
    e.Read = true;
    e.Section = section;
    e.Slot = firstSlot;
    const int left =
        section >= 0 && section < kSectionCount ? std::max(0, SlotCount[section] - firstSlot) : 0;
    if (transport == TransportKind::UsbHid) {
        // One packet: the values left in the section, at most 25; a device may fill the
        // last packet up to 25 values.
        e.MinData = 2 * size_t(std::min(left, kHidPacketValues));
        e.MaxData = 2 * size_t(kHidPacketValues);
    } else {
        e.MinData = e.MaxData = 2 * size_t(left);
    }
    return e;
}

ExpectedAnswer ExpectSystemRead(int slot) {
    ExpectedAnswer e;
    e.Active = true;
    e.Read = true;
    e.Section = SecSystem;
    e.Slot = slot;
    const bool text = slot == kNameSlot1 || slot == kNameSlot2 || slot == kPasswordSlot;
    e.MinData = text ? 0 : 2;
    e.MaxData = kMaxData;
    return e;
}

ExpectedAnswer ExpectWriteAck() {
    ExpectedAnswer e;
    e.Active = true;
    e.Read = false;
    return e;
}

bool AnswerMatches(const ExpectedAnswer& expected, int section, int slot, size_t dataSize) {
    if (!expected.Active)
        return true;
    if (!expected.Read)
        return false;
    return section == expected.Section && slot == expected.Slot && dataSize >= expected.MinData &&
           dataSize <= expected.MaxData;
}

} // namespace dsp
