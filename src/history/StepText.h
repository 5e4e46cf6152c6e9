#pragma once

#include <string>

#include "catalogue/Catalogue.h"
#include "history/History.h"

namespace dsp {

// Name of a step as the window shows it: one value with its change
// ("Out 1 (sing) · EQ band 3 · Gain -4.0dB → -6.2dB"), two values of one group
// ("Music · EQ band 3 · Frequency 1000Hz → 1200Hz, Gain 0.0dB → 3.0dB"), else the gesture's
// label or the number of values, with the channel when they share one
// ("EQ Reset · Music (100 values)").
std::string StepName(const HistoryStep& step, const Catalogue& catalogue, bool chinese);

// "Undo: …" / "撤销：…", "Redo: …" / "重做：…"; the bare verb when there is no step.
std::string UndoTip(const HistoryStep* step, const Catalogue& catalogue, bool chinese);
std::string RedoTip(const HistoryStep* step, const Catalogue& catalogue, bool chinese);

// The status line after an undo or redo; names how many values had changed since the step
// was made (a mode recall or reload) when there were any.
std::string AppliedText(bool undo, const HistoryStep& step, int changedSince,
                        const Catalogue& catalogue, bool chinese);

} // namespace dsp
