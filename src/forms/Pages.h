#pragma once

#include "forms/FormControls.h"
#include "forms/LinkControls.h"
#include "forms/PageWidgets.h"
#include "params/Variant.h"

class QWidget;

namespace dsp {
class TabSheet;
class PageControl;
} // namespace dsp

// Builders of the channel pages (the sheets of FormPageItem) and of the settings sheets.
// Each fills a sheet that the main form has created.
namespace dsp::forms {

// Fills the input controls of c.system and the strip's scroll bar.
void BuildMusicPage(TabSheet* sheet, Variant v, PageWidgets& widgets, FormControls& c);
// Fills widgets.micLimiter, widgets.micNoiseGate and the strip's scroll bar.
void BuildMicPage(TabSheet* sheet, Variant v, PageWidgets& widgets);
// Fills widgets.effectPages and the strips' scroll bars.
void BuildEffectPage(TabSheet* sheet, Variant v, PageWidgets& widgets);
// Fills the output page's controls of widgets.
void BuildOutputPage(TabSheet* sheet, Variant v, PageWidgets& widgets);
// Fills widgets.hintBandGroups and the service page's controls of c.
void BuildHintPage(TabSheet* sheet, Variant v, PageWidgets& widgets, FormControls& c);
// Fills widgets.auxPages and the auxiliary page's controls of c.system.
void BuildAuxPage(TabSheet* sheet, Variant v, PageWidgets& widgets, FormControls& c);
// Fills link.deviceId.
void BuildSystemPage(TabSheet* sheet, Variant v, LinkControls& link);

// Fill link.ipEdit and link.portEdit and the sheets' controls of c.
void BuildMainSettingSheet(TabSheet* sheet, Variant v, LinkControls& link, FormControls& c);
void BuildSystemSettingSheet(TabSheet* sheet, Variant v, FormControls& c);
void BuildUserSettingSheet(TabSheet* sheet, Variant v, FormControls& c);

} // namespace dsp::forms
