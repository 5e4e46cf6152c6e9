#include "eq/CurveOutline.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace dsp {

namespace {

constexpr int kMaxPieces = 32;
constexpr int kRoundSteps = 8; // pieces of each half circle at the ends
// Turns up to about 37 degrees between two pieces are gentle: their sides meet close to the
// line (at most 1.06 half widths out).
constexpr double kGentleTurnCos = 0.8;

// Plain square root rather than std::hypot: pixel distances cannot overflow, and hypot's care
// for that costs several times as much on a path redrawn at every edit.
double Length(PointF a, PointF b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    return std::sqrt(dx * dx + dy * dy);
}

PointF Cubic(PointF p0, const BezierSegment& s, double t) {
    const double u = 1 - t;
    const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    return {a * p0.x + b * s.c1.x + c * s.c2.x + d * s.end.x,
            a * p0.y + b * s.c1.y + c * s.c2.y + d * s.end.y};
}

// Unit normal to the left of the direction a -> b (y grows downwards, as on screen).
PointF Normal(PointF a, PointF b) {
    const double len = Length(a, b);
    return {(b.y - a.y) / len, -(b.x - a.x) / len};
}

// Half circle around c from c + r n, turning towards the direction d, to c - r n.
void HalfCircle(std::vector<PointF>& out, PointF c, PointF n, PointF d, double r) {
    for (int i = 1; i < kRoundSteps; ++i) {
        const double a = std::numbers::pi * i / kRoundSteps;
        const double cn = std::cos(a), sn = std::sin(a);
        out.push_back({c.x + r * (cn * n.x + sn * d.x), c.y + r * (cn * n.y + sn * d.y)});
    }
}

} // namespace

std::vector<PointF> FlattenBeziers(PointF start, const std::vector<BezierSegment>& segments,
                                   double maxPiece) {
    std::vector<PointF> points{start};
    points.reserve(segments.size() * 2 + 1);
    PointF from = start;
    for (const BezierSegment& s : segments) {
        const double control = Length(from, s.c1) + Length(s.c1, s.c2) + Length(s.c2, s.end);
        const int pieces = std::clamp(int(std::ceil(control / maxPiece)), 1, kMaxPieces);
        for (int i = 1; i < pieces; ++i)
            points.push_back(Cubic(from, s, double(i) / pieces));
        points.push_back(s.end);
        from = s.end;
    }
    return points;
}

void ClampRows(std::vector<PointF>& points, double top, double bottom) {
    for (PointF& p : points)
        p.y = std::clamp(p.y, top, bottom);
}

std::vector<PointF> StrokeOutline(const std::vector<PointF>& line, double width) {
    const double h = width / 2;
    std::vector<PointF> p;
    p.reserve(line.size());
    for (const PointF& q : line)
        if (p.empty() || Length(p.back(), q) > 1e-9)
            p.push_back(q);
    std::vector<PointF> out;
    if (p.empty())
        return out;
    if (p.size() == 1) {
        HalfCircle(out, p[0], {0, -1}, {1, 0}, h);
        HalfCircle(out, p[0], {0, 1}, {-1, 0}, h);
        return out;
    }
    const size_t n = p.size();
    std::vector<PointF> left, right; // both sides, in the line's direction
    left.reserve(n + n / 8);
    right.reserve(n + n / 8);
    const auto at = [](PointF c, PointF v, double r) {
        return PointF{c.x + r * v.x, c.y + r * v.y};
    };
    for (size_t i = 0; i < n; ++i) {
        const PointF n1 = i > 0 ? Normal(p[i - 1], p[i]) : Normal(p[0], p[1]);
        const PointF n2 = i + 1 < n ? Normal(p[i], p[i + 1]) : n1;
        const double turnCos = n1.x * n2.x + n1.y * n2.y;
        if (turnCos >= kGentleTurnCos) {
            // A gentle turn: one point on each side, on the mean normal, at distance h from
            // both pieces.
            PointF m{n1.x + n2.x, n1.y + n2.y};
            const double len = std::sqrt(m.x * m.x + m.y * m.y);
            m = {m.x / len, m.y / len};
            const double r = h / (m.x * n1.x + m.y * n1.y);
            left.push_back(at(p[i], m, r));
            right.push_back(at(p[i], m, -r));
            continue;
        }
        // A sharp turn: the outer side goes round the point, the inner side ends one piece's
        // side and starts the next one's (the two overlap; the non-zero rule fills both).
        const PointF d2{-n2.y, n2.x};
        const bool leftOuter = n1.x * d2.x + n1.y * d2.y < 0;
        std::vector<PointF>& outer = leftOuter ? left : right;
        std::vector<PointF>& inner = leftOuter ? right : left;
        const double sign = leftOuter ? 1 : -1;
        const PointF u{sign * n1.x, sign * n1.y}, v{sign * n2.x, sign * n2.y};
        const double from = std::atan2(u.y, u.x);
        // The short way round from one normal to the other.
        double sweep = std::atan2(v.y, v.x) - from;
        if (sweep > std::numbers::pi)
            sweep -= 2 * std::numbers::pi;
        else if (sweep < -std::numbers::pi)
            sweep += 2 * std::numbers::pi;
        const int steps =
            std::max(1, int(std::ceil(std::fabs(sweep) / (std::numbers::pi / kRoundSteps))));
        for (int k = 0; k <= steps; ++k) {
            const double a = from + sweep * k / steps;
            outer.push_back(at(p[i], {std::cos(a), std::sin(a)}, h));
        }
        inner.push_back(at(p[i], u, -h));
        inner.push_back(at(p[i], v, -h));
    }
    out.reserve(left.size() + right.size() + 2 * kRoundSteps);
    out.insert(out.end(), left.begin(), left.end());
    const PointF endNormal = Normal(p[n - 2], p[n - 1]);
    HalfCircle(out, p[n - 1], endNormal, {-endNormal.y, endNormal.x}, h);
    out.insert(out.end(), right.rbegin(), right.rend());
    const PointF startNormal = Normal(p[0], p[1]);
    HalfCircle(out, p[0], {-startNormal.x, -startNormal.y}, {startNormal.y, -startNormal.x}, h);
    return out;
}

// Every edge's part within a column goes to that column's piece, in the polygon's order. Between
// two such parts the polygon is outside the column, and the straight step from where it left
// to where it comes back runs along the column's edge (it cannot come back on the other side
// without crossing the column): a step of no area, so each piece winds round each point of its
// column as often as the whole polygon does.
std::vector<std::vector<PointF>> CutIntoColumns(const std::vector<PointF>& polygon, int width) {
    std::vector<std::vector<PointF>> pieces;
    if (polygon.size() < 3 || width <= 0)
        return pieces;
    const auto column = [width](double x) { return static_cast<long long>(std::floor(x / width)); };
    const auto [lo, hi] = std::minmax_element(polygon.begin(), polygon.end(),
                                              [](PointF a, PointF b) { return a.x < b.x; });
    const long long first = column(lo->x);
    std::vector<std::vector<PointF>> columns(size_t(column(hi->x) - first + 1));
    const auto add = [](std::vector<PointF>& piece, PointF p) {
        if (piece.empty() || piece.back().x != p.x || piece.back().y != p.y)
            piece.push_back(p);
    };
    const auto at = [](PointF a, PointF b, double x) {
        return PointF{x, a.y + (x - a.x) / (b.x - a.x) * (b.y - a.y)};
    };
    for (size_t i = 0; i < polygon.size(); ++i) {
        const PointF a = polygon[i];
        const PointF b = polygon[(i + 1) % polygon.size()];
        const long long ca = column(a.x), cb = column(b.x);
        if (ca == cb) {
            add(columns[size_t(ca - first)], a);
            add(columns[size_t(ca - first)], b);
            continue;
        }
        const long long step = cb > ca ? 1 : -1;
        for (long long c = ca;; c += step) {
            const double left = double(c) * width, right = left + width;
            // Where the edge enters and leaves this column, in its own direction.
            const PointF in = c == ca ? a : at(a, b, step > 0 ? left : right);
            const PointF out = c == cb ? b : at(a, b, step > 0 ? right : left);
            add(columns[size_t(c - first)], in);
            add(columns[size_t(c - first)], out);
            if (c == cb)
                break;
        }
    }
    for (std::vector<PointF>& piece : columns) {
        if (piece.size() > 1 && piece.front().x == piece.back().x &&
            piece.front().y == piece.back().y)
            piece.pop_back();
        if (piece.size() >= 3)
            pieces.push_back(std::move(piece));
    }
    return pieces;
}

} // namespace dsp
