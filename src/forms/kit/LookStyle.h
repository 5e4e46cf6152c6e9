#pragma once

#include <QProxyStyle>

namespace dsp::kit {

// The window's own look for the controls the kit does not draw itself: flat horizontal
// scroll bars (a light track, a grey rounded handle that turns the accent under the mouse,
// no arrow buttons). One shared instance, owned by the application.
class LookStyle : public QProxyStyle {
    Q_OBJECT
public:
    static LookStyle* instance();

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                         const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;

private:
    LookStyle();
};

} // namespace dsp::kit
