#include "params/SlotRange.h"

#include "params/ScaleTables.h"
#include "params/SectionMap.h"
#include "params/SlotLayout.h"

namespace dsp {

namespace {

constexpr int kBandTypeMax = HSEQ; // BYPSS, PEQ, LSEQ, HSEQ
constexpr int kFilterTypeMax = 2;  // bypass, Bessel, Butterworth
constexpr int kInputSourceMax = 9; // auto ... the last HDMI input
constexpr int kAuxGainStepMax = 4; // 0.2 ... 1.0 dB
constexpr int kSysVolMax = 84;     // the system volume sliders
constexpr int kRoutingMax = 2;     // L+R, left, right
constexpr int kModeMax = 15;       // the 16 modes of a bank

SlotRange Scale(int code, int bandType = 0) {
    const auto r = RawRangeOf(code, bandType);
    return r ? SlotRange{*r, code, true} : SlotRange{};
}

SlotRange Choice(int max) {
    return SlotRange{{0, max}, 0, true};
}

const SlotRange kSwitch = Choice(1);

// Slots of the EQ bands of a section, or none when the slot is not one of them.
std::optional<SlotRange> BandSlotRange(int section, int slot) {
    const int first = FirstEqSlot[section];
    const int bands = BandCount[section];
    if (bands == 0 || slot < first || slot >= first + kBandSlots * bands)
        return std::nullopt;
    switch ((slot - first) % kBandSlots) {
    case kBandType:
        return Choice(kBandTypeMax);
    case kBandFreq:
        return Scale(2);
    case kBandGain:
        return Scale(3);
    case kBandQ:
        return Scale(4, PEQ);
    default:
        return Scale(4, LSEQ); // the shelf Q
    }
}

// The high-pass and low-pass (type, frequency) pairs and the EQ pass switch before the bands.
std::optional<SlotRange> FilterSlotRange(int section, int slot) {
    if (const auto f = FilterSlotsOf(section)) {
        if (slot == f->hpType || slot == f->lpType)
            return Choice(kFilterTypeMax);
        if (slot == f->hpFreq || slot == f->lpFreq)
            return Scale(6);
    }
    if (slot == BypassAllSlot(section))
        return kSwitch;
    return std::nullopt;
}

SlotRange MusicSlot(int slot) {
    if (slot >= kMusInputGainFirst && slot < kMusInputGainFirst + kMusInputGainCount)
        return Scale(5);
    switch (slot) {
    case kMusPitch:
        return Scale(21);
    case 11: // the EQ pass switch's first slot
    case kMusAutoManual:
    case kMusSingDisco:
        return kSwitch;
    case kMusInputSource:
        return Choice(kInputSourceMax);
    default:
        return {};
    }
}

SlotRange MicSlot(int slot) {
    // Input gain, feedback eliminator, noise gate (threshold, attack, release), limiter
    // (threshold, attack, release, ratio).
    constexpr int codes[9] = {22, 23, 24, 17, 16, 25, 17, 16, 15};
    if (slot >= 0 && slot < 9)
        return Scale(codes[slot]);
    if (slot == kMicLinkSlot)
        return kSwitch;
    if (slot == kMicEffectSend)
        return Scale(29);
    return {};
}

SlotRange EchoSlot(int slot) {
    // Effect level, phase, direct level, phase, pre-delay, time, repeat, second pre-delay,
    // second time.
    constexpr int codes[9] = {8, -1, 8, -1, 26, 11, 8, 8, 10};
    if (slot >= 0 && slot < 9)
        return codes[slot] < 0 ? kSwitch : Scale(codes[slot]);
    return {};
}

SlotRange ReverbSlot(int slot) {
    // Effect level, phase, direct level, phase, pre-delay, time.
    constexpr int codes[6] = {8, -1, 8, -1, 11, 12};
    if (slot >= 0 && slot < 6)
        return codes[slot] < 0 ? kSwitch : Scale(codes[slot]);
    return {};
}

SlotRange OutputSlot(int slot) {
    if (slot >= 0 && slot < 16) // source levels, each followed by its phase
        return slot % 2 == 0 ? Scale(9) : kSwitch;
    switch (slot) {
    case kOutDelay:
        return Scale(18);
    case kOutMute:
    case kOutPhase:
        return kSwitch;
    case 18: // limiter threshold, attack, release, ratio
        return Scale(14);
    case 19:
        return Scale(17);
    case 20:
        return Scale(16);
    case 21:
        return Scale(15);
    case kOutLevel:
        return Scale(9);
    default:
        return {};
    }
}

SlotRange AuxSlot(int slot) {
    if (slot == kAuxGainStep)
        return Choice(kAuxGainStepMax);
    if (slot >= kAuxLimitFirst && slot < kAuxLimitFirst + 2 * kAuxBandCount)
        return Scale((slot - kAuxLimitFirst) % 2 == 0 ? 27 : 28); // maximum boost, maximum cut
    return {};
}

SlotRange SystemSlot(int slot, Variant variant) {
    switch (slot) {
    case kSysMode:
    case kSysMode2:
        return Choice(kModeMax);
    case kSysCenRouting:
    case kSysSubRouting:
        return variant == Variant::A ? Choice(kRoutingMax) : SlotRange{};
    default:
        return {};
    }
}

} // namespace

SlotRange SlotRangeOf(Address device, Variant variant) {
    if (!IsValidAddress(device))
        return {};
    const int section = SectionOf(device);
    const int slot = SlotOf(device);
    if (section < kSectionCount && slot >= SlotCount[section])
        return {};
    if (const auto band = BandSlotRange(section, slot))
        return *band;
    if (const auto filter = FilterSlotRange(section, slot))
        return *filter;
    if (section == SecMusic)
        return MusicSlot(slot);
    if (section == SecMic1 || section == SecMic2)
        return MicSlot(slot);
    if (section == SecEcho)
        return EchoSlot(slot);
    if (section == SecReverb)
        return ReverbSlot(slot);
    if (OutputOfSection(section) != 0)
        return OutputSlot(slot);
    if (section == SecAux)
        return AuxSlot(slot);
    if (section == SecSysVol && slot < kSysVolSlots)
        return Choice(kSysVolMax);
    if (section == SecSystem)
        return SystemSlot(slot, variant);
    return {};
}

} // namespace dsp
