#include "forms/kit/LookTabs.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionTab>
#include <QWidget>
#include <algorithm>

#include "forms/kit/BoxPaint.h"
#include "forms/kit/MeasureCache.h"

namespace dsp::kit {

namespace {

constexpr int kTabFontPx = 11;
constexpr int kPadX = 4; // left and right of the caption
constexpr int kPadY = 3; // above and below the caption
constexpr int kGap = 1;  // between neighbouring tabs
constexpr qreal kRadius = 3;
const QColor kTab(0xEE, 0xF0, 0xF3);
const QColor kBorder(0xD6, 0xDA, 0xE0);
const QColor kPage(0xFF, 0xFF, 0xFF);
const QColor kSelectedText(0xD6, 0x78, 0x00);

bool Selected(const QStyleOptionTab& tab) {
    return tab.state & QStyle::State_Selected;
}

QFont TabFont(const QFont& base, bool selected) {
    QFont f = base;
    f.setPixelSize(kTabFontPx);
    f.setBold(selected);
    return f;
}

// The tab's box: its slot less the gap to the next tab.
QRect TabBox(const QStyleOptionTab& tab) {
    return tab.rect.adjusted(0, 0, -kGap, 0);
}

} // namespace

QSize TabSize(const QStyleOptionTab& tab, const QWidget* widget) {
    const QFont base = widget ? widget->font() : QFont();
    const QSize text = CachedTextSize(TabFont(base, Selected(tab)), tab.text);
    // The row is at least as high as the bar's own font needs, however small the captions.
    const int high = std::max(QFontMetrics(base).height(), text.height());
    return QSize(text.width() + 2 * kPadX + 2 + kGap, high + 2 * kPadY + 2);
}

void PaintTabShape(QPainter& p, const QStyleOptionTab& tab) {
    const QRectF box = QRectF(TabBox(tab)).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath outline;
    outline.moveTo(box.bottomLeft());
    outline.lineTo(box.left(), box.top() + kRadius);
    outline.arcTo(QRectF(box.left(), box.top(), 2 * kRadius, 2 * kRadius), 180, -90);
    outline.lineTo(box.right() - kRadius, box.top());
    outline.arcTo(QRectF(box.right() - 2 * kRadius, box.top(), 2 * kRadius, 2 * kRadius), 90, -90);
    outline.lineTo(box.bottomRight());
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kBorder, 1));
    p.setBrush(Selected(tab) ? kPage : kTab);
    p.drawPath(outline);
    // The bottom line: the border's colour, or the page's under the selected tab.
    p.setRenderHint(QPainter::Antialiasing, false);
    const QRect edge = TabBox(tab);
    p.fillRect(QRect(edge.left(), edge.bottom(), edge.width(), 1), Selected(tab) ? kPage : kBorder);
    p.restore();
}

void PaintTabLabel(QPainter& p, const QStyleOptionTab& tab, const QWidget* widget) {
    const QRect text = TabBox(tab).adjusted(1 + kPadX, 1 + kPadY, -1 - kPadX, -1 - kPadY);
    p.save();
    p.setFont(TabFont(widget ? widget->font() : p.font(), Selected(tab)));
    p.setPen(Selected(tab) ? kSelectedText : tab.palette.color(QPalette::WindowText));
    p.drawText(text, Qt::AlignCenter | Qt::TextShowMnemonic, tab.text);
    p.restore();
}

QRect TabWidgetRect(QStyle::SubElement element, const QStyleOptionTabWidgetFrame& frame) {
    const QRect pane = frame.rect.adjusted(0, frame.tabBarSize.height() - 1, 0, 0);
    switch (element) {
    case QStyle::SE_TabWidgetTabBar:
        return QRect(frame.rect.topLeft(), frame.tabBarSize);
    case QStyle::SE_TabWidgetTabPane:
        return pane;
    case QStyle::SE_TabWidgetTabContents:
        return pane.adjusted(1, 1, -1, -1);
    default:
        return QRect();
    }
}

void PaintTabPane(QPainter& p, const QStyleOption& pane) {
    PaintBox(p, pane.rect, kPage, kBorder, 0);
}

} // namespace dsp::kit
