#include "forms/kit/LookGroups.h"

#include <QPainter>
#include <QStyleOptionGroupBox>
#include <QWidget>

#include "forms/kit/BoxPaint.h"

namespace dsp::kit {

namespace {

constexpr int kCaptionRoom = 14;   // above the border of a box that is not bare
constexpr int kTopPadding = 2;     // between the top border and the contents
constexpr int kCaptionLeft = 8;    // from the box's left edge to the caption's padding
constexpr int kCaptionPadding = 3; // either side of the caption's room
constexpr int kCaptionSpacing = 4; // added to the caption text's width
constexpr qreal kRadius = 4;
const QColor kFace(0xF6, 0xF7, 0xF9);
const QColor kBorder(0xD6, 0xDA, 0xE0);
const QColor kCaption(0x5A, 0x62, 0x70);

bool Flag(const QWidget* widget, const char* name) {
    return widget && widget->property(name).toBool();
}

} // namespace

QRect GroupBoxRect(const QStyleOptionGroupBox& box, QStyle::SubControl sub, const QWidget* widget) {
    const bool bare = Flag(widget, "bare");
    const int border = Flag(widget, "plain") ? 0 : 1;
    const QRect frame = box.rect.adjusted(0, bare ? 0 : kCaptionRoom, 0, 0);
    switch (sub) {
    case QStyle::SC_GroupBoxFrame:
        return frame;
    case QStyle::SC_GroupBoxContents:
        return frame.adjusted(border, border + (bare ? 0 : kTopPadding), -border, -border);
    case QStyle::SC_GroupBoxLabel: {
        // The caption's room holds the text and a little spacing; the text is centred in it.
        const QFontMetrics fm(widget ? widget->font() : QFont());
        return QRect(box.rect.left() + kCaptionLeft + kCaptionPadding, box.rect.top(),
                     fm.horizontalAdvance(box.text) + kCaptionSpacing, fm.height());
    }
    default:
        return QRect();
    }
}

void PaintGroupBox(QPainter& p, const QStyleOptionGroupBox& box, const QWidget* widget) {
    const QRect frame = GroupBoxRect(box, QStyle::SC_GroupBoxFrame, widget);
    if (!Flag(widget, "plain")) {
        p.save();
        PaintBox(p, frame, kFace, QColor(), kRadius);
        if (!box.text.isEmpty()) {
            // The border stops either side of a caption that lies on it.
            const QRect label = GroupBoxRect(box, QStyle::SC_GroupBoxLabel, widget);
            p.setClipRegion(QRegion(box.rect) -
                            label.adjusted(-kCaptionPadding, 0, kCaptionPadding, 0));
        }
        PaintBox(p, frame, QColor(), kBorder, kRadius);
        p.restore();
    }
    if (box.text.isEmpty())
        return;
    p.save();
    p.setPen(kCaption);
    p.drawText(GroupBoxRect(box, QStyle::SC_GroupBoxLabel, widget),
               Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextShowMnemonic, box.text);
    p.restore();
}

} // namespace dsp::kit
