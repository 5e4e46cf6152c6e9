#include "editing/EqPresets.h"

#include "editing/ButtonStates.h"
#include "editing/PageRefresh.h"
#include "forms/kit/Kit.h"
#include "link/WritePath.h"
#include "params/SectionMap.h"
#include "params/SlotLayout.h"

namespace dsp {

EqPresets::EqPresets(EditSession& session, ButtonStates& buttons, PageRefresh& refresh)
    : s_(session), buttons_(buttons), refresh_(refresh) {}

void EqPresets::ResetEq(int s) {
    PageState& page = s_.Page();
    if (s != 100) {
        if (s == SecEcho)
            s = page.EffectSection;
        else if (s == SecMic1)
            s = page.MicSection;
        else if (s == SecOut)
            s = page.OutputSection;
        else if (s == SecHint)
            s = page.HintSection;
    }
    ParamTable& view = s_.View();
    ParamTable& device = s_.Device();
    for (int d = 0; d <= 24; ++d) {
        if (d != s && s != 100)
            continue;
        const int eqClass = EqClassOfSection(d);
        for (int b = 0; b < BandCount[size_t(d)]; ++b)
            for (int i = 0; i < kBandSlots; ++i) {
                const int k = BandSlot(d, b, i);
                const int value = DefaultBandValue(eqClass, b, i);
                if (page.SingDisco == 0 || s == 100) {
                    device.At(d, k) = value;
                    view.At(d, k) = value;
                } else {
                    const Address mapped = MapAddress(s_.Link(), MakeAddress(d, k));
                    if (IsValidAddress(mapped))
                        device[mapped] = value;
                }
            }
        // One reset command for the whole block instead of a write per band.
        if (s != 100 && EqBlock[size_t(d)] >= 0)
            s_.SendEq(MakeAddress(SecEqReset, EqBlock[size_t(d)]), 1);
    }
    refresh_.RefreshPage(s);
}

void EqPresets::RedrawSelectedBand() {
    PageState& page = s_.Page();
    const int sheet = SlotOf(page.CurrentEqAddress);
    const int band = sheet < int(page.SelectedBands.size()) ? page.SelectedBands[size_t(sheet)] : 0;
    if (s_.RedrawEQ)
        s_.RedrawEQ(band, page.CurrentSection);
}

void EqPresets::EQResetBtnClick() {
    PageState& page = s_.Page();
    ResetEq(page.CurrentSection);
    if (s_.SelectPage)
        page.CurrentEqAddress = s_.SelectPage(page.CurrentPage);
    refresh_.RefreshPage(page.CurrentSection);
    RedrawSelectedBand();
}

void EqPresets::MusEQAllpassBtnClick(QWidget* button) {
    auto* pass = qobject_cast<BmpButton*>(button);
    if (!pass || !IsValidAddress(pass->tag()))
        return;
    PageState& page = s_.Page();
    const Address a = pass->tag();
    const int value = buttons_.ButtonState(pass, kModeToggle);
    page.EqPassOf[size_t(SectionOf(a))] = value;
    page.EqPass = value;
    s_.Send(a, value);
    if (QWidget* label = s_.Regions().eqPassLabel)
        label->setVisible(value == 1);
    refresh_.UpdateOutputEnable(page.CurrentSection, page.CurrentSection);
}

void EqPresets::SingModeBtnClick(QWidget* button) {
    if (!button)
        return;
    PageState& page = s_.Page();
    const int value = button == s_.Controls().bar.discoBtn ? 1 : 0;
    s_.Send(MakeAddress(SecMusic, kMusSingDisco), value);
    page.SingDisco = value;
    if (s_.SelectPage)
        page.CurrentEqAddress = s_.SelectPage(page.CurrentPage);
    refresh_.RefreshPage(page.CurrentSection);
    RedrawSelectedBand();
}

} // namespace dsp
