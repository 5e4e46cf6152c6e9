#pragma once

#include <QSize>

class QFont;
class QLabel;
class QString;

namespace dsp::kit {

// The two size hints of a label.
struct LabelHints {
    QSize hint;
    QSize minimum;
};

// A label's size hints, measured once for every label of the program that shows the same plain
// text in the same font with the same alignment, margins, frame and minimum size: the band
// strips repeat a handful of captions hundreds of times, and laying out text to measure it is
// most of what a label costs to build. The first label of its kind is measured by QLabel itself;
// rich text and pictures are always measured afresh.
LabelHints CachedLabelHints(const QLabel& label);

// The width of the bounding rectangle of `text` in `font` (QFontMetrics::boundingRect), measured
// once for the whole program: the combo boxes of the band strips list the same items.
int CachedTextWidth(const QFont& font, const QString& text);

// The size of `text` in `font` with its mnemonic shown as an underline (QFontMetrics::size),
// measured once for the whole program: tab bars ask for their tabs' sizes again at every layout.
QSize CachedTextSize(const QFont& font, const QString& text);

} // namespace dsp::kit
