#pragma once

// A venue's settings for the report tests: a few channels tuned, the rest left flat with
// their EQ bypassed.

#include "params/EqDefaults.h"
#include "params/ParamTable.h"
#include "params/SectionMap.h"
#include "params/SlotLayout.h"

namespace dsp::test {

struct BandSetting {
    int section, band, type, freq, gain, q;
};

inline void SetBand(ParamTable& t, const BandSetting& b) {
    t.At(b.section, BandSlot(b.section, b.band, kBandType)) = b.type;
    t.At(b.section, BandSlot(b.section, b.band, kBandFreq)) = b.freq;
    t.At(b.section, BandSlot(b.section, b.band, kBandGain)) = b.gain;
    t.At(b.section, BandSlot(b.section, b.band, IsShelfType(b.type) ? kBandShelfQ : kBandQ)) = b.q;
}

// Every EQ at its reset values, every low-pass open, every EQ bypassed.
inline ParamTable FlatBypassedTable() {
    ParamTable t;
    for (int s = 0; s <= SecHint + 2; ++s) {
        for (int b = 0; b < BandCount[s]; ++b)
            for (int o = 0; o < kBandSlots; ++o)
                t.At(s, BandSlot(s, b, o)) = DefaultBandValue(EqClassOfSection(s), b, o);
        if (const auto f = FilterSlotsOf(s))
            t.At(s, f->lpFreq) = 360;
        if (BypassAllSlot(s) >= 0)
            t.At(s, BypassAllSlot(s)) = 1;
    }
    for (int s = SecOut; s < SecOut + 2 * kOutputCount; ++s) {
        t.At(s, kOutLevel) = 100;
        t.At(s, 0) = 100;
    }
    for (int slot = 0; slot < kSysVolSlots; ++slot)
        t.At(SecSysVol, slot) = 60 + slot;
    t.At(SecMusic, kMusPitch) = 7; // no key shift
    for (int n = 1; n <= kAuxBandCount; ++n) {
        t.At(SecAux, AuxMaxBoostSlot(n)) = 150; // +6.0 dB
        t.At(SecAux, AuxMaxCutSlot(n)) = 90;    // -6.0 dB
    }
    return t;
}

// Music, MIC 1, Main L (sets differ) and SUB (sets equal) tuned; MIC 2, the effects and the
// other outputs flat and bypassed.
inline ParamTable VenueTable() {
    ParamTable t = FlatBypassedTable();
    t.At(SecMusic, BypassAllSlot(SecMusic)) = 0;
    SetBand(t, {SecMusic, 0, LSEQ, 96, 140, 10});  // 125 Hz, +4.0 dB, shelf Q 0.71
    SetBand(t, {SecMusic, 2, PEQ, 204, 105, 16});  // 1000 Hz, -3.0 dB, Q 1.00
    SetBand(t, {SecMusic, 9, HSEQ, 312, 110, 16}); // 8000 Hz, -2.0 dB, shelf Q 1.00
    t.At(SecMusic, 7) = 2;                         // high-pass Butterworth
    t.At(SecMusic, 8) = 73;                        // at 80.3 Hz

    t.At(SecMic1, BypassAllSlot(SecMic1)) = 0;
    SetBand(t, {SecMic1, 4, PEQ, 240, 90, 40});   // 2000 Hz, -6.0 dB, Q 4.00
    SetBand(t, {SecMic1, 14, PEQ, 270, 130, 20}); // 3560 Hz, +2.0 dB, Q 1.26

    const int mainL = OutputFirstSection(1);
    t.At(mainL, BypassAllSlot(mainL)) = 0;
    t.At(mainL + 1, BypassAllSlot(mainL)) = 0;
    SetBand(t, {mainL, 1, PEQ, 120, 100, 28});     // sing: 198 Hz, -4.0 dB, Q 2.00
    SetBand(t, {mainL + 1, 0, LSEQ, 72, 150, 16}); // disco: 78.7 Hz, +6.0 dB
    t.At(mainL, kOutDelay) = 125;                  // 12.5 ms
    t.At(mainL + 1, kOutDelay) = 125;

    const int sub = OutputFirstSection(3);
    for (int s : {sub, sub + 1}) {
        t.At(s, BypassAllSlot(s)) = 0;
        t.At(s, 24) = 2;                      // low-pass Butterworth
        t.At(s, 25) = 73;                     // at 80.3 Hz
        SetBand(t, {s, 0, PEQ, 60, 135, 16}); // 62.5 Hz, +3.0 dB
        t.At(s, kOutMute) = 0;
    }
    t.At(OutputFirstSection(6), kOutMute) = 1; // SUR R muted
    t.At(OutputFirstSection(6) + 1, kOutMute) = 1;
    return t;
}

} // namespace dsp::test
