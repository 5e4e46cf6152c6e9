#pragma once

// Filter text as measurement programs and equalizers read it, written from device bands.
// Every value is written as the device's table text, so reading the text back gives the
// same raw values.

#include <string>
#include <string_view>

#include "filters/DeviceBand.h"

namespace dsp {

enum class FilterTextFormat {
    EqualizerConfig, // "Filter 1: ON PK Fc 56.8 Hz Gain -14.8 dB Q 2.00"
    FilterSettings,  // a header block, then padded "Filter  1: ON  PK  Fc  56.8 Hz ..." lines
};

// The text of a channel's EQ. title names the channel in the header or the comment line.
// PEQ bands are written as PK, shelves as LSC/HSC with their slope in dB per 12 dB
// ("LSC 12 dB": slope 1.00), BYPSS bands as OFF PK lines, a Bessel high-pass or low-pass as
// HPQ/LPQ with Q 0.58 and a Butterworth one as HP/LP (a bypassed one is left out).
std::string WriteFilterText(const ChannelEq& eq, FilterTextFormat format, std::string_view title);

// "#0.0" text of a raw gain ("-14.8", "0.0", "12.0").
std::string GainText(int gainRaw);

// A shelf slope index (0-24) as dB per 12 dB, shortest exact text ("4.8", "12", "5.04").
std::string SlopeDbText(int qIndex);

} // namespace dsp
