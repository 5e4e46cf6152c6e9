#pragma once

#include <QRect>
#include <QSize>
#include <QStyle>

class QPainter;
class QStyleOption;
class QStyleOptionTab;
class QStyleOptionTabWidgetFrame;
class QWidget;

namespace dsp::kit {

// The tab look: small grey tabs with rounded top corners in a row; the selected tab is white,
// opens into the white page below it and shows its caption bold in the dark accent.
QSize TabSize(const QStyleOptionTab& tab, const QWidget* widget);
void PaintTabShape(QPainter& p, const QStyleOptionTab& tab);
void PaintTabLabel(QPainter& p, const QStyleOptionTab& tab, const QWidget* widget);
// The page frame under the tab row: a thin border on white, its top line shared with the tabs.
QRect TabWidgetRect(QStyle::SubElement element, const QStyleOptionTabWidgetFrame& frame);
void PaintTabPane(QPainter& p, const QStyleOption& pane);

} // namespace dsp::kit
