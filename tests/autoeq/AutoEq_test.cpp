#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <functional>
#include <string>
#include <vector>

#include "autoeq/AutoEq.h"
#include "autoeq/SyntheticRooms.h"
#include "eq/FilterResponse.h"
#include "params/ScaleTables.h"
#include "params/ValueParse.h"

using namespace dsp;

namespace {

// Points every 1/48 octave from 20 Hz to 20 kHz.
std::vector<MeasurementPoint> Sample(const std::function<double(double)>& levelAt) {
    std::vector<MeasurementPoint> out;
    for (int i = 0; i <= 478; ++i) {
        const double f = 20.0 * std::exp2(i / 48.0);
        out.push_back({f, levelAt(f), 0, false});
    }
    return out;
}

// A textbook analogue bell, not the device's own band shape.
double Bell(double f, double f0, double q, double gainDb) {
    const double a = std::pow(10.0, gainDb / 40.0);
    const std::complex<double> s(0.0, f / f0);
    return 20.0 * std::log10(std::abs((s * s + s * (a / q) + 1.0) / (s * s + s / (a * q) + 1.0)));
}

int LastQIndexAtOrBelow(double q) {
    int last = 0;
    while (last + 1 < kQCount && QTable[size_t(last + 1)] <= q + 1e-9)
        ++last;
    return last;
}

struct OptionCase {
    const char* name;
    int budget;
    double maxBoost;
    double maxQ;
    bool cutOnly;
    bool shelves;
};

// Every band is a legal table entry within the options, the budget holds, and cut-only never
// boosts anywhere.
TEST(AutoEqFit, BandsAreLegalTableEntriesWithinTheOptions) {
    const std::vector<OptionCase> cases = {
        {"defaults", 10, 3, 10, false, true},         {"twenty bands", 20, 3, 10, false, true},
        {"one band", 1, 3, 10, false, true},          {"three bands", 3, 6, 10, false, true},
        {"no bands", 0, 3, 10, false, true},          {"cut only", 20, 3, 10, true, true},
        {"boost above 12", 20, 30, 128, false, true}, {"low max Q", 20, 3, 1.0, false, true},
        {"no boost", 10, 0, 10, false, true},         {"peaks only", 10, 3, 10, false, false},
    };
    const std::vector<SyntheticRoom> rooms = {ModalRoom(3), ModalRoom(8), SyntheticRooms()[16]};
    for (const OptionCase& c : cases) {
        for (const SyntheticRoom& room : rooms) {
            SCOPED_TRACE(std::string(c.name) + " on " + room.name);
            AutoEqOptions o;
            o.bandBudget = c.budget;
            o.maxBoostDb = c.maxBoost;
            o.maxQ = c.maxQ;
            o.cutOnly = c.cutOnly;
            o.allowShelves = c.shelves;
            const AutoEqResult r = FitAutoEq(room.points, o);
            ASSERT_EQ(r.status, AutoEqStatus::Ok);
            EXPECT_LE(int(r.bands.size()), c.budget);
            const double boostLimit = c.cutOnly ? 0.0 : std::min(c.maxBoost, 12.0);
            for (const AutoEqBand& b : r.bands) {
                const bool peak = b.type == AutoEqBandType::Peak;
                EXPECT_TRUE(peak || (c.shelves && (b.type == AutoEqBandType::LowShelf ||
                                                   b.type == AutoEqBandType::HighShelf)));
                EXPECT_GE(b.freqIndex, 0);
                EXPECT_LT(b.freqIndex, kFrequencyCount);
                EXPECT_GE(b.qIndex, 0);
                EXPECT_LE(b.qIndex, peak ? LastQIndexAtOrBelow(c.maxQ)
                                         : std::min(24, LastQIndexAtOrBelow(c.maxQ)));
                EXPECT_GE(b.gainRaw, 0);
                EXPECT_LE(b.gainRaw, 120 + int(boostLimit * 5 + 1e-9));
                EXPECT_NE(b.gainRaw, 120) << "a 0 dB band is no band";
            }
            for (const AutoEqCurvePoint& p : r.curve)
                ASSERT_LE(p.eqDb, boostLimit + 1e-3) << p.freqHz << " Hz";
            if (c.budget > 0)
                EXPECT_LT(r.rmsAfterDb, r.rmsBeforeDb);
            else
                EXPECT_EQ(r.rmsAfterDb, r.rmsBeforeDb);
        }
    }
}

// A response that already follows the target needs no band, whatever the target.
TEST(AutoEqFit, MeasurementOnTargetGivesNoBands) {
    struct Case {
        const char* name;
        double tilt;
        double shelfDb;
        bool file;
    };
    for (const Case& c : std::vector<Case>{{"flat", 0, 0, false},
                                           {"tilt", -3, 0, false},
                                           {"tilt and bass shelf", -1.5, 6, false},
                                           {"target file", 0, 0, true}}) {
        SCOPED_TRACE(c.name);
        AutoEqOptions o;
        o.target.tiltDbPerDecade = c.tilt;
        o.target.lfShelfDb = c.shelfDb;
        auto shape = [&](double f) {
            const double r = f / o.target.lfShelfHz;
            return c.tilt * std::log10(f / 1000) + c.shelfDb / (1 + r * r) +
                   (c.file ? 4 * std::sin(std::log2(f)) : 0.0);
        };
        if (c.file)
            o.target.curve = Sample([&](double f) { return 4 * std::sin(std::log2(f)); });
        const AutoEqResult r = FitAutoEq(Sample([&](double f) { return 85.0 + shape(f); }), o);
        ASSERT_EQ(r.status, AutoEqStatus::Ok);
        EXPECT_TRUE(r.bands.empty());
        EXPECT_LT(r.rmsBeforeDb, 0.01);
        EXPECT_EQ(r.rmsAfterDb, r.rmsBeforeDb);
    }
}

// One peak is found at its frequency (within one table step) and cancelled at its height
// (within 0.4 dB): by the one band of a one-band budget, and by the bands' curve at the peak
// when more bands may refine the shape.
TEST(AutoEqFit, FindsASinglePeak) {
    struct Case {
        double freq, height, q;
    };
    for (const Case& c : std::vector<Case>{
             {63, 8, 5}, {125, 10, 8}, {250, 6, 3}, {1000, 6, 2}, {4000, 4, 1.5}, {9000, 5, 3}}) {
        for (int budget : {1, 10}) {
            SCOPED_TRACE(::testing::Message() << c.freq << " Hz " << c.height << " dB Q " << c.q
                                              << ", " << budget << " bands");
            AutoEqOptions o;
            o.bandBudget = budget;
            const AutoEqResult r = FitAutoEq(
                Sample([&](double f) { return 80.0 + Bell(f, c.freq, c.q, c.height); }), o);
            ASSERT_EQ(r.status, AutoEqStatus::Ok);
            ASSERT_FALSE(r.bands.empty());
            const AutoEqBand& main = *std::max_element(
                r.bands.begin(), r.bands.end(), [](const AutoEqBand& a, const AutoEqBand& b) {
                    return std::fabs(a.GainDb()) < std::fabs(b.GainDb());
                });
            EXPECT_EQ(main.type, AutoEqBandType::Peak);
            EXPECT_LE(std::abs(main.freqIndex - FrequencyIndexOf(c.freq)), 1) << main.FreqHz();
            if (budget == 1) {
                EXPECT_NEAR(main.GainDb(), -c.height, 0.4);
            }
            const AutoEqCurvePoint& atPeak = *std::min_element(
                r.curve.begin(), r.curve.end(), [&](const auto& a, const auto& b) {
                    return std::fabs(std::log(a.freqHz / c.freq)) <
                           std::fabs(std::log(b.freqHz / c.freq));
                });
            EXPECT_NEAR(atPeak.eqDb, -c.height, 0.4);
            EXPECT_LT(r.rmsAfterDb, 0.1 * r.rmsBeforeDb);
        }
    }
}

// A narrow deep dip is left out of the error and never boosted; a shallow wide one is filled,
// and a wide deep one still counts.
TEST(AutoEqFit, IgnoresNarrowDeepDipsOnly) {
    const auto room = Sample([](double f) {
        return 80.0 + Bell(f, 1000, 25, -15) + Bell(f, 200, 1, -2.5) + Bell(f, 4000, 1.2, -10);
    });
    const AutoEqResult r = FitAutoEq(room, {});
    ASSERT_EQ(r.status, AutoEqStatus::Ok);
    EXPECT_EQ(r.ignoredDips, 1);
    double dipLo = 1e9, dipHi = 0;
    for (const AutoEqCurvePoint& p : r.curve)
        if (p.ignored) {
            dipLo = std::min(dipLo, p.freqHz);
            dipHi = std::max(dipHi, p.freqHz);
        }
    EXPECT_LT(dipLo, 1000);
    EXPECT_GT(dipHi, 1000);
    EXPECT_LT(std::log2(dipHi / dipLo), 1.0 / 6.0);
    bool boostNear200 = false;
    for (const AutoEqBand& b : r.bands) {
        if (b.GainDb() > 0 && b.type == AutoEqBandType::Peak) {
            EXPECT_FALSE(b.FreqHz() >= dipLo && b.FreqHz() <= dipHi) << b.FreqHz();
        }
        boostNear200 |= b.GainDb() > 1 && b.FreqHz() > 140 && b.FreqHz() < 290;
    }
    EXPECT_TRUE(boostNear200);
    // The error counts the deep wide dip at 4 kHz, which +3 dB of boost cannot fill, however
    // many bands overlap there.
    EXPECT_GT(r.rmsAfterDb, 0.5);
    for (const AutoEqCurvePoint& p : r.curve)
        EXPECT_LE(p.eqDb, 3.0 + 1e-3) << p.freqHz;
}

// The predicted response is the measurement plus the curve the EQ graph draws for the bands.
TEST(AutoEqFit, PredictionIsTheGraphsCurveOfTheBands) {
    const AutoEqResult r = FitAutoEq(ModalRoom(5).points, {});
    ASSERT_EQ(r.status, AutoEqStatus::Ok);
    ASSERT_FALSE(r.bands.empty());
    std::vector<double> sum(EQGridSteps + 1, 0.0);
    std::array<TComplex, 1025> cells{};
    for (const AutoEqBand& b : r.bands) {
        BandResponse(cells.data(), 1024, RoundPx(float(b.FreqHz())), uint8_t(b.type), float(b.Q()),
                     float(b.GainDb()));
        for (int p = 0; p <= EQGridSteps; ++p)
            sum[size_t(p)] += cells[size_t(p)].Re;
    }
    ASSERT_FALSE(r.curve.empty());
    for (const AutoEqCurvePoint& p : r.curve) {
        const int position = int(std::lround(GridPosition(p.freqHz)));
        EXPECT_NEAR(p.eqDb, sum[size_t(position)], 1e-9) << p.freqHz;
        EXPECT_DOUBLE_EQ(p.predictedDb, p.measuredDb + p.eqDb);
    }
    EXPECT_GE(r.curve.front().freqHz, 40.0);
    EXPECT_LE(r.curve.back().freqHz, 16000.0);
}

// Bands stay inside the range; a peak outside it is left alone.
TEST(AutoEqFit, KeepsToTheRange) {
    AutoEqOptions o;
    o.lowHz = 100;
    o.highHz = 5000;
    o.allowShelves = false;
    const AutoEqResult r = FitAutoEq(
        Sample([](double f) { return 80.0 + Bell(f, 40, 6, 10) + Bell(f, 800, 3, 6); }), o);
    ASSERT_EQ(r.status, AutoEqStatus::Ok);
    ASSERT_FALSE(r.bands.empty());
    for (const AutoEqBand& b : r.bands) {
        EXPECT_GE(b.FreqHz(), 98.0);
        EXPECT_LE(b.FreqHz(), 5100.0);
    }
}

TEST(AutoEqFit, RejectsUnusableInput) {
    const auto good = Sample([](double) { return 80.0; });
    auto unsorted = good;
    std::swap(unsorted[10], unsorted[11]);
    auto infinite = good;
    infinite[5].levelDb = INFINITY;
    std::vector<MeasurementPoint> narrow = {{20, 80, 0, false}, {30, 81, 0, false}};
    struct Case {
        const char* name;
        std::vector<MeasurementPoint> points;
        double lo, hi;
        std::vector<MeasurementPoint> target;
        AutoEqStatus status;
    };
    const std::vector<Case> cases = {
        {"no points", {}, 40, 16000, {}, AutoEqStatus::TooFewPoints},
        {"one point", {{1000, 80, 0, false}}, 40, 16000, {}, AutoEqStatus::TooFewPoints},
        {"unsorted", unsorted, 40, 16000, {}, AutoEqStatus::BadPoints},
        {"infinite level", infinite, 40, 16000, {}, AutoEqStatus::BadPoints},
        {"bad target", good, 40, 16000, unsorted, AutoEqStatus::BadTarget},
        {"range reversed", good, 500, 400, {}, AutoEqStatus::BadRange},
        {"range below 10 Hz", good, 5, 400, {}, AutoEqStatus::BadRange},
        {"half an octave", narrow, 40, 16000, {}, AutoEqStatus::NoOverlap},
        {"range outside the measurement", good, 20000, 24000, {}, AutoEqStatus::NoOverlap},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AutoEqOptions o;
        o.lowHz = c.lo;
        o.highHz = c.hi;
        o.target.curve = c.target;
        const AutoEqResult r = FitAutoEq(c.points, o);
        EXPECT_EQ(r.status, c.status);
        EXPECT_TRUE(r.bands.empty());
        EXPECT_TRUE(r.curve.empty());
    }
}

TEST(AutoEqSyntheticRooms, FixedSetOfAtLeastTwentyCurves) {
    const std::vector<SyntheticRoom> a = SyntheticRooms(), b = SyntheticRooms();
    ASSERT_GE(a.size(), 20u);
    EXPECT_GE(std::count_if(a.begin(), a.end(), [](const SyntheticRoom& r) { return r.modal; }),
              16);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        ASSERT_EQ(a[i].points.size(), b[i].points.size());
        for (size_t j = 0; j < a[i].points.size(); ++j)
            ASSERT_EQ(a[i].points[j].levelDb, b[i].points[j].levelDb);
    }
    // The generator's numbers are its own: the same rooms on every machine and library.
    EXPECT_NEAR(ModalRoom(1).points[100].levelDb, a[0].points[100].levelDb, 0);
    EXPECT_NE(ModalRoom(1).points[100].levelDb, ModalRoom(2).points[100].levelDb);
}

} // namespace
