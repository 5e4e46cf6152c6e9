#pragma once

// Auto-EQ: fits a channel's EQ bands to a measured response so that the measurement plus the
// bands' curve follows a target. The bands are built from the device's own tables (frequency
// index, 0.2 dB gain step, Q index) and their curve is the one the EQ graph draws for them, so
// the predicted response is what the device will do once the bands are written.

#include <vector>

#include "measurement/MeasurementText.h"

namespace dsp {

// Band types as the band's type slot holds them.
enum class AutoEqBandType { Peak = 1, LowShelf = 2, HighShelf = 3 };

struct AutoEqTarget {
    // Target file: frequency/level points; empty means flat. The level is followed between the
    // points on a logarithmic frequency axis and held beyond the ends.
    std::vector<MeasurementPoint> curve;
    double tiltDbPerDecade = 0; // added to the target, 0 dB at 1 kHz
    double lfShelfDb = 0;       // low-frequency shelf added to the target
    double lfShelfHz = 105;     // the shelf's half-gain frequency
};

struct AutoEqOptions {
    AutoEqTarget target;
    double lowHz = 40; // fit range
    double highHz = 16000;
    int bandBudget = 10;   // at most this many bands
    double maxBoostDb = 3; // highest band gain; limited to 0 ... +12
    bool cutOnly = false;  // no band gain above 0 dB
    double maxQ = 10;      // highest Q of a peaking band (shelves stop at their own table end)
    bool allowShelves = true;
    double dipDepthDb = 6; // dips deeper than this and narrower than 1/6 octave are ignored
};

// One band as the device holds it: every value is a raw table entry.
struct AutoEqBand {
    AutoEqBandType type = AutoEqBandType::Peak;
    int freqIndex = 0; // FrequencyTable index, 0-360
    int gainRaw = 120; // 0.2 dB steps, 120 = 0 dB, 0-180
    int qIndex = 0;    // QTable index: 0-100 for a peak, 0-24 (the shelf slope) for a shelf
    double FreqHz() const;
    double GainDb() const;
    double Q() const;
};

// A band of the unconstrained fit: position on the EQ graph's grid, Q and gain continuous.
struct ContinuousBand {
    AutoEqBandType type = AutoEqBandType::Peak;
    double position = 0; // grid position of the centre (corner for shelves)
    double q = 1;        // Q, or the slope of a shelf
    double gainDb = 0;
    double FreqHz() const;
};

// One grid position of the fit range with every curve the fit works with.
struct AutoEqCurvePoint {
    double freqHz = 0;
    double measuredDb = 0;  // the measurement as given (dips included)
    double smoothedDb = 0;  // 1/6-octave smoothed, narrow deep dips bridged
    double targetDb = 0;    // target placed at the level of the corrected measurement
    double eqDb = 0;        // the bands' curve
    double predictedDb = 0; // measuredDb + eqDb
    bool ignored = false;   // inside a narrow deep dip: not counted in the error
};

enum class AutoEqStatus {
    Ok,
    TooFewPoints, // fewer than two measured points
    BadPoints,    // a frequency not above the previous one, or a level that is not finite
    BadTarget,    // the same for the target file's points
    BadRange,     // range not inside 19.7 Hz ... 20.2 kHz, or low not below high
    NoOverlap,    // the measurement covers less than one octave of the range
};

struct AutoEqResult {
    AutoEqStatus status = AutoEqStatus::Ok;
    std::vector<AutoEqBand> bands; // in order of frequency; no band at 0 dB
    std::vector<ContinuousBand> continuousBands;
    double rmsBeforeDb = 0;     // error of the measurement alone
    double rmsContinuousDb = 0; // error after the unconstrained fit (first stage)
    double rmsRoundedDb = 0;    // error after rounding that fit to the tables once
    double rmsAfterDb = 0;      // error after the fit on the tables
    int ignoredDips = 0;
    double fitLowHz = 0; // the range fitted: the options' range within the measurement's
    double fitHighHz = 0;
    std::vector<AutoEqCurvePoint> curve;
};

// The error of a response against the target: RMS in dB over the range after 1/6-octave
// smoothing, with the target level chosen to fit best (the overall level is the volume's
// business, not the EQ's) and narrow deep dips left out.
AutoEqResult FitAutoEq(const std::vector<MeasurementPoint>& measurement,
                       const AutoEqOptions& options);

} // namespace dsp
