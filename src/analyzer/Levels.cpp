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
        r.samples = count_;
    }
    *this = LevelMeter();
    return r;
}

void LevelTotal::Add(const LevelReading& reading) {
    if (reading.samples <= 0) {
        return;
    }
    powerSum_ += std::pow(10.0, reading.rmsDbfs / 10) * static_cast<double>(reading.samples);
    total_.samples += reading.samples;
    total_.peakDbfs = std::max(total_.peakDbfs, reading.peakDbfs);
    total_.clipped = total_.clipped || reading.clipped;
}

LevelReading LevelTotal::Total() const {
    LevelReading r = total_;
    if (r.samples > 0) {
        r.rmsDbfs = PowerToDb(powerSum_ / static_cast<double>(r.samples));
    }
    return r;
}

} // namespace dsp
