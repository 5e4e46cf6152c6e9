#include "forms/kit/LookStyle.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QStyleOptionHeader>
#include <QStyleOptionSlider>
#include <QStyleOptionSpinBox>
#include <QStyleOptionTab>
#include <algorithm>
#include <utility>
#include <vector>

#include "forms/kit/BoxPaint.h"
#include "forms/kit/LookButtons.h"
#include "forms/kit/LookGroups.h"
#include "forms/kit/LookItems.h"
#include "forms/kit/LookRoot.h"
#include "forms/kit/LookTabs.h"
#include "forms/kit/Palette.h"
#include "forms/kit/ThemedFonts.h"

namespace dsp::kit {

namespace {

constexpr int kScrollBarExtent = 12;
constexpr int kHandleMargin = 2;     // around the drawn handle, inside its slot
constexpr int kHandleMinLength = 30; // the drawn handle's least length
const QColor kTrack(0xEE, 0xF0, 0xF3);
const QColor kHandle(0xC3, 0xC9, 0xD2);

// A scroll bar that asked for the flat look (property look = "flat").
bool IsFlat(const QWidget* widget) {
    return widget && widget->property("look").toString() == QLatin1String("flat");
}

bool IsHorizontalBar(QStyle::ComplexControl control, const QStyleOptionComplex* option,
                     const QWidget* widget) {
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    return control == QStyle::CC_ScrollBar && bar && bar->orientation == Qt::Horizontal &&
           IsFlat(widget);
}

// The handle's slot: its length follows the visible share of the range, at least the least
// length with its margins; its place follows the value.
QRect HandleSlot(const QStyleOptionSlider& bar) {
    const QRect track = bar.rect;
    const int span = track.width();
    int length = span;
    if (bar.maximum != bar.minimum) {
        const qint64 range = qint64(bar.maximum) - bar.minimum;
        length = int(qint64(bar.pageStep) * span / (range + bar.pageStep));
        length = std::clamp(length, kHandleMinLength + 2 * kHandleMargin, span);
    }
    const int start = QStyle::sliderPositionFromValue(bar.minimum, bar.maximum, bar.sliderPosition,
                                                      span - length, bar.upsideDown);
    return QRect(track.left() + start, track.top(), length, track.height());
}

} // namespace

LookStyle::LookStyle() : QProxyStyle(nullptr) {}

LookStyle* LookStyle::instance() {
    static QPointer<LookStyle> style;
    if (!style) {
        style = new LookStyle;
        style->setParent(qApp);
    }
    return style;
}

void LookStyle::Install() {
    if (QApplication::style() == instance())
        return;
    // Setting the application's style reads the platform's fonts for single classes again,
    // dropping those the program gave them before: they are put back.
    const auto kept = ThemedFonts();
    QApplication::setStyle(instance());
    for (const auto& [name, font] : kept)
        if (QApplication::font(name) != font)
            QApplication::setFont(font, name);
}

void LookStyle::polish(QWidget* widget) {
    QProxyStyle::polish(widget);
    AdoptRootLook(widget);
}

int LookStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                           const QWidget* widget) const {
    // The metric first: the property is looked up by name, and this is asked very often.
    if (metric == PM_ScrollBarExtent || metric == PM_ScrollBarSliderMin) {
        if (IsFlat(widget))
            return metric == PM_ScrollBarExtent ? kScrollBarExtent
                                                : kHandleMinLength + 2 * kHandleMargin;
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}

QRect LookStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                SubControl sub, const QWidget* widget) const {
    if (const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
        box && control == CC_GroupBox)
        return GroupBoxRect(*box, sub, widget);
    if (!IsHorizontalBar(control, option, widget))
        return QProxyStyle::subControlRect(control, option, sub, widget);
    const auto& bar = *qstyleoption_cast<const QStyleOptionSlider*>(option);
    const QRect slot = HandleSlot(bar);
    switch (sub) {
    case SC_ScrollBarSlider:
        return slot;
    case SC_ScrollBarGroove:
        return bar.rect;
    case SC_ScrollBarSubPage:
        return QRect(bar.rect.left(), bar.rect.top(), slot.left() - bar.rect.left(),
                     bar.rect.height());
    case SC_ScrollBarAddPage:
        return QRect(slot.right() + 1, bar.rect.top(), bar.rect.right() - slot.right(),
                     bar.rect.height());
    default: // no arrow buttons
        return QRect();
    }
}

void LookStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                   QPainter* painter, const QWidget* widget) const {
    if (const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
        box && control == CC_GroupBox) {
        PaintGroupBox(*painter, *box, widget);
        return;
    }
    if (!IsHorizontalBar(control, option, widget)) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const auto& bar = *qstyleoption_cast<const QStyleOptionSlider*>(option);
    painter->fillRect(bar.rect, kTrack);
    const bool hot = (bar.state & State_MouseOver) && (bar.activeSubControls & SC_ScrollBarSlider);
    const QRect handle =
        HandleSlot(bar).adjusted(kHandleMargin, kHandleMargin, -kHandleMargin, -kHandleMargin);
    PaintBox(*painter, handle, hot ? Accent : kHandle, QColor(), 4);
}

QSize LookStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                  const QWidget* widget) const {
    if (const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option);
        tab && type == CT_TabBarTab)
        return TabSize(*tab, widget);
    if (type == CT_PushButton && qstyleoption_cast<const QStyleOptionButton*>(option))
        return PushButtonSize(size);
    if (const auto* edit = qstyleoption_cast<const QStyleOptionFrame*>(option);
        edit && type == CT_LineEdit && edit->lineWidth == 0 &&
        qobject_cast<const QLineEdit*>(widget))
        return LineEditSize(*edit, size);
    if (type == CT_SpinBox && qstyleoption_cast<const QStyleOptionSpinBox*>(option))
        return QSize(QProxyStyle::sizeFromContents(type, option, size, widget).width(),
                     size.height() + 6);
    if (type == CT_HeaderSection && qstyleoption_cast<const QStyleOptionHeader*>(option))
        return HeaderSectionSize(QProxyStyle::sizeFromContents(type, option, size, widget));
    return QProxyStyle::sizeFromContents(type, option, size, widget);
}

QRect LookStyle::subElementRect(SubElement element, const QStyleOption* option,
                                const QWidget* widget) const {
    if (const auto* frame = qstyleoption_cast<const QStyleOptionTabWidgetFrame*>(option);
        frame && (element == SE_TabWidgetTabBar || element == SE_TabWidgetTabPane ||
                  element == SE_TabWidgetTabContents))
        return TabWidgetRect(element, *frame);
    if (element == SE_HeaderLabel && qstyleoption_cast<const QStyleOptionHeader*>(option))
        return HeaderLabelRect(option->rect);
    return QProxyStyle::subElementRect(element, option, widget);
}

void LookStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                            const QWidget* widget) const {
    if (const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option)) {
        switch (element) {
        case CE_TabBarTab:
            PaintTabShape(*painter, *tab);
            PaintTabLabel(*painter, *tab, widget);
            return;
        case CE_TabBarTabShape:
            PaintTabShape(*painter, *tab);
            return;
        case CE_TabBarTabLabel:
            PaintTabLabel(*painter, *tab, widget);
            return;
        default:
            break;
        }
    }
    const auto* header = qstyleoption_cast<const QStyleOptionHeader*>(option);
    if (header && element == CE_HeaderSection) {
        PaintHeaderSection(*painter, *header);
        return;
    }
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    if (button && element == CE_PushButton) {
        PaintPushButton(*painter, *button, widget, *baseStyle());
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

int LookStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                         QStyleHintReturn* returnData) const {
    if (hint == SH_Table_GridLineColor && IsItemList(widget))
        return int(ItemGridColour());
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void LookStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                              QPainter* painter, const QWidget* widget) const {
    if (element == PE_FrameTabWidget) {
        PaintTabPane(*painter, *option);
        return;
    }
    if (element == PE_Widget && IsLookRoot(widget)) {
        PaintRootFace(*painter, *option);
        return;
    }
    if (element == PE_Frame && IsItemList(widget)) {
        PaintItemListFrame(*painter, *option);
        return;
    }
    const auto* edit = qstyleoption_cast<const QStyleOptionFrame*>(option);
    if (edit && element == PE_PanelLineEdit && !(option->state & State_Enabled) &&
        IsOwnLineEdit(widget)) {
        PaintDisabledEditFace(*painter, *edit);
        if (edit->lineWidth > 0)
            QProxyStyle::drawPrimitive(PE_FrameLineEdit, option, painter, widget);
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

} // namespace dsp::kit
