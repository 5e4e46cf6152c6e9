#pragma once

#include <QColor>
#include <QRect>

class QPainter;

namespace dsp::kit {

// A filled box with an even border of `border` pixels and round corners of `radius`, drawn
// antialiased the way the kit's rounded controls (track bars, the password gate) have always
// looked: the fill is a path through the middle of the border, the border straight edges
// plus quarter arcs. A radius the box is too small for draws square corners; a border of 0
// draws none.
void PaintRoundBox(QPainter& p, const QRect& r, const QColor& fill, int border,
                   const QColor& borderColor, int radius);

} // namespace dsp::kit
