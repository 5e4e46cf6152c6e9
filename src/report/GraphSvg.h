#pragma once

// The EQ graph as an SVG drawing: the window's grid, axis labels, curve and band points, at
// the plot's size, from the same geometry the window paints with.

#include <cstdint>
#include <string>
#include <vector>

#include "eq/EqGraphGeometry.h"

namespace dsp {

struct SvgGraphPoint {
    double x = 0, y = 0; // centre, plot coordinates
    std::string label;   // "1" ... "20", "H", "L"
};

struct SvgGraph {
    PlotGeometry plot;       // size of the plot and its horizontal scale
    std::vector<int> xs, ys; // the curve's points, plot coordinates
    uint32_t curveArgb = kCurveOrange;
    std::vector<SvgGraphPoint> points;
    std::string title; // above the plot when not empty (the channel's name)
};

// Margins around the plot that hold the axis labels (and the title).
constexpr int kSvgLeft = 40;
constexpr int kSvgRight = 10;
constexpr int kSvgTop = 10;
constexpr int kSvgTitle = 20;
constexpr int kSvgBottom = 18;

// A complete SVG document; equal graphs give equal text.
std::string GraphSvg(const SvgGraph& graph);

} // namespace dsp
