#pragma once

#include <QPixmap>
#include <QWidget>

#include "filters/DeviceCurve.h"

namespace dsp {

// The import preview's plot: the EQ graph's own grid with the file's curve (blue, dashed) and
// the curve of the snapped device bands (orange) over it, on the graph's grid positions.
class FilterPreviewPlot : public QWidget {
    Q_OBJECT
public:
    explicit FilterPreviewPlot(QWidget* parent = nullptr);

    // The grid drawn behind the curves (the EQ graph's grid bitmap); empty: plain lines.
    void SetGrid(QPixmap grid) { grid_ = std::move(grid); }
    void SetCurves(const GridCurve& source, const GridCurve& device);

    static QColor SourceColor() { return QColor(0, 90, 220); }
    static QColor DeviceColor() { return QColor(255, 102, 0); }

    QSize sizeHint() const override { return QSize(620, 220); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void PaintPlainGrid(QPainter& p) const;
    void PaintAxisTexts(QPainter& p) const;
    QPolygonF Polyline(const GridCurve& c) const;

    QPixmap grid_;
    GridCurve source_{};
    GridCurve device_{};
};

} // namespace dsp
