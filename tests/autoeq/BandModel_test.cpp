#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "autoeq/BandModel.h"
#include "eq/FilterResponse.h"
#include "params/ScaleTables.h"

using namespace dsp;
using namespace dsp::autoeq;

namespace {

constexpr int N = EQGridSteps;

struct BandCase {
    AutoEqBandType type;
    int freqIndex, gainRaw, qIndex;
};

const std::vector<BandCase> kBands = {
    {AutoEqBandType::Peak, 0, 150, 0},       {AutoEqBandType::Peak, 3, 80, 40},
    {AutoEqBandType::Peak, 204, 60, 16},     {AutoEqBandType::Peak, 300, 130, 100},
    {AutoEqBandType::Peak, 360, 0, 96},      {AutoEqBandType::Peak, 97, 121, 55},
    {AutoEqBandType::LowShelf, 60, 140, 8},  {AutoEqBandType::LowShelf, 0, 100, 24},
    {AutoEqBandType::HighShelf, 330, 90, 0}, {AutoEqBandType::HighShelf, 250, 180, 12},
};

// The stepped curve is the EQ graph's own curve for the band, at every grid position.
TEST(AutoEqBandModel, SteppedCurveIsTheGraphsCurve) {
    SteppedCurves curves;
    for (const BandCase& c : kBands) {
        SCOPED_TRACE(::testing::Message() << "freq " << c.freqIndex << " q " << c.qIndex);
        const AutoEqBand band{c.type, c.freqIndex, c.gainRaw, c.qIndex};
        std::array<TComplex, 1025> graph{};
        BandResponse(graph.data(), 1024, RoundPx(float(FrequencyTable[size_t(c.freqIndex)])),
                     uint8_t(c.type), float(QTable[size_t(c.qIndex)]),
                     float(c.gainRaw) / 5.0f - 24.0f);
        std::vector<double> ours(N + 1);
        curves.Curve(band, 0, N + 1, ours.data());
        for (int p = 0; p <= N; ++p)
            ASSERT_EQ(ours[size_t(p)], double(graph[size_t(p)].Re)) << "position " << p;
    }
}

// At a whole position and table values the continuous curve is the stepped one (apart from the
// graph keeping its points as 32-bit floats), so the first stage fits what the device does.
TEST(AutoEqBandModel, ContinuousCurveMatchesSteppedAtTableValues) {
    SteppedCurves curves;
    for (const BandCase& c : kBands) {
        if (c.qIndex >= 96)
            continue; // the graph draws the five highest Qs lower; the fit never uses them raw
        const AutoEqBand band{c.type, c.freqIndex, c.gainRaw, c.qIndex};
        const ContinuousBand cont{c.type, double(TablePosition(c.freqIndex)),
                                  QTable[size_t(c.qIndex)], double(GainDbOfRaw(c.gainRaw))};
        std::vector<double> stepped(N + 1), continuous(N + 1);
        curves.Curve(band, 0, N + 1, stepped.data());
        ContinuousCurve(cont, 0, N + 1, continuous.data());
        for (int p = 0; p <= N; ++p)
            ASSERT_NEAR(continuous[size_t(p)], stepped[size_t(p)], 1e-4) << "position " << p;
    }
}

TEST(AutoEqBandModel, GainAndPositionConversions) {
    EXPECT_EQ(RawOfGainDb(0.0), 120);
    EXPECT_EQ(RawOfGainDb(-24.0), 0);
    EXPECT_EQ(RawOfGainDb(-30.0), 0);
    EXPECT_EQ(RawOfGainDb(12.09), 180);
    EXPECT_EQ(RawOfGainDb(20.0), 180);
    EXPECT_EQ(RawOfGainDb(-3.1), 104);
    EXPECT_FLOAT_EQ(GainDbOfRaw(104), -3.2f);
    EXPECT_EQ(TablePosition(204), BandGridPosition(1000)); // 1000 Hz
    EXPECT_EQ(TablePosition(0), BandGridPosition(20));     // 19.7 Hz is drawn at 20 Hz
}

} // namespace
