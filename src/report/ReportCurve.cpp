// The EQ curve of a device section as the graph draws it: every band and both crossovers
// through the filter-response math, summed in dB on the graph's grid.
#include <algorithm>
#include <cmath>
#include <vector>

#include "eq/Complexs.h"
#include "eq/EqGeometry.h"
#include "eq/FilterResponse.h"
#include "params/ScaleTables.h"
#include "params/SectionMap.h"
#include "params/SlotLayout.h"
#include "report/ReportModel.h"

namespace dsp {

namespace {

constexpr int kGainZero = 120; // raw gain of 0 dB

int FreqIndex(int32_t raw) {
    return std::clamp<int32_t>(raw, 0, kFrequencyCount - 1);
}

// The Q a band is drawn with: the scale's number at the slot live for its type.
float BandQ(const ParamTable& device, int section, int band, int type) {
    const int slot = BandSlot(section, band, IsShelfType(type) ? kBandShelfQ : kBandQ);
    const int32_t index = std::clamp<int32_t>(device.At(section, slot), 0, kQCount - 1);
    return float(QTable[size_t(index)]);
}

// Adds one band's curve to the sum.
void AddBand(std::vector<double>& sum, int freqIndex, int typeCode, float q, float gainDb) {
    std::vector<TComplex> curve(size_t(EQGridSteps) + 1);
    const double hz = FrequencyTable[size_t(FreqIndex(freqIndex))];
    BandResponse(curve.data(), EQGridSteps, int(std::nearbyint(hz)), uint8_t(typeCode), q, gainDb);
    for (size_t p = 0; p < sum.size(); ++p)
        sum[p] += curve[p].Re;
}

bool HighPassOff(int32_t type, int32_t freq) {
    return type == kFilterBypass || freq <= 0 || type < 0 || type > kFilterButterworth;
}
bool LowPassOff(int32_t type, int32_t freq) {
    return type == kFilterBypass || freq >= kFrequencyCount - 1 || type < 0 ||
           type > kFilterButterworth;
}

} // namespace

std::vector<double> SectionCurve(const ParamTable& device, int section) {
    std::vector<double> sum(size_t(EQGridSteps) + 1, 0.0);
    for (int b = 0; b < BandCount[section]; ++b) {
        const int type = device.At(section, BandSlot(section, b, kBandType));
        const int freq = device.At(section, BandSlot(section, b, kBandFreq));
        const int gain = device.At(section, BandSlot(section, b, kBandGain));
        if (type < BYPSS || type > HSEQ)
            continue; // drawn flat
        AddBand(sum, freq, type, BandQ(device, section, b, type), float(gain) / 5.0f - 24.0f);
    }
    if (const auto f = FilterSlotsOf(section)) {
        const int32_t hpType = device.At(section, f->hpType);
        const int32_t hpFreq = device.At(section, f->hpFreq);
        if (!HighPassOff(hpType, hpFreq))
            AddBand(sum, hpFreq, 100 + hpType, 0, 0);
        const int32_t lpType = device.At(section, f->lpType);
        const int32_t lpFreq = device.At(section, f->lpFreq);
        if (!LowPassOff(lpType, lpFreq))
            AddBand(sum, lpFreq, 200 + lpType, 0, 0);
    }
    return sum;
}

bool SectionEqFlat(const ParamTable& device, int section) {
    for (int b = 0; b < BandCount[section]; ++b) {
        const int type = device.At(section, BandSlot(section, b, kBandType));
        const int gain = device.At(section, BandSlot(section, b, kBandGain));
        if (type >= PEQ && type <= HSEQ && gain != kGainZero)
            return false;
    }
    if (const auto f = FilterSlotsOf(section)) {
        if (!HighPassOff(device.At(section, f->hpType), device.At(section, f->hpFreq)) ||
            !LowPassOff(device.At(section, f->lpType), device.At(section, f->lpFreq)))
            return false;
    }
    return true;
}

} // namespace dsp
