#pragma once

// The filters of a filter file by their own definitions: the biquads measurement programs and
// equalizers design (at 48 kHz), their magnitude on the EQ graph's grid, and the conversions
// between the ways a shelf's width and frequency are given.

#include <optional>

#include "filters/DeviceCurve.h"
#include "filters/FilterReader.h"

namespace dsp {

constexpr double kSourceSampleRate = 48000;

// A source filter with its width and frequency resolved: a shelf's centre frequency and its
// slope S (as the device's shelves define it), a peak's or crossover's Q.
struct SourceDesign {
    SourceKind kind = SourceKind::Peak;
    double f0 = 1000; // centre frequency (shelves: the half-gain point), crossover corner
    double gainDb = 0;
    double q = 0.7071; // peaks and second-order crossovers
    double slope = 1;  // shelves: S; 1 is the steepest shelf without overshoot
    int order = 2;     // crossovers: 1 or 2
};

// The design of an importable filter (peak, shelf, high-pass, low-pass); none for others.
std::optional<SourceDesign> DesignOf(const SourceFilter& f);

// Shelf slope S and Q at a gain, as the two are related for a second-order shelf:
// 1/Q^2 = (A + 1/A)(1/S - 1) + 2 with A = 10^(gain/40).
double ShelfSlopeFromQ(double q, double gainDb);
double ShelfQFromSlope(double slope, double gainDb);

// Centre frequency of a shelf given by its corner frequency: the corner is where the shelf
// has risen or fallen 3 dB from 0 dB on its pass side (for gains under 6 dB in size, where
// that point would pass the middle, the corner is the middle itself).
double ShelfCentreFromCorner(double cornerHz, bool highShelf, double gainDb, double slope);

// Magnitude in dB of the design on the grid.
GridCurve SourceCurve(const SourceDesign& d);

// First and last grid positions between 20 Hz and 20 kHz, where deviations are measured.
int DeviationFirstPosition();
int DeviationLastPosition();

// Largest |a - b| between 20 Hz and 20 kHz.
double MaxDeviation(const GridCurve& a, const GridCurve& b);

} // namespace dsp
