#pragma once

#include <span>

namespace dsp {

// The lowest level reported: silence reads this instead of minus infinity.
inline constexpr double SilenceDbfs = -200.0;

// 10 log10(power), not below SilenceDbfs.
double PowerToDb(double power);
// 20 log10(amplitude), not below SilenceDbfs.
double AmplitudeToDb(double amplitude);

// Input level of a run of samples. Levels in dBFS with a full-scale sine as 0 dBFS: the RMS
// level is 20 log10(rms * sqrt 2), so a sine reads its peak level on both meters.
struct LevelReading {
    double rmsDbfs = SilenceDbfs;
    double peakDbfs = SilenceDbfs;
    bool clipped = false; // a sample reached full scale
};

// A sample this close to full scale counts as clipped.
inline constexpr float ClipThreshold = 0.999f;

LevelReading MeasureLevel(std::span<const float> samples);

// Keeps the RMS and peak of everything seen since the last Take().
class LevelMeter {
public:
    void Add(std::span<const float> samples);
    // The reading since the last call, then starts afresh; silence when nothing came.
    LevelReading Take();

private:
    double sumSquares_ = 0;
    long count_ = 0;
    float peak_ = 0;
    bool clipped_ = false;
};

} // namespace dsp
