#pragma once

#include "forms/LinkControls.h"
#include "params/Variant.h"

class QWidget;

namespace dsp {
class GroupBox;
} // namespace dsp

// The parts of the main window around the pages: title bar, channel button bar, link-password
// prompt, hidden working controls and the pop-up menus. The EQ graph panel is the window's own
// EqGraph, placed by BuildMainForm.
namespace dsp::forms {

QWidget* BuildTitleBar(QWidget* form, Variant v);
// Fills link.linkBtn, link.unlinkBtn and link.linkLabel.
QWidget* BuildButtonBar(QWidget* parent, Variant v, LinkControls& link);
GroupBox* BuildPasswordGate(QWidget* form);
// Fills link.comPorts.
void BuildWorkingControls(QWidget* form, LinkControls& link);
void BuildPopupMenus(QWidget* form);

} // namespace dsp::forms
