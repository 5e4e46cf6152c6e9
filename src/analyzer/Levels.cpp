#include "analyzer/Levels.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace dsp {

double PowerToDb(double power) {
    return power > 0 ? std::max(SilenceDbfs, 10 * std::log10(power)) : SilenceDbfs;
}

double AmplitudeToDb(double amplitude) {
    return amplitude > 0 ? std::max(SilenceDbfs, 20 * std::log10(amplitude)) : SilenceDbfs;
}

LevelReading MeasureLevel(std::span<const float> samples) {
    LevelMeter meter;
    meter.Add(samples);
    return meter.Take();
}

void LevelMeter::Add(std::span<const float> samples) {
    for (float s : samples) {
        sumSquares_ += double(s) * s;
        peak_ = std::max(peak_, std::abs(s));
    }
    count_ += static_cast<long>(samples.size());
    clipped_ = clipped_ || peak_ >= ClipThreshold;
}

LevelReading LevelMeter::Take() {
    LevelReading r;
    if (count_ > 0) {
        r.rmsDbfs = AmplitudeToDb(std::sqrt(sumSquares_ / count_) * std::numbers::sqrt2);
        r.peakDbfs = AmplitudeToDb(peak_);
        r.clipped = clipped_;
    }
    *this = LevelMeter();
    return r;
}

} // namespace dsp
