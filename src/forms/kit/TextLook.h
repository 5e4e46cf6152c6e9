#pragma once

#include <QColor>

class QWidget;

namespace dsp::kit {

// The colour of a widget's own text (its palette's WindowText, in every state), for labels
// whose colour says what they are.
void SetForeground(QWidget& w, const QColor& c);

// The widget's font at a pixel size, bold or not; the family stays the inherited one.
void SetFontPixels(QWidget& w, int pixels, bool bold);

} // namespace dsp::kit
