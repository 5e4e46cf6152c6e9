#include "eq/CurveOutline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace dsp {
namespace {

double Dist(PointF a, PointF b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Distance from p to the polyline.
double DistToLine(PointF p, const std::vector<PointF>& line) {
    if (line.size() == 1)
        return Dist(p, line[0]);
    double best = 1e300;
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        const PointF a = line[i], b = line[i + 1];
        const double dx = b.x - a.x, dy = b.y - a.y;
        const double len2 = dx * dx + dy * dy;
        const double t =
            len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0.0;
        best = std::min(best, Dist(p, {a.x + t * dx, a.y + t * dy}));
    }
    return best;
}

// Non-zero winding number of the closed polygon around p.
int Winding(PointF p, const std::vector<PointF>& poly) {
    int w = 0;
    for (size_t i = 0; i < poly.size(); ++i) {
        const PointF a = poly[i], b = poly[(i + 1) % poly.size()];
        const double cross = (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y);
        if (a.y <= p.y && b.y > p.y && cross > 0)
            ++w;
        else if (a.y > p.y && b.y <= p.y && cross < 0)
            --w;
    }
    return w;
}

struct OutlineCase {
    std::string name;
    std::vector<PointF> line;
};

// The outline covers the line and nothing far from it: no point of the outline lies further
// than a little over the half width from the line, and every point within less than the half
// width of the line is inside it.
TEST(CurveOutline, CoversTheLineAtHalfTheWidth) {
    const std::vector<OutlineCase> cases = {
        {"straight", {{0, 0}, {10, 0}}},
        {"right angle", {{0, 0}, {10, 0}, {10, 10}}},
        {"sharp V", {{0, 0}, {5, 20}, {10, 0}}},
        {"turns back", {{0, 0}, {10, 0}, {0, 0.0001}}},
        {"repeated points", {{0, 0}, {0, 0}, {4, 3}, {4, 3}, {8, 0}}},
        {"one point", {{3, 4}}},
        {"EQ-like wiggle", {{0, 10}, {2, 9}, {4, 12}, {6, 30}, {8, 11}, {10, 10}, {12, 10}}},
    };
    const double width = 1.8, h = width / 2;
    for (const OutlineCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<PointF> outline = StrokeOutline(c.line, width);
        ASSERT_GE(outline.size(), 4u);
        for (const PointF& p : outline) {
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
            EXPECT_LE(DistToLine(p, c.line), 1.07 * h);
        }
        // Points near the line, on both sides and past the ends.
        for (size_t i = 0; i < c.line.size(); ++i) {
            const PointF a = c.line[i];
            for (double ang = 0; ang < 6.28; ang += 0.5) {
                const PointF p{a.x + 0.6 * h * std::cos(ang), a.y + 0.6 * h * std::sin(ang)};
                EXPECT_NE(Winding(p, outline), 0) << "near point " << i << " at angle " << ang;
            }
        }
    }
}

TEST(CurveOutline, FarPointsAreOutside) {
    const std::vector<PointF> line = {{0, 0}, {10, 0}, {10, 10}};
    const std::vector<PointF> outline = StrokeOutline(line, 2);
    for (PointF p : {PointF{5, 3}, PointF{5, -3}, PointF{-3, 0}, PointF{13, 5}, PointF{7, 7}})
        EXPECT_EQ(Winding(p, outline), 0) << p.x << "," << p.y;
}

TEST(CurveOutline, FlattenKeepsTheEndsAndCutsLongSegments) {
    // A straight cubic from (0,0) to (9,0) with its controls on the line, then a short one.
    const std::vector<BezierSegment> segments = {{{3, 0}, {6, 0}, {9, 0}},
                                                 {{9.2, 0}, {9.4, 0}, {9.6, 0}}};
    const std::vector<PointF> flat = FlattenBeziers({0, 0}, segments, 1.0);
    ASSERT_EQ(flat.size(), 1u + 9u + 1u); // the start, nine pieces, one piece
    EXPECT_EQ(flat.front(), (PointF{0, 0}));
    EXPECT_EQ(flat[9], (PointF{9, 0}));
    EXPECT_EQ(flat.back(), (PointF{9.6, 0}));
    for (size_t i = 1; i <= 9; ++i)
        EXPECT_NEAR(flat[i].x - flat[i - 1].x, 1.0, 1e-9);
    // Coarser pieces: fewer points, the same ends.
    const std::vector<PointF> coarse = FlattenBeziers({0, 0}, segments, 4.0);
    EXPECT_EQ(coarse.size(), 1u + 3u + 1u);
    EXPECT_EQ(coarse.back(), (PointF{9.6, 0}));
}

// Cut into columns, the pieces wind round every point of their column as the whole outline
// does, and stay inside their column; points exactly on a column edge are left out, as the
// fill gives them to neither side alone.
TEST(CurveOutline, ColumnsCoverWhatTheWholeOutlineCovers) {
    const std::vector<OutlineCase> cases = {
        {"EQ-like wiggle",
         {{-7, 10}, {2, 9}, {4, 12}, {6, 30}, {8, 11}, {10, 10}, {12, 10}, {30, 40}, {31, -20}}},
        {"turns back across columns", {{0, 0}, {25, 3}, {1, 6}, {26, 9}}},
        {"inside one column", {{1, 1}, {2, 3}}},
    };
    for (const OutlineCase& c : cases) {
        const std::vector<PointF> outline = StrokeOutline(c.line, 2.5);
        for (int width : {1, 4, 7, 48}) {
            SCOPED_TRACE(c.name + ", columns of " + std::to_string(width));
            const std::vector<std::vector<PointF>> pieces = CutIntoColumns(outline, width);
            ASSERT_FALSE(pieces.empty());
            for (const std::vector<PointF>& piece : pieces) {
                const auto [lo, hi] = std::minmax_element(
                    piece.begin(), piece.end(), [](PointF a, PointF b) { return a.x < b.x; });
                const double left = std::floor((lo->x + hi->x) / 2 / width) * width;
                EXPECT_GE(lo->x, left);
                EXPECT_LE(hi->x, left + width);
            }
            for (double y = -25.3; y < 45; y += 0.37) {
                for (double x = -9.1; x < 34; x += 0.29) {
                    if (std::fmod(x, width) == 0)
                        continue;
                    int inPieces = 0;
                    for (const std::vector<PointF>& piece : pieces)
                        inPieces += Winding({x, y}, piece);
                    ASSERT_EQ(inPieces, Winding({x, y}, outline)) << x << "," << y;
                }
            }
        }
    }
}

} // namespace
} // namespace dsp
