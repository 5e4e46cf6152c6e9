#pragma once

// The boxes the kit and the window's style paint: faces with a border and rounded corners.

#include <QColor>
#include <QRect>

class QPainter;

namespace dsp::kit {

// Fills a box and draws its one-pixel border (an invalid colour leaves either out); a radius
// rounds the corners. The look of panes, marks, edits and buttons.
void PaintBox(QPainter& p, const QRect& r, const QColor& fill, const QColor& border, qreal radius);

// A filled box with an even border of `border` pixels and round corners of `radius`, drawn
// antialiased the way the kit's rounded controls (track bars, the password gate) have always
// looked: the fill is a path through the middle of the border, the border straight edges
// plus quarter arcs. A radius the box is too small for draws square corners; a border of 0
// draws none.
void PaintRoundBox(QPainter& p, const QRect& r, const QColor& fill, int border,
                   const QColor& borderColor, int radius);

} // namespace dsp::kit
