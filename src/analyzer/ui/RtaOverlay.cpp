#include "analyzer/ui/RtaOverlay.h"

#include <QPainterPath>

namespace dsp {

namespace {

QPainterPath LineThrough(const std::vector<RtaPoint>& points) {
    QPainterPath path;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const QPointF p(points[i].x, points[i].y);
        i == 0 ? path.moveTo(p) : path.lineTo(p);
    }
    return path;
}

} // namespace

void RtaOverlay::Paint(QPainter& painter, int width, int height) const {
    painter.setRenderHint(QPainter::Antialiasing, true);
    PaintScale(painter, width, height);
    for (const RtaTrace& t : traces_) {
        painter.setPen(QPen(QColor::fromRgba(t.color), 1.2));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(LineThrough(RtaTracePoints(t.hz, t.db, scale_, width, height)));
    }
    if (!frame_.peakDb.empty()) {
        QPen pen(LiveColor.darker(130), 1.0, Qt::DashLine);
        painter.setPen(pen);
        painter.drawPath(
            LineThrough(RtaTracePoints(frame_.hz, frame_.peakDb, scale_, width, height)));
    }
    const auto live = RtaTracePoints(frame_.hz, frame_.db, scale_, width, height);
    if (live.size() >= 2) {
        QPainterPath area = LineThrough(live);
        area.lineTo(live.back().x, height);
        area.lineTo(live.front().x, height);
        area.closeSubpath();
        QColor fill = LiveColor;
        fill.setAlpha(45);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawPath(area);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(LiveColor, 1.4));
        painter.drawPath(LineThrough(live));
    }
}

void RtaOverlay::PaintScale(QPainter& painter, int width, int height) const {
    QFont font = painter.font();
    font.setPixelSize(9);
    painter.setFont(font);
    const QColor ink = LiveColor.darker(120);
    for (double d : RtaScaleTicks(scale_)) {
        const double y = RtaDbToY(d, scale_, height);
        painter.setPen(QPen(ink, 1));
        painter.drawLine(QPointF(width - 5, y), QPointF(width - 1, y));
        const QString text = QString::number(d, 'f', 0);
        const int textY = std::clamp(int(y) - 6, 0, height - 12);
        painter.drawText(QRect(width - 40, textY, 33, 12), Qt::AlignRight | Qt::AlignVCenter, text);
    }
    painter.drawText(QRect(width - 60, height - 24, 53, 12), Qt::AlignRight | Qt::AlignVCenter,
                     QStringLiteral("dBFS"));
}

} // namespace dsp
