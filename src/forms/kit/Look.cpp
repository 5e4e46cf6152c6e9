#include "forms/kit/Look.h"

#include <QPainter>
#include <QPainterPath>

namespace dsp::kit {

void PaintBox(QPainter& p, const QRect& r, const QColor& fill, const QColor& border, qreal radius) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, radius > 0);
    p.setPen(Qt::NoPen);
    if (fill.isValid()) {
        p.setBrush(fill);
        if (radius > 0)
            p.drawRoundedRect(QRectF(r), radius, radius);
        else
            p.fillRect(r, fill);
    }
    if (border.isValid()) {
        p.setPen(QPen(border, 1));
        p.setBrush(Qt::NoBrush);
        const QRectF edge = QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5);
        if (radius > 0)
            p.drawRoundedRect(edge, radius - 0.5, radius - 0.5);
        else
            p.drawRect(edge);
    }
    p.restore();
}

} // namespace dsp::kit
