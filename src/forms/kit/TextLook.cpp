#include "forms/kit/TextLook.h"

#include <QPalette>
#include <QWidget>

namespace dsp::kit {

void SetForeground(QWidget& w, const QColor& c) {
    QPalette pal = w.palette();
    pal.setColor(QPalette::WindowText, c);
    w.setPalette(pal);
}

void SetFontPixels(QWidget& w, int pixels, bool bold) {
    // Only size and weight are set: the rest still comes from the parent's font.
    QFont f;
    f.setPixelSize(pixels);
    f.setBold(bold);
    w.setFont(f);
}

} // namespace dsp::kit
