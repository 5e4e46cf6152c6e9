#include "forms/kit/TrackBarStyle.h"

#include <QApplication>
#include <QPointer>
#include <QStyleOptionSlider>

#include "forms/kit/TrackBar.h"
#include "forms/kit/TrackBarLook.h"

namespace dsp::kit {

TrackBarStyle::TrackBarStyle() : QProxyStyle(nullptr) {}

TrackBarStyle* TrackBarStyle::instance() {
    static QPointer<TrackBarStyle> style;
    if (!style) {
        style = new TrackBarStyle;
        style->setParent(qApp);
    }
    return style;
}

QRect TrackBarStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                    SubControl sub, const QWidget* widget) const {
    const auto* bar = qobject_cast<const TrackBar*>(widget);
    const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control == CC_Slider && bar && slider) {
        const TrackBarLook& look = TrackBarLookFor(bar->look(), slider->orientation);
        if (sub == SC_SliderGroove)
            return TrackBarGroove(look, *slider);
        if (sub == SC_SliderHandle)
            return TrackBarHandle(look, *slider);
    }
    return QProxyStyle::subControlRect(control, option, sub, widget);
}

} // namespace dsp::kit
