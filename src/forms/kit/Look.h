#pragma once

#include <QColor>
#include <QRect>

class QPainter;

namespace dsp::kit {

// Fills a box and draws its one-pixel border (an invalid colour leaves either out); a radius
// rounds the corners. The look of panes, marks, edits and buttons.
void PaintBox(QPainter& p, const QRect& r, const QColor& fill, const QColor& border, qreal radius);

} // namespace dsp::kit
