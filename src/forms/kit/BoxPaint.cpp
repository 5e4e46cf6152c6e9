#include "forms/kit/BoxPaint.h"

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

namespace {

// The outline the fill takes: through the middle of the border, corners of the radius less
// half the border.
QPainterPath FillOutline(const QRectF& r, int b, int rad) {
    const qreal half = b / 2.0;
    const qreal d = 2.0 * rad - b; // the arcs' diameter
    QPainterPath path;
    const qreal top = r.y() + half;
    const qreal right = r.right() - half;
    const qreal bottom = r.bottom() - half;
    const qreal left = r.left() + half;
    path.moveTo(r.x() + rad, top);
    path.lineTo(r.right() - rad, top);
    path.arcTo(right - 2 * rad + b, top, d, d, 90, -90);
    path.lineTo(right, r.bottom() - rad);
    path.arcTo(right - 2 * rad + b, bottom - 2 * rad + b, d, d, 0, -90);
    path.lineTo(r.x() + rad, bottom);
    path.arcTo(left, r.bottom() - 2 * rad + half, d, d, 270, -90);
    path.lineTo(left, r.top() + rad);
    path.arcTo(left, r.top() + half, d, d, 180, -90);
    path.closeSubpath();
    return path;
}

// One quarter arc of the border, `b` wide, in the corner box of the radius.
void CornerArc(QPainter& p, qreal x, qreal y, int b, int rad, int startDeg, int spanDeg) {
    const qreal half = b / 2.0;
    p.drawArc(QRectF(x + half, y + half, 2.0 * rad - b, 2.0 * rad - b), startDeg * 16,
              spanDeg * 16);
}

void RoundBorder(QPainter& p, const QRectF& r, int b, const QColor& c, int rad) {
    p.setBrush(c);
    p.setPen(Qt::NoPen);
    const qreal x0 = r.x(), y0 = r.y(), x1 = r.x() + r.width(), y1 = r.y() + r.height();
    // Bottom, right, left, top: each straight part, then the arcs at its two ends.
    QPen pen(QBrush(c), b, Qt::SolidLine, Qt::SquareCap);
    auto arcs = [&](auto&& draw) {
        p.save();
        p.setBrush(Qt::NoBrush);
        p.setPen(pen);
        draw();
        p.restore();
    };
    p.drawRect(QRectF(x0 + rad, y1 - b, (x1 - rad) - (x0 + rad), b));
    arcs([&] {
        CornerArc(p, x0 + rad - rad, y1 - 2 * rad, b, rad, -90, -45);
        CornerArc(p, x1 - rad - rad, y1 - 2 * rad, b, rad, -90, 45);
    });
    p.drawRect(QRectF(x1 - b, y0 + rad, b, (y1 - rad) - (y0 + rad)));
    arcs([&] {
        CornerArc(p, x1 - 2 * rad, y0 + rad - rad, b, rad, 45, -45);
        CornerArc(p, x1 - 2 * rad, y1 - rad - rad, b, rad, 315, 45);
    });
    p.drawRect(QRectF(x0, y0 + rad, b, (y1 - rad) - (y0 + rad)));
    arcs([&] {
        CornerArc(p, x0, y0 + rad - rad, b, rad, 135, 45);
        CornerArc(p, x0, y1 - rad - rad, b, rad, 180, 45);
    });
    p.drawRect(QRectF(x0 + rad, y0, (x1 - rad) - (x0 + rad), b));
    arcs([&] {
        CornerArc(p, x0 + rad - rad, y0, b, rad, 135, -45);
        CornerArc(p, x1 - rad - rad, y0, b, rad, 45, 45);
    });
}

} // namespace

void PaintRoundBox(QPainter& p, const QRect& r, const QColor& fill, int border,
                   const QColor& borderColor, int radius) {
    if (2 * radius > r.width() || 2 * radius > r.height())
        radius = 0;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(r);
    if (radius == 0) {
        p.fillRect(r, fill);
        if (border > 0) {
            p.setPen(Qt::NoPen);
            p.setBrush(borderColor);
            p.drawRect(QRectF(box.x(), box.bottom() - border, box.width(), border));
            p.drawRect(QRectF(box.right() - border, box.y(), border, box.height()));
            p.drawRect(QRectF(box.x(), box.y(), border, box.height()));
            p.drawRect(QRectF(box.x(), box.y(), box.width(), border));
        }
    } else {
        p.fillPath(FillOutline(box, border, radius), fill);
        if (border > 0)
            RoundBorder(p, box, border, borderColor, radius);
    }
    p.restore();
}

} // namespace dsp::kit
