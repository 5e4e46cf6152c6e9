#include "forms/kit/LookButtons.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

#include "forms/kit/BoxPaint.h"
#include "forms/kit/Palette.h"

namespace dsp::kit {

namespace {

constexpr int kPadX = 8; // left and right of the caption
constexpr int kPadY = 2; // above and below the caption
constexpr qreal kRadius = 3;
const QColor kBorder(0xC9, 0xCE, 0xD6);

} // namespace

QSize PushButtonSize(const QSize& contents) {
    return contents + QSize(2 * kPadX + 2, 2 * kPadY + 2);
}

void PaintPushButton(QPainter& p, const QStyleOptionButton& button, const QWidget* widget,
                     const QStyle& base) {
    const bool pressed = button.state & QStyle::State_Sunken;
    PaintBox(p, button.rect, pressed ? Accent : Field, kBorder, kRadius);
    QStyleOptionButton caption = button;
    caption.rect = button.rect.adjusted(1 + kPadX, 1 + kPadY, -1 - kPadX, -1 - kPadY);
    if (pressed)
        caption.palette.setColor(QPalette::ButtonText, Qt::white);
    base.drawControl(QStyle::CE_PushButtonLabel, &caption, &p, widget);
    if (button.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(button);
        focus.rect = caption.rect;
        base.drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, widget);
    }
}

} // namespace dsp::kit
