#include "analyzer/RtaPlot.h"

#include <algorithm>
#include <cmath>

namespace dsp {

double RtaFreqToX(double hz, int width) {
    return (std::log10(hz) - 1) / std::log10(2400.0) * width;
}

double RtaDbToY(double db, const RtaScale& scale, int height) {
    const double range = scale.rangeDb > 0 ? scale.rangeDb : 1;
    return (scale.topDb - db) / range * (height - 1);
}

std::vector<RtaPoint> RtaTracePoints(const std::vector<double>& hz, const std::vector<double>& db,
                                     const RtaScale& scale, int width, int height) {
    std::vector<RtaPoint> points;
    const std::size_t n = std::min(hz.size(), db.size());
    int lastColumn = -1;
    for (std::size_t i = 0; i < n; ++i) {
        if (!(hz[i] > 0)) {
            continue;
        }
        const double x = RtaFreqToX(hz[i], width);
        if (x < 0 || x > width) {
            continue;
        }
        const double y = std::clamp(RtaDbToY(db[i], scale, height), 0.0, double(height - 1));
        const int column = static_cast<int>(std::floor(x));
        if (column == lastColumn && !points.empty()) {
            points.back().y = std::min(points.back().y, y);
            continue;
        }
        lastColumn = column;
        points.push_back({x, y});
    }
    return points;
}

std::vector<double> RtaScaleTicks(const RtaScale& scale) {
    const double range = std::max(1.0, scale.rangeDb);
    const double step = range <= 40 ? 5 : range <= 90 ? 10 : 20;
    std::vector<double> ticks;
    const double bottom = scale.topDb - range;
    for (double d = std::floor(scale.topDb / step) * step; d >= bottom - 1e-9; d -= step) {
        ticks.push_back(d);
    }
    return ticks;
}

std::uint32_t NextTraceColor(const std::vector<RtaTrace>& traces) {
    static constexpr std::uint32_t Colors[RtaMaxTraces] = {0xFF8E44AD, 0xFF1E8449, 0xFFC0392B,
                                                           0xFF2471A3, 0xFF7D6608};
    for (std::uint32_t c : Colors) {
        if (std::none_of(traces.begin(), traces.end(),
                         [c](const RtaTrace& t) { return t.color == c; })) {
            return c;
        }
    }
    return Colors[traces.size() % RtaMaxTraces];
}

} // namespace dsp
