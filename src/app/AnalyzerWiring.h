#pragma once

namespace dsp {

class AutoEqDialog;
class RtaController;

// Gives the auto-EQ dialog the analyzer's captured trace as its measurement: the one chosen in
// the analyzer's panel, else the newest. Nothing when no trace was captured.
void OfferTraceToAutoEq(const RtaController& analyzer, AutoEqDialog& dialog);

} // namespace dsp
