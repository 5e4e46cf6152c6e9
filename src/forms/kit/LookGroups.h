#pragma once

#include <QRect>
#include <QStyle>

class QPainter;
class QStyleOptionGroupBox;
class QWidget;

namespace dsp::kit {

// The group box look: a light face with a thin rounded border under a grey caption that
// sits above the border at the top left. A box with the property "bare" has no room above its
// border (its caption, if any, lies on the border); "plain" also leaves out face and border.
QRect GroupBoxRect(const QStyleOptionGroupBox& box, QStyle::SubControl sub, const QWidget* widget);
void PaintGroupBox(QPainter& p, const QStyleOptionGroupBox& box, const QWidget* widget);

} // namespace dsp::kit
