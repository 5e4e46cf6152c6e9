#pragma once

#include "forms/FormControls.h"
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

// Each fills the typed pointers of what it builds.
QWidget* BuildTitleBar(QWidget* form, Variant v, WindowControls& window);
// Fills link.linkBtn, link.unlinkBtn and link.linkLabel too.
QWidget* BuildButtonBar(QWidget* parent, Variant v, LinkControls& link, FormControls& c);
GroupBox* BuildPasswordGate(QWidget* form, LockControls& locks);
// Fills link.comPorts too.
void BuildWorkingControls(QWidget* form, LinkControls& link, WindowControls& window);
void BuildPopupMenus(QWidget* form, FormControls& c);

} // namespace dsp::forms
