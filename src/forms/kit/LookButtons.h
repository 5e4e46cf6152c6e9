#pragma once

#include <QSize>

class QPainter;
class QStyle;
class QStyleOptionButton;
class QWidget;

namespace dsp::kit {

// The push button look: white with a thin grey rounded border, the text tight inside a small
// padding; pressed, the button fills with the accent and its text turns white.
QSize PushButtonSize(const QSize& contents);
// Draws the whole button; `base` draws the caption (text and icon) in the rect given.
void PaintPushButton(QPainter& p, const QStyleOptionButton& button, const QWidget* widget,
                     const QStyle& base);

} // namespace dsp::kit
