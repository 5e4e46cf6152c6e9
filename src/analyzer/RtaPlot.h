#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dsp {

// The analyzer's own level scale, drawn at the right edge of the EQ graph: topDb at the top
// row, topDb - rangeDb at the bottom row.
struct RtaScale {
    double topDb = 0;
    double rangeDb = 80;
};

// The EQ graph's frequency axis: 10 Hz at x = 0, 24 000 Hz at x = width.
double RtaFreqToX(double hz, int width);
// Row of a level on the analyzer's scale (top row 0, bottom row height - 1), not clamped.
double RtaDbToY(double db, const RtaScale& scale, int height);

struct RtaPoint {
    double x = 0;
    double y = 0;
};

// The points of a trace on a plot of width x height: points outside the axis are left out,
// rows are held inside the plot, and where several points fall into one pixel column only
// the loudest is kept (a raw spectrum has many bins per column at high frequencies).
std::vector<RtaPoint> RtaTracePoints(const std::vector<double>& hz, const std::vector<double>& db,
                                     const RtaScale& scale, int width, int height);

// Levels to label on the scale: multiples of a step (5, 10 or 20 dB, about 4 to 9 labels)
// from the top to the bottom of the range.
std::vector<double> RtaScaleTicks(const RtaScale& scale);

// A captured or loaded trace: a name, its points, and its colour (0xAARRGGBB).
struct RtaTrace {
    std::string name;
    std::vector<double> hz;
    std::vector<double> db;
    std::uint32_t color = 0;
};

inline constexpr int RtaMaxTraces = 5;
// The colour of the next trace: the first of the five trace colours no kept trace uses.
std::uint32_t NextTraceColor(const std::vector<RtaTrace>& traces);

} // namespace dsp
