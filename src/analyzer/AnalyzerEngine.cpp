#include "analyzer/AnalyzerEngine.h"

#include <algorithm>

#include "analyzer/Levels.h"

namespace dsp {

namespace {

int HopOf(const AnalyzerSettings& s) {
    const int overlap = std::clamp(s.overlapPercent, 50, 95);
    return std::max(1, s.fftLength * (100 - overlap) / 100);
}

} // namespace

AnalyzerEngine::AnalyzerEngine(const AnalyzerSettings& settings)
    : settings_(settings), spectrum_(settings.fftLength),
      blocks_(settings.fftLength, HopOf(settings)),
      averager_(settings.averaging, static_cast<std::size_t>(spectrum_.Bins())),
      bands_(MakeSmoothingBands(settings.smoothing, settings.fftLength, settings.sampleRate)),
      binPower_(static_cast<std::size_t>(spectrum_.Bins())), bandPower_(bands_.size()),
      calibrationDb_(bands_.size(), 0.0), hopSeconds_(HopOf(settings) / settings.sampleRate) {}

void AnalyzerEngine::SetCalibration(const CalibrationCurve& curve) {
    for (std::size_t b = 0; b < bands_.size(); ++b) {
        calibrationDb_[b] = CalibrationAt(curve, bands_[b].centreHz);
    }
    peakDb_.clear();
}

int AnalyzerEngine::Push(std::span<const float> samples) {
    int n = 0;
    blocks_.Push(samples, [&](std::span<const float> block) {
        spectrum_.Compute(block, binPower_);
        averager_.Add(binPower_, hopSeconds_);
        ++n;
    });
    return n;
}

AnalyzerFrame AnalyzerEngine::Frame() {
    AnalyzerFrame frame;
    frame.blocks = averager_.Count();
    SmoothPower(averager_.Average(), bands_, settings_.smoothing, spectrum_.NoiseBandwidthBins(),
                bandPower_);
    frame.hz.resize(bands_.size());
    frame.db.resize(bands_.size());
    for (std::size_t b = 0; b < bands_.size(); ++b) {
        frame.hz[b] = bands_[b].centreHz;
        frame.db[b] = PowerToDb(bandPower_[b]) - calibrationDb_[b];
    }
    if (settings_.peakHold && frame.blocks > 0) {
        if (peakDb_.size() != frame.db.size()) {
            peakDb_ = frame.db;
        }
        for (std::size_t b = 0; b < peakDb_.size(); ++b) {
            peakDb_[b] = std::max(peakDb_[b], frame.db[b]);
        }
        frame.peakDb = peakDb_;
    }
    return frame;
}

void AnalyzerEngine::Reset() {
    averager_.Reset();
    blocks_.Reset();
    peakDb_.clear();
}

} // namespace dsp
