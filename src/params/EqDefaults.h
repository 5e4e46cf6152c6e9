#pragma once

namespace dsp {

// The EQ band values that EQ Reset leaves: every band a 0 dB PEQ at Q 1.00, spread over the
// frequency range by the channel's EqClass.

// Default frequency index of EQ band `band` (from 0) for EqClass eqClass.
int DefaultBandFreq(int eqClass, int band);
// Default raw value of band parameter `offset` (type, frequency, gain, Q, shelf Q).
int DefaultBandValue(int eqClass, int band, int offset);

} // namespace dsp
