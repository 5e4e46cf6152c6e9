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
    long samples = 0;     // how many samples the reading covers; none reads as silence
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

// The level over a whole run from its readings, each weighted by the samples it covers: a
// reading taken while the input delivered nothing (a late audio buffer) is not silence.
class LevelTotal {
public:
    void Add(const LevelReading& reading);
    LevelReading Total() const;

private:
    double powerSum_ = 0; // sum of 10^(rms/10) weighted by samples
    LevelReading total_;
};

} // namespace dsp
