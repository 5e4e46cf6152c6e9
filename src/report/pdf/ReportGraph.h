#pragma once

// The EQ graph of a report: the window's axes (10 Hz to 24 kHz, -24 to +12 dB), its grid and
// one or more summed curves, drawn as vectors so that it prints sharply at any size.

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>
#include <vector>

class QPainter;

namespace dsp {

struct GraphCurve {
    std::vector<double> Db; // summed response at grid positions 0 .. EQGridSteps
    QColor Color;
    QString Label; // shown in the legend when there are several curves
};

// Colours of the curves: the window's orange first, then a blue for a second set.
QColor GraphCurveColor(int index);

// Draws the plot into `area`, with the dB labels left of the plot and the frequency labels
// below it, both inside `area`. `unit` is the size of one typographic point in the painter's
// coordinates.
void DrawEqGraph(QPainter& painter, const QRectF& area, const std::vector<GraphCurve>& curves,
                 double unit);

// The graph as a picture of widthPx x heightPx pixels on white, with a title above it when
// one is given.
QImage RenderEqGraphImage(const std::vector<GraphCurve>& curves, int widthPx, int heightPx,
                          const QString& title = {});

} // namespace dsp
