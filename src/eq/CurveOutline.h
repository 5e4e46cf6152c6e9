#pragma once

// The area a pen of some width covers along the EQ curve, as one polygon: the curve's Bezier
// segments cut into short straight pieces, and the two sides of the line offset from them with
// round ends. Filled with the non-zero rule it draws the curve as a round-capped, round-joined
// pen would, at a fraction of a general stroker's cost (the curve is redrawn after every edit).

#include <vector>

#include "eq/EqGraphGeometry.h"

namespace dsp {

// Points along the segments, starting at `start`: each segment is cut into pieces no longer
// than about `maxPiece` (measured along its control polygon), at most 32.
std::vector<PointF> FlattenBeziers(PointF start, const std::vector<BezierSegment>& segments,
                                   double maxPiece = 1.0);

// Keeps the points' rows within top .. bottom. The pieces of a flattened curve are short, so
// for a margin of a few pieces beyond the plot only stretches that are out of sight are
// flattened, and the pen's outline does not run far off the plot (deep cuts and the filters'
// slopes go far below it), where filling it would cost as much as in sight.
void ClampRows(std::vector<PointF>& points, double top, double bottom);

// Closed outline of a line of `width` along the polyline: the left side forward, a round end,
// the right side back, a round start. Repeated points are skipped; fewer than two distinct
// points give a round dot. At a gentle turn each side has one point, on the mean of the two
// pieces' normals at the distance that keeps the side parallel to both; at a sharp turn the
// outer side goes round the point and the inner side ends one piece's side and starts the
// next one's. Filled with the non-zero rule.
std::vector<PointF> StrokeOutline(const std::vector<PointF>& line, double width);

// The polygon cut into columns `width` wide (whole multiples of it from x = 0; width > 0),
// left to right, each clipped to its column; columns the polygon does not reach are left out.
// Filled with the non-zero rule the pieces cover what the whole polygon covers. Antialiased
// fills cost far less in narrow pieces: the rasterizer works a tall, wide shape in horizontal
// bands and walks every edge again for each band, while a narrow piece fits in one. With
// whole-pixel column edges no pixel is shared, so the seams do not show.
std::vector<std::vector<PointF>> CutIntoColumns(const std::vector<PointF>& polygon, int width);

} // namespace dsp
