#pragma once

#include <QColor>
#include <QRect>
#include <QSize>

class QPainter;
class QStyleOption;
class QStyleOptionFrame;
class QStyleOptionHeader;
class QWidget;

namespace dsp::kit {

// Lists and tables: white inside a thin light border.
bool IsItemList(const QWidget* widget);
void PaintItemListFrame(QPainter& p, const QStyleOption& frame);
// The grid of a table: a shade darker than the white it is drawn on.
QRgb ItemGridColour();

// Header sections: light grey, a thin line on the right, the caption in a small padding. The
// section's size is the base style's plus that padding and line.
QSize HeaderSectionSize(const QSize& base);
QRect HeaderLabelRect(const QRect& section);
void PaintHeaderSection(QPainter& p, const QStyleOptionHeader& header);

// A line edit of its own (not the text part of a spin or combo box) that is switched off shows
// a grey face; its frame, if it has one, is the base style's, drawn by the caller.
bool IsOwnLineEdit(const QWidget* widget);
// A line edit without a frame (the text part of a spin box) is as high as its text and
// margins, nothing more.
QSize LineEditSize(const QStyleOptionFrame& edit, const QSize& contents);
void PaintDisabledEditFace(QPainter& p, const QStyleOptionFrame& edit);

} // namespace dsp::kit
