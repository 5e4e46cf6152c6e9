#pragma once

#include <string>

#include "catalogue/Catalogue.h"

namespace dsp {

// The tooltip of a control bound to a parameter: its full name, then what it can hold, in the
// interface's language: "Out 1 (sing) · EQ band 3 · Gain: −24.0…+12.0 dB, step 0.2 dB",
// "MIC 1 · EQ band 2 · Frequency: 19.7…20200 Hz, 361 steps (1/36 octave)",
// "Music · EQ band 1 · Type: BYPSS / PEQ / LSEQ / HSEQ".
std::string ParamTip(const ParamEntry& entry, bool chinese);

// What the entry can hold, without its name: "−24.0…+12.0 dB, step 0.2 dB".
std::string ParamRangeText(const ParamEntry& entry, bool chinese);

} // namespace dsp
