#include "params/AddressMap.h"

#include <algorithm>

#include "params/SectionMap.h"
#include "params/SlotLayout.h"

namespace dsp {

bool MusicGainEnabled(const ParamTable& device) {
    return device.At(SecMusic, kMusInputSource) != 0;
}

int SingOrDisco(const PageState& page) {
    return std::clamp(page.SingDisco, 0, 1);
}

int DelayMuteSection(int section, const PageState& page) {
    if (section == 7 || section == 8)
        return 7 + SingOrDisco(page);
    if (section == 15 || section == 16)
        return 15 + SingOrDisco(page);
    if (section == 19)
        return 19 + SingOrDisco(page);
    return page.OutputSection;
}

Address MapAddress(Address view, Variant variant, const PageState& page, const ParamTable& device) {
    int s = SectionOf(view);
    int t = SlotOf(view);
    if ((s == SecMic1 || s == SecMic2) && t != kMicLinkSlot && t != kMicEffectSend)
        s = page.MicSection;
    else if (s == SecMusic && t == kMusInputGainFirst)
        t = MusicGainSlotForInput(device.At(SecMusic, kMusInputSource));
    else if (s >= SecOut && s <= 19) {
        if (variant == Variant::A && (t == kOutDelay || t == kOutMute))
            s = DelayMuteSection(s, page);
        else
            s = page.OutputSection;
    } else if (s >= SecHint && s <= 24)
        s = page.HintSection;
    return MakeAddress(s, t);
}

} // namespace dsp
