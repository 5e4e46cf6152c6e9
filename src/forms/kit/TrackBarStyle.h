#pragma once

#include <QProxyStyle>

namespace dsp::kit {

// Gives a TrackBar's groove and handle the places its own painting draws them, so that
// QSlider's mouse handling grabs the handle where it is seen. Everything else is the base
// style's. One shared instance, owned by the application.
class TrackBarStyle : public QProxyStyle {
    Q_OBJECT
public:
    static TrackBarStyle* instance();

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                         const QWidget* widget = nullptr) const override;

private:
    TrackBarStyle();
};

} // namespace dsp::kit
