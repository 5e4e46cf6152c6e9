#pragma once

#include <span>
#include <vector>

#include "analyzer/BlockSpectrum.h"
#include "analyzer/Calibration.h"
#include "analyzer/OctaveSmoothing.h"
#include "analyzer/SpectrumAveraging.h"

namespace dsp {

struct AnalyzerSettings {
    int fftLength = AnalyzerDefaultFftLength;
    int smoothing = 6;       // denominator of the octave fraction, 0 raw
    int overlapPercent = 75; // 50 % or more; 75 % lets a periodic signal average out exactly
    AveragingSettings averaging;
    bool peakHold = false;
    double sampleRate = 48000;
};

// One picture of the analyzer: a level in dBFS (calibration applied) per display point, and
// the held peak per point when peak hold is on.
struct AnalyzerFrame {
    std::vector<double> hz;
    std::vector<double> db;
    std::vector<double> peakDb; // empty without peak hold
    long blocks = 0;            // blocks in the average
};

// The real-time analyzer without its audio: samples in, averaged and smoothed levels out.
// Overlapped Hann-windowed blocks -> power per bin -> averaging -> fractional-octave bands ->
// dB, minus the calibration, with an optional peak hold. Not thread-safe: one owner.
class AnalyzerEngine {
public:
    explicit AnalyzerEngine(const AnalyzerSettings& settings);

    const AnalyzerSettings& Settings() const { return settings_; }
    void SetCalibration(const CalibrationCurve& curve);

    // Feeds samples; returns the number of blocks completed by them.
    int Push(std::span<const float> samples);
    // The current picture (updates the peak hold).
    AnalyzerFrame Frame();
    // Starts the average and the peak hold afresh.
    void Reset();

private:
    AnalyzerSettings settings_;
    BlockSpectrum spectrum_;
    OverlapBlocks blocks_;
    SpectrumAverager averager_;
    std::vector<SmoothingBand> bands_;
    std::vector<double> binPower_;
    std::vector<double> bandPower_;
    std::vector<double> calibrationDb_; // per band
    std::vector<double> peakDb_;
    double hopSeconds_;
};

} // namespace dsp
