#include "forms/kit/LookItems.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QStyleOptionFrame>
#include <QStyleOptionHeader>
#include <QTableWidget>

#include "forms/kit/BoxPaint.h"
#include "forms/kit/Palette.h"

namespace dsp::kit {

namespace {

constexpr int kHeaderPadX = 4;
constexpr int kHeaderPadY = 1;
const QColor kHeader(0xEE, 0xF0, 0xF3);
const QColor kBorder(0xD6, 0xDA, 0xE0);
const QColor kDisabledEdit(0xF0, 0xF1, 0xF3);

} // namespace

bool IsItemList(const QWidget* widget) {
    return qobject_cast<const QListWidget*>(widget) || qobject_cast<const QTableWidget*>(widget);
}

void PaintItemListFrame(QPainter& p, const QStyleOption& frame) {
    PaintBox(p, frame.rect, Field, kBorder, 0);
}

QRgb ItemGridColour() {
    return Field.darker(120).rgba();
}

QSize HeaderSectionSize(const QSize& base) {
    return base + QSize(2 * kHeaderPadX + 1, 2 * kHeaderPadY);
}

QRect HeaderLabelRect(const QRect& section) {
    return section.adjusted(kHeaderPadX, kHeaderPadY, -kHeaderPadX - 1, -kHeaderPadY);
}

void PaintHeaderSection(QPainter& p, const QStyleOptionHeader& header) {
    const QRect r = header.rect;
    p.fillRect(r, kHeader);
    p.fillRect(QRect(r.right(), r.top(), 1, r.height()), kBorder);
}

bool IsOwnLineEdit(const QWidget* widget) {
    if (!qobject_cast<const QLineEdit*>(widget))
        return false;
    const QWidget* owner = widget->parentWidget();
    return !qobject_cast<const QAbstractSpinBox*>(owner) && !qobject_cast<const QComboBox*>(owner);
}

QSize LineEditSize(const QStyleOptionFrame&, const QSize& contents) {
    return contents;
}

void PaintDisabledEditFace(QPainter& p, const QStyleOptionFrame& edit) {
    p.fillRect(edit.rect, kDisabledEdit);
}

} // namespace dsp::kit
