#pragma once

// The widgets inside the plot frame of the EQ graph: Image1 (grid bitmap, spectrum bars and
// the curve) and the 22 point images. Both only paint and forward mouse events to EqGraph.

#include <QColor>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <QWidget>
#include <functional>
#include <vector>

namespace dsp {

class EqGraph;

// Image1: paints GridBitmap, the spectrum bars handed in from outside and the EQ curve.
class EqGraphPlot : public QWidget {
    Q_OBJECT
public:
    EqGraphPlot(EqGraph* graph, QWidget* parent);

    void SetGridBitmap(QPixmap grid) { grid_ = std::move(grid); }
    const QPixmap& GridBitmap() const { return grid_; }
    // The curve, and the outline its pen covers in narrow column pieces (worked out once per
    // curve rather than at every paint: the spectrum repaints the plot nine times a second
    // under an unchanged curve), which is what is painted.
    void SetCurve(QPainterPath path, std::vector<QPolygonF> outline);
    const QPainterPath& Curve() const { return curve_; }
    void SetCurveColor(QColor color) { curveColor_ = color; }
    QColor CurveColor() const { return curveColor_; }
    // Top y of the spectrum bar drawn in every pixel column (empty: no spectrum).
    void SetSpectrumColumns(std::vector<int> columns) { spectrum_ = std::move(columns); }
    const std::vector<int>& SpectrumColumns() const { return spectrum_; }

    // Drawn between the spectrum bars and the curve (the analyzer's traces), so it never
    // covers the curve or the point images; empty: nothing.
    void SetUnderlay(std::function<void(QPainter&)> paint) { underlay_ = std::move(paint); }

    // Paints the plot: the grid restored from GridBitmap, the spectrum bars, the underlay, then
    // the curve.
    void Render(QPainter& painter) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    EqGraph* graph_;
    QPixmap grid_;
    QPainterPath curve_;
    std::vector<QPolygonF> curveOutline_;
    QColor curveColor_{255, 102, 0};
    std::vector<int> spectrum_;
    std::function<void(QPainter&)> underlay_;
};

// One point image (EP1 ... EP20, HPF, LPF); its Tag is its index 0 ... 21.
class EqGraphPoint : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSize = 14;
    EqGraphPoint(int index, EqGraph* graph, QWidget* parent);
    int Tag() const { return index_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int index_;
    EqGraph* graph_;
};

} // namespace dsp
