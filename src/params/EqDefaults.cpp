#include "params/EqDefaults.h"

#include "params/SectionMap.h"

namespace dsp {

namespace {

constexpr int kDefaultGain = 120; // 0 dB
constexpr int kDefaultQ = 16;     // 1.00

constexpr int kFreqPlain[10] = {2, 32, 62, 92, 122, 152, 182, 212, 242, 272};
constexpr int kFreqMic[20] = {2,   25,  49,  73,  96,  120, 144, 167, 187, 215,
                              238, 262, 287, 299, 313, 323, 333, 343, 353, 360};
constexpr int kFreqAux[6] = {20, 129, 280, 20, 129, 280};

} // namespace

int DefaultBandFreq(int eqClass, int band) {
    if (band < 0)
        return 0;
    if (eqClass == 1)
        return band < 20 ? kFreqMic[band] : 0;
    if (eqClass == 6)
        return band < 6 ? kFreqAux[band] : 0;
    return band < 10 ? kFreqPlain[band] : 0;
}

int DefaultBandValue(int eqClass, int band, int offset) {
    switch (offset) {
    case kBandType:
        return PEQ;
    case kBandFreq:
        return DefaultBandFreq(eqClass, band);
    case kBandGain:
        return kDefaultGain;
    default:
        return kDefaultQ;
    }
}

} // namespace dsp
