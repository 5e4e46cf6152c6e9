#include "report/GraphSvg.h"

#include <gtest/gtest.h>

#include "tests/support/CommaLocale.h"

namespace dsp {
namespace {

size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

SvgGraph Flat(int width, int height) {
    SvgGraph g;
    g.plot = {width, height, double(width) / 462};
    for (int p = 0; p <= 462; ++p) {
        g.xs.push_back(p * width / 462);
        g.ys.push_back(CurveY(g.plot, 0.0));
    }
    return g;
}

// The drawing is the window's: its grid lines and axis labels at the plot's size, the curve
// through its points, a point per band; texts escaped.
TEST(GraphSvg, WindowGeometryAsVectors) {
    SvgGraph g = Flat(883, 268);
    g.points = {{100, 134, "1"}, {200, 134, "H"}};
    g.title = "Out 1 <sing> & \"disco\"";
    const std::string svg = GraphSvg(g);
    EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
    EXPECT_NE(svg.find("width=\"933\" height=\"316\""), std::string::npos);
    EXPECT_EQ(Count(svg, "<line"), GridLines(g.plot).size());
    for (const char* label : {">-24dB<", ">0dB<", ">12dB<", ">20Hz<", ">1KHz<", ">20KHz<"})
        EXPECT_NE(svg.find(label), std::string::npos) << label;
    EXPECT_EQ(svg.find(">18dB<"), std::string::npos); // above the range, hidden as in the window
    EXPECT_EQ(Count(svg, "<circle"), 2u);
    EXPECT_NE(svg.find("Out 1 &lt;sing&gt; &amp; &quot;disco&quot;"), std::string::npos);
    // A flat curve at 0 dB: the path runs along the 0 dB row.
    const std::string row = "," + std::to_string(CurveY(g.plot, 0.0));
    EXPECT_NE(svg.find("d=\"M0" + row + " C"), std::string::npos);
    EXPECT_NE(svg.find("stroke=\"#FF6600\""), std::string::npos);
    EXPECT_EQ(GraphSvg(g), svg);
}

TEST(GraphSvg, NoCurveNoPath) {
    SvgGraph g;
    g.plot = {400, 200, 400.0 / 462};
    const std::string svg = GraphSvg(g);
    EXPECT_EQ(svg.find("<path"), std::string::npos);
    EXPECT_NE(svg.find("</svg>"), std::string::npos);
}

// The report is drawn with the user's locale set (Qt sets the C library's on Linux): the
// coordinates keep "." under a decimal-comma one, or the SVG would not parse.
TEST(GraphSvg, SameUnderADecimalCommaLocale) {
    const SvgGraph g = Flat(883, 268); // the curve's Bezier controls have fractions
    const std::string plain = GraphSvg(g);
    const test::CommaLocale comma;
    if (!comma.CLibraryHasComma())
        GTEST_SKIP() << "no decimal-comma locale of the C library on this machine";
    EXPECT_EQ(GraphSvg(g), plain);
}

} // namespace
} // namespace dsp
