#pragma once

#include "params/PageState.h"
#include "params/ParamTable.h"
#include "params/Variant.h"

namespace dsp {

// Translation of the address a control is bound to (view address) into the device address.

// Device address of a view address. Shared pages go to the section now shown: the microphone
// page (except slots 13 and 115) to MicSection, the output page to OutputSection (variant A
// keeps the right-hand outputs' delay and mute, slots 16 and 17, on their own output and picks
// its sing or disco section), the hidden-EQ page to HintSection. The music input gain (0, 0)
// goes to the gain slot of the input selected in DeviceTable (0, 65).
Address MapAddress(Address view, Variant variant, const PageState& page, const ParamTable& device);

// Whether the music input gain controls are enabled: not while the input is automatic.
bool MusicGainEnabled(const ParamTable& device);

// The sing (0) or disco (1) set an output page shows.
int SingOrDisco(const PageState& page);

// Variant A: the device section of the delay and mute slots (16, 17) of output section
// `section` (5-19): a right-hand output (7/8, 15/16, 19) keeps its own output and takes its
// sing or disco set; any other goes to the output shown.
int DelayMuteSection(int section, const PageState& page);

} // namespace dsp
