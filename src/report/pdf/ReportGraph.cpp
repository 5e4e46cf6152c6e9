#include "report/pdf/ReportGraph.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "eq/EqGeometry.h"
#include "eq/EqGraphGeometry.h"

namespace dsp {

namespace {

const QColor kBackground(0xEE, 0xEE, 0xEE);
const QColor kStrong(0xD2, 0xD2, 0xD2);
const QColor kLight(0xDC, 0xDC, 0xDC);
const QColor kLabel(0x70, 0x70, 0x70);

double XOf(const QRectF& plot, double freqHz) {
    return plot.left() + GridPosition(freqHz) / EQGridSteps * plot.width();
}
double YOf(const QRectF& plot, double db) {
    return plot.top() + (EQTopDb - db) / double(EQTopDb - EQBottomDb) * plot.height();
}

void DrawGrid(QPainter& p, const QRectF& plot, double unit) {
    p.fillRect(plot, kBackground);
    for (int d = EQBottomDb; d <= EQTopDb; d += 3) {
        const bool strong = d == EQBottomDb || d == 0 || d == EQTopDb;
        p.setPen(QPen(strong ? kStrong : kLight, (strong ? 1.0 : 0.5) * unit));
        const double y = YOf(plot, d);
        p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    }
    static constexpr double minor[] = {20,   30,   40,   50,   60,   70,   80,   90,   200,
                                       300,  400,  500,  600,  700,  800,  900,  2000, 3000,
                                       4000, 5000, 6000, 7000, 8000, 9000, 20000};
    p.setPen(QPen(kLight, 0.5 * unit));
    for (double f : minor) {
        const double x = XOf(plot, f);
        p.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
    }
    p.setPen(QPen(kStrong, 1.0 * unit));
    for (double f : {100.0, 1000.0, 10000.0}) {
        const double x = XOf(plot, f);
        p.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
    }
    p.setBrush(Qt::NoBrush);
    p.drawRect(plot);
}

void DrawLabels(QPainter& p, const QRectF& plot, double unit) {
    QFont font = p.font();
    font.setPixelSize(std::max(1, int(std::lround(6.5 * unit))));
    p.setFont(font);
    p.setPen(kLabel);
    const double h = 9 * unit;
    for (int d = EQBottomDb; d <= EQTopDb; d += 6) {
        const QRectF r(plot.left() - 34 * unit, YOf(plot, d) - h / 2, 31 * unit, h);
        p.drawText(r, Qt::AlignRight | Qt::AlignVCenter, QString::number(d) + "dB");
    }
    static constexpr struct {
        double f;
        const char* text;
    } kFreq[] = {{20, "20Hz"},     {50, "50Hz"},    {100, "100Hz"}, {200, "200Hz"},
                 {500, "500Hz"},   {1000, "1kHz"},  {2000, "2kHz"}, {5000, "5kHz"},
                 {10000, "10kHz"}, {20000, "20kHz"}};
    for (const auto& l : kFreq) {
        const QRectF r(XOf(plot, l.f) - 20 * unit, plot.bottom() + 2 * unit, 40 * unit, h);
        p.drawText(r, Qt::AlignHCenter | Qt::AlignTop, QString::fromLatin1(l.text));
    }
}

// The curve as the window draws it: a cardinal spline through the grid points.
QPainterPath CurvePath(const QRectF& plot, const std::vector<double>& db) {
    std::vector<PointF> pts;
    pts.reserve(db.size());
    for (size_t i = 0; i < db.size(); ++i) {
        const double x = plot.left() + double(i) / EQGridSteps * plot.width();
        pts.push_back({x, YOf(plot, db[i])});
    }
    QPainterPath path;
    if (pts.empty())
        return path;
    path.moveTo(pts[0].x, pts[0].y);
    for (const BezierSegment& s : CardinalToBezier(pts, kCurveTension))
        path.cubicTo(s.c1.x, s.c1.y, s.c2.x, s.c2.y, s.end.x, s.end.y);
    return path;
}

void DrawLegend(QPainter& p, const QRectF& plot, const std::vector<GraphCurve>& curves,
                double unit) {
    if (curves.size() < 2)
        return;
    QFont font = p.font();
    font.setPixelSize(std::max(1, int(std::lround(7 * unit))));
    p.setFont(font);
    double x = plot.left() + 6 * unit;
    const double y = plot.top() + 5 * unit;
    for (const GraphCurve& c : curves) {
        p.setPen(QPen(c.Color, 2 * unit));
        p.drawLine(QPointF(x, y + 4 * unit), QPointF(x + 14 * unit, y + 4 * unit));
        p.setPen(kLabel.darker(150));
        const QRectF r(x + 17 * unit, y, 80 * unit, 8 * unit);
        p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, c.Label);
        x += 22 * unit + p.fontMetrics().horizontalAdvance(c.Label);
    }
}

} // namespace

QColor GraphCurveColor(int index) {
    return index == 0 ? QColor(0xFF, 0x66, 0x00) : QColor(0x1F, 0x6F, 0xC0);
}

void DrawEqGraph(QPainter& p, const QRectF& area, const std::vector<GraphCurve>& curves,
                 double unit) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF plot = area.adjusted(36 * unit, 2 * unit, -4 * unit, -12 * unit);
    DrawGrid(p, plot, unit);
    DrawLabels(p, plot, unit);
    p.save();
    p.setClipRect(plot);
    p.setBrush(Qt::NoBrush);
    for (const GraphCurve& c : curves) {
        p.setPen(QPen(c.Color, 1.4 * unit, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(CurvePath(plot, c.Db));
    }
    p.restore();
    DrawLegend(p, plot, curves, unit);
    p.restore();
}

QImage RenderEqGraphImage(const std::vector<GraphCurve>& curves, int widthPx, int heightPx,
                          const QString& title) {
    QImage image(widthPx, heightPx, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);
    // One point of the drawing is a 560th of the picture's width, so the labels keep their
    // proportion to the plot at any size.
    const double unit = widthPx / 560.0;
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPixelSize(std::max(1, int(std::lround(9 * unit))));
    font.setBold(true);
    p.setFont(font);
    double top = 6 * unit;
    if (!title.isEmpty()) {
        p.setPen(QColor(0x20, 0x20, 0x20));
        p.drawText(QRectF(8 * unit, 4 * unit, widthPx - 16 * unit, 14 * unit),
                   Qt::AlignLeft | Qt::AlignVCenter, title);
        top += 16 * unit;
    }
    font.setBold(false);
    p.setFont(font);
    DrawEqGraph(p, QRectF(4 * unit, top, widthPx - 10 * unit, heightPx - top - 4 * unit), curves,
                unit);
    return image;
}

} // namespace dsp
