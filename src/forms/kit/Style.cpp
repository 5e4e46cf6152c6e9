#include "forms/kit/Style.h"

namespace dsp::kit {

QString WindowStyleSheet() {
    // Slider looks: "level" for the page sliders, "eqgain" for the EQ gain sliders (vertical),
    // "volume" for the master, start and maximum volumes. A slider without a look gets the
    // level look so nothing is left in the platform style.
    const QString rules = QStringLiteral(R"(
QSlider:horizontal { min-height: 16px; }
QSlider::groove:horizontal { height: 4px; background: #D6DAE0; border-radius: 2px; }
QSlider::sub-page:horizontal { background: #F39800; border-radius: 2px; }
QSlider::sub-page:horizontal:disabled { background: #C3C9D2; }
QSlider::handle:horizontal { width: 12px; margin: -5px 0; border-radius: 6px;
                             background: #FFFFFF; border: 2px solid #F39800; }
QSlider::handle:horizontal:disabled { border-color: #C3C9D2; }
QSlider[look="volume"]::groove:horizontal { height: 6px; border-radius: 3px; }
QSlider[look="volume"]::sub-page:horizontal { background: #2B5C8A; border-radius: 3px; }
QSlider[look="volume"]::handle:horizontal { width: 14px; margin: -5px 0; border-radius: 7px;
                                            border: 2px solid #2B5C8A; }
QSlider:vertical { min-width: 16px; }
QSlider::groove:vertical { width: 4px; background: #D6DAE0; border-radius: 2px; }
QSlider::add-page:vertical { background: #F39800; border-radius: 2px; }
QSlider::add-page:vertical:disabled { background: #C3C9D2; }
QSlider::handle:vertical { height: 10px; margin: 0 -6px; border-radius: 3px;
                           background: #FFFFFF; border: 2px solid #F39800; }
QSlider::handle:vertical:disabled { border-color: #C3C9D2; }
)");
    // A sheet on the window paints frameless line edits itself, out of the style's reach: while
    // it has rules it greys the disabled ones too. Without rules there is no sheet at all.
    if (rules.trimmed().isEmpty())
        return QString();
    return rules + QStringLiteral("QLineEdit:disabled { background: #F0F1F3; }\n");
}

} // namespace dsp::kit
