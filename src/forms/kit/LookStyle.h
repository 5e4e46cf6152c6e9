#pragma once

#include <QProxyStyle>

namespace dsp::kit {

// The window's own look for the controls the kit does not draw itself: group boxes
// (LookGroups), tabs and tab pages (LookTabs), push buttons (LookButtons), list and table
// frames, header sections and disabled line edits (LookItems), the main window's face and what
// its controls inherit (LookRoot), and flat horizontal scroll bars (those with the property
// look = "flat": a light track, a grey rounded handle that turns the accent under the mouse,
// no arrow buttons). One shared instance, owned by the application; Install() makes it the
// application's style, so that dialogs over the window share the look.
class LookStyle : public QProxyStyle {
    Q_OBJECT
public:
    static LookStyle* instance();
    static void Install();

    void polish(QWidget* widget) override;
    using QProxyStyle::polish;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                         const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;
    QRect subElementRect(SubElement element, const QStyleOption* option,
                         const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;

private:
    LookStyle();
};

} // namespace dsp::kit
