#include "report/GraphSvg.h"

#include <cstdio>
#include <sstream>

#include "params/CNumberText.h"

namespace dsp {

namespace {

std::string Colour(uint32_t rgb) {
    char text[8];
    std::snprintf(text, sizeof text, "#%06X", unsigned(rgb & 0xFFFFFF));
    return text;
}

// Coordinates with two decimals, "." as separator whatever the locale.
std::string Num(double v) {
    std::string s = PrintFixed(v, 2);
    while (s.size() > 1 && s.back() == '0')
        s.pop_back();
    if (s.back() == '.')
        s.pop_back();
    return s == "-0" ? "0" : s;
}

std::string Escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

} // namespace

std::string GraphSvg(const SvgGraph& g) {
    const int top = kSvgTop + (g.title.empty() ? 0 : kSvgTitle);
    const int width = kSvgLeft + g.plot.width + kSvgRight;
    const int height = top + g.plot.height + kSvgBottom;
    std::ostringstream s;
    s << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
      << "\" viewBox=\"0 0 " << width << " " << height << "\">\n"
      << "<rect width=\"" << width << "\" height=\"" << height << "\" fill=\"#FFFFFF\"/>\n";
    if (!g.title.empty())
        s << "<text x=\"" << kSvgLeft << "\" y=\"" << kSvgTop + 13
          << "\" font-family=\"Noto Sans CJK SC, sans-serif\" font-size=\"14\" "
             "font-weight=\"bold\" fill=\"#202020\">"
          << Escape(g.title) << "</text>\n";

    // Axis labels, placed as the window places them around the plot.
    s << "<g font-family=\"Arial Narrow, Arial, sans-serif\" font-size=\"11\" fill=\"#A1A1A1\">\n";
    for (const AxisLabel& l : AxisLabels(g.plot, kSvgLeft, top)) {
        if (l.top + l.height > height || l.top < 0)
            continue; // above the range: hidden in the window too
        const double x = l.rightAligned ? l.left + l.width : l.left + l.width / 2.0;
        s << "<text x=\"" << Num(x) << "\" y=\"" << Num(l.top + l.height - 2) << "\" text-anchor=\""
          << (l.rightAligned ? "end" : "middle") << "\">" << Escape(l.text) << "</text>\n";
    }
    s << "</g>\n";

    s << "<g transform=\"translate(" << kSvgLeft << "," << top << ")\">\n"
      << "<rect width=\"" << g.plot.width << "\" height=\"" << g.plot.height << "\" fill=\""
      << Colour(kGridBackground) << "\"/>\n";
    for (const GridLine& l : GridLines(g.plot))
        s << "<line x1=\"" << l.x1 << "\" y1=\"" << l.y1 << "\" x2=\"" << l.x2 << "\" y2=\"" << l.y2
          << "\" stroke=\"" << Colour(l.rgb) << "\" stroke-width=\"" << l.width << "\"/>\n";

    // The curve: the window's cardinal spline through its integer points.
    std::vector<PointF> pts;
    for (size_t i = 0; i < g.xs.size() && i < g.ys.size(); ++i)
        pts.push_back({double(g.xs[i]), double(g.ys[i])});
    if (!pts.empty()) {
        s << "<clipPath id=\"plot\"><rect width=\"" << g.plot.width << "\" height=\""
          << g.plot.height << "\"/></clipPath>\n"
          << "<path clip-path=\"url(#plot)\" fill=\"none\" stroke=\"" << Colour(g.curveArgb)
          << "\" stroke-width=\"" << Num(kCurvePenWidth) << "\" stroke-linejoin=\"round\" d=\"M"
          << Num(pts[0].x) << "," << Num(pts[0].y);
        for (const BezierSegment& b : CardinalToBezier(pts, kCurveTension))
            s << " C" << Num(b.c1.x) << "," << Num(b.c1.y) << " " << Num(b.c2.x) << ","
              << Num(b.c2.y) << " " << Num(b.end.x) << "," << Num(b.end.y);
        s << "\"/>\n";
    }
    // The band points.
    for (const SvgGraphPoint& p : g.points) {
        s << "<circle cx=\"" << Num(p.x) << "\" cy=\"" << Num(p.y)
          << "\" r=\"6.5\" fill=\"#FFFFFF\" stroke=\"#606060\" stroke-width=\"1\"/>\n"
          << "<text x=\"" << Num(p.x) << "\" y=\"" << Num(p.y + 3.5)
          << "\" font-family=\"Arial, sans-serif\" font-size=\"9\" text-anchor=\"middle\" "
             "fill=\"#303030\">"
          << Escape(p.label) << "</text>\n";
    }
    s << "</g>\n</svg>\n";
    return s.str();
}

} // namespace dsp
