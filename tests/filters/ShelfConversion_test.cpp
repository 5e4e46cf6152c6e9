#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "eq/EqGeometry.h"
#include "filters/FilterImport.h"
#include "filters/FilterSnap.h"
#include "filters/SourceResponse.h"
#include "params/ScaleTables.h"

namespace dsp {
namespace {

SourceFilter Shelf(SourceKind kind, double fc, double gain, ShelfWidth width, double value,
                   bool corner = false) {
    SourceFilter f;
    f.kind = kind;
    f.typeName = kind == SourceKind::LowShelf ? "LSC" : "HSC";
    f.fc = fc;
    f.gainDb = gain;
    f.width = width;
    f.corner = corner;
    if (width == ShelfWidth::Q)
        f.q = value;
    else
        f.slope = value;
    return f;
}

// The response of a design between two grid positions, interpolated on the log axis.
double CurveAt(const GridCurve& c, double hz) {
    const double p = GridPosition(hz);
    const int i = int(std::floor(p));
    return c[size_t(i)] + (p - i) * (c[size_t(i + 1)] - c[size_t(i)]);
}

TEST(ShelfConversion, SlopeAndQOfASecondOrderShelf) {
    struct Case {
        double q, gain, slope;
    };
    const Case cases[] = {
        {std::sqrt(0.5), 6, 1.0},
        {std::sqrt(0.5), -12, 1.0}, // Q 0.707 is slope 1 at any gain
        {0.5, 0, 0.5},              // at 0 dB, S = 2 Q^2
        {1.0, 0, 2.0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(ShelfSlopeFromQ(c.q, c.gain), c.slope, 1e-9) << c.q << " " << c.gain;
        EXPECT_NEAR(ShelfQFromSlope(c.slope, c.gain), c.q, 1e-9);
    }
    for (double s : {0.4, 0.9, 1.3})
        for (double g : {-18.0, -3.0, 4.0, 12.0})
            EXPECT_NEAR(ShelfSlopeFromQ(ShelfQFromSlope(s, g), g), s, 1e-9);
    // A resonant shelf's Q asks for a slope far above the device's.
    EXPECT_GT(ShelfSlopeFromQ(5.0, 12), QTable[24]);
}

TEST(ShelfConversion, CornerFrequencyIsThe3dBPointOfTheShelf) {
    for (bool high : {false, true})
        for (double gain : {12.0, -9.0}) {
            const SourceKind kind = high ? SourceKind::HighShelf : SourceKind::LowShelf;
            SourceFilter f = Shelf(kind, high ? 2000 : 300, gain, ShelfWidth::None, 0.9, true);
            const auto d = DesignOf(f);
            ASSERT_TRUE(d);
            // The centre lies towards the shelf's plateau from the corner.
            EXPECT_EQ(d->f0 > f.fc, high) << gain;
            const GridCurve c = SourceCurve(*d);
            EXPECT_NEAR(std::fabs(CurveAt(c, f.fc)), 3.0, 0.1) << high << " " << gain;
            EXPECT_NEAR(CurveAt(c, d->f0), gain / 2, 0.1);
        }
    // Small shelves have no 3 dB point beyond their middle: the corner is the middle.
    EXPECT_DOUBLE_EQ(ShelfCentreFromCorner(300, false, 5.0, 0.9), 300);
}

TEST(ShelfConversion, TableValuesComeBackExactly) {
    for (int qi : {0, 7, 16, 24})
        for (int fi : {20, 150, 300}) {
            const double slope = QTable[size_t(qi)];
            const SourceFilter f = Shelf(SourceKind::HighShelf, FrequencyTable[size_t(fi)], -6.0,
                                         ShelfWidth::Slope, slope);
            const DeviceBand b = SnapShelf(f, SnapGain(-6.0).raw);
            EXPECT_EQ(b, (DeviceBand{HSEQ, fi, 90, qi})) << qi << " " << fi;
        }
}

// A shelf as the graph draws it with a slope off the table.
GridCurve DrawnShelf(int freqIndex, double slope, int gainRaw) {
    return DrawnCurve(float(FrequencyTable[size_t(freqIndex)]), LSEQ, slope,
                      float(GainDbOf(gainRaw)));
}

TEST(ShelfConversion, OffTableSlopesLandWithinTheTablesResolution) {
    // A slope halfway (on a log scale) between two entries: the device band draws no farther
    // from that shelf than the two neighbouring entries draw from each other.
    for (int qi : {2, 10, 20})
        for (int fi : {80, 200, 320})
            for (double gain : {-10.0, 7.0}) {
                SCOPED_TRACE(std::to_string(qi) + " " + std::to_string(fi) + " " +
                             std::to_string(gain));
                const double slope = std::sqrt(QTable[size_t(qi)] * QTable[size_t(qi + 1)]);
                const int raw = SnapGain(gain).raw;
                const DeviceBand b =
                    SnapShelf(Shelf(SourceKind::LowShelf, FrequencyTable[size_t(fi)], gain,
                                    ShelfWidth::Slope, slope),
                              raw);
                EXPECT_EQ(b.type, LSEQ);
                EXPECT_LE(std::abs(b.freqIndex - fi), 1);
                EXPECT_TRUE(b.qIndex >= qi - 1 && b.qIndex <= qi + 2) << b.qIndex;
                const GridCurve exact = DrawnShelf(fi, slope, raw);
                const DeviceBand lo{LSEQ, fi, raw, qi}, hi{LSEQ, fi, raw, qi + 1};
                const double resolution = MaxDeviation(DeviceBandCurve(lo), DeviceBandCurve(hi));
                const double dev = MaxDeviation(exact, DeviceBandCurve(b));
                EXPECT_LE(dev, resolution + 1e-9);
                EXPECT_LE(dev, MaxDeviation(exact, DeviceBandCurve(lo)) + 1e-9);
            }
}

TEST(ShelfConversion, QShelvesAgainstTheirOwnCurve) {
    // A published shelf with Q 0.70: its slope at +6.5 dB is just under 1.
    const SourceFilter f = Shelf(SourceKind::LowShelf, 105, 6.5, ShelfWidth::Q, 0.70);
    const auto d = DesignOf(f);
    ASSERT_TRUE(d);
    EXPECT_NEAR(d->slope, ShelfSlopeFromQ(0.70, 6.5), 1e-12);
    const DeviceBand b = SnapShelf(f, SnapGain(6.5).raw);
    EXPECT_EQ(b.freqIndex, SnapFrequency(105));
    EXPECT_NEAR(std::log(b.QValue() / d->slope), 0.0, std::log(1.07));
    // The device's curve stays near the file's own shelf across the audio band.
    EXPECT_LT(MaxDeviation(SourceCurve(*d), DeviceBandCurve(b)), 1.5);
}

} // namespace
} // namespace dsp
