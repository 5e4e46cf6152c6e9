#include "filters/ui/FilterPreviewPlot.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "eq/EqGeometry.h"

namespace dsp {

FilterPreviewPlot::FilterPreviewPlot(QWidget* parent) : QWidget(parent) {
    setObjectName("FilterPreviewPlot");
    setMinimumSize(420, 160);
}

void FilterPreviewPlot::SetCurves(const GridCurve& source, const GridCurve& device) {
    SetLines({{GridLine(source), QPen(SourceColor(), 2, Qt::DashLine)},
              {GridLine(device), QPen(DeviceColor(), 2)}});
}

void FilterPreviewPlot::SetLines(std::vector<PreviewLine> lines) {
    lines_ = std::move(lines);
    update();
}

QPolygonF FilterPreviewPlot::GridLine(const GridCurve& c) {
    QPolygonF line;
    for (int pos = 0; pos <= EQGridSteps; ++pos)
        line << QPointF(pos, c[size_t(pos)]);
    return line;
}

QPolygonF FilterPreviewPlot::Polyline(const QPolygonF& points) const {
    QPolygonF line;
    const double xScale = double(width()) / EQGridSteps;
    for (const QPointF& pt : points) {
        // Beyond the graph's range the curve runs along its edge, as on the graph.
        const double db = std::clamp(pt.y(), double(EQBottomDb), double(EQTopDb));
        line << QPointF(pt.x() * xScale, DbToY(db, height()));
    }
    return line;
}

void FilterPreviewPlot::PaintPlainGrid(QPainter& p) const {
    p.fillRect(rect(), Qt::white);
    p.setPen(QPen(QColor(210, 210, 210), 1));
    const double xScale = EqXScale(width());
    for (double f : {20.0, 50.0, 100.0, 200.0, 500.0, 1000.0, 2000.0, 5000.0, 10000.0, 20000.0})
        p.drawLine(QPointF(FreqToX(f, xScale), 0), QPointF(FreqToX(f, xScale), height()));
    for (int db = EQTopDb; db >= EQBottomDb; db -= 6)
        p.drawLine(QPointF(0, DbToY(db, height())), QPointF(width(), DbToY(db, height())));
}

void FilterPreviewPlot::PaintAxisTexts(QPainter& p) const {
    QFont font = p.font();
    font.setPixelSize(10);
    p.setFont(font);
    p.setPen(QColor(110, 110, 110));
    const double xScale = EqXScale(width());
    const std::pair<double, const char*> freqs[] = {
        {100, "100Hz"}, {1000, "1kHz"}, {10000, "10kHz"}};
    for (const auto& [f, text] : freqs)
        p.drawText(QPointF(FreqToX(f, xScale) + 2, height() - 3), text);
    for (int db = EQTopDb - 6; db > EQBottomDb; db -= 12)
        p.drawText(QPointF(2, DbToY(db, height()) - 2), QString("%1dB").arg(db));
}

void FilterPreviewPlot::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (grid_.isNull())
        PaintPlainGrid(p);
    else
        p.drawPixmap(rect(), grid_);
    PaintAxisTexts(p);
    p.setRenderHint(QPainter::Antialiasing);
    for (const PreviewLine& line : lines_) {
        p.setPen(line.pen);
        p.drawPolyline(Polyline(line.points));
    }
}

} // namespace dsp
