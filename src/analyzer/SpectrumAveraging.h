#pragma once

#include <span>
#include <vector>

namespace dsp {

// How successive power spectra are combined: None shows the newest block; Exponential weighs
// blocks by exp(-age / time constant); Blocks is the plain mean of the newest N blocks;
// Infinite is the mean of every block since the last reset.
enum class AveragingMode { None, Exponential, Blocks, Infinite };

struct AveragingSettings {
    AveragingMode mode = AveragingMode::Exponential;
    double timeConstantSeconds = 1.0; // Exponential
    int blocks = 8;                   // Blocks
};

// Averages power spectra of one length, block by block (power, never dB).
class SpectrumAverager {
public:
    SpectrumAverager(AveragingSettings settings, std::size_t bins);

    // Adds one block's powers; hopSeconds is the time between block starts.
    void Add(std::span<const double> power, double hopSeconds);
    void Reset();

    const std::vector<double>& Average() const { return average_; }
    // Blocks added since the last reset.
    long Count() const { return count_; }

private:
    AveragingSettings settings_;
    std::vector<double> average_;
    std::vector<double> sum_;               // Blocks: sum of the ring's spectra
    std::vector<std::vector<double>> ring_; // Blocks: the newest spectra
    long count_ = 0;
};

} // namespace dsp
