#pragma once

#include <QPen>
#include <QPixmap>
#include <QPolygonF>
#include <QWidget>
#include <vector>

#include "filters/DeviceCurve.h"

namespace dsp {

// One line of the plot: points of (grid position, dB), drawn with its pen.
struct PreviewLine {
    QPolygonF points;
    QPen pen;
};

// A preview plot over the EQ graph's own grid and axes: the filter import draws the file's
// curve (blue, dashed) and the curve of the snapped device bands (orange); the automatic EQ
// draws a measurement, its target and the predicted response.
class FilterPreviewPlot : public QWidget {
    Q_OBJECT
public:
    explicit FilterPreviewPlot(QWidget* parent = nullptr);

    // The grid drawn behind the curves (the EQ graph's grid bitmap); empty: plain lines.
    void SetGrid(QPixmap grid) { grid_ = std::move(grid); }
    // The import's two curves.
    void SetCurves(const GridCurve& source, const GridCurve& device);
    // Any lines, drawn in order (the last on top).
    void SetLines(std::vector<PreviewLine> lines);
    const std::vector<PreviewLine>& Lines() const { return lines_; }

    // A curve of every grid position as a line.
    static QPolygonF GridLine(const GridCurve& c);

    static QColor SourceColor() { return QColor(0, 90, 220); }
    static QColor DeviceColor() { return QColor(255, 102, 0); }

    QSize sizeHint() const override { return QSize(620, 220); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void PaintPlainGrid(QPainter& p) const;
    void PaintAxisTexts(QPainter& p) const;
    QPolygonF Polyline(const QPolygonF& line) const;

    QPixmap grid_;
    std::vector<PreviewLine> lines_;
};

} // namespace dsp
