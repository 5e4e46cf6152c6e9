#pragma once

#include <span>
#include <vector>

#include "eq/Complexs.h"
#include "eq/FFTs.h"

namespace dsp {

// FFT lengths the analyzer offers, shortest to longest (4k to 64k, default 16k).
inline constexpr int AnalyzerFftLengths[] = {4096, 8192, 16384, 32768, 65536};
inline constexpr int AnalyzerDefaultFftLength = 16384;

// True when n is one of AnalyzerFftLengths.
bool IsAnalyzerFftLength(int n);

// The periodic Hann window of n points, w[i] = 0.5 - 0.5 cos(2 pi i / n).
std::vector<float> MakeHannWindow(int n);

// Power spectrum of one windowed block. Each bin holds |X_k|^2 scaled so that a sine of peak
// amplitude A centred on bin k reads A^2 there (the window's amplitude correction, 2 / sum w
// for Hann); a level in dBFS is then 10 log10 of it, 0 dBFS being a full-scale sine.
// NoiseBandwidthBins (1.5 for Hann) is the window's equivalent noise bandwidth: the sum of a
// sine's bins divided by it gives A^2 again, which is what summing bins into bands uses.
class BlockSpectrum {
public:
    explicit BlockSpectrum(int n);

    int Length() const { return n_; }
    int Bins() const { return n_ / 2 + 1; } // 0 .. n/2
    double NoiseBandwidthBins() const { return enbwBins_; }

    // Windows block[0 .. n-1], transforms it and writes Bins() powers to power.
    void Compute(std::span<const float> block, std::span<double> power);

private:
    int n_;
    std::vector<float> window_;
    double scale_ = 1.0; // amplitude correction squared
    double enbwBins_ = 1.0;
    MixedRadixPlan plan_;
    std::vector<TComplex> buffer_;
};

// Cuts a stream of samples into blocks of n that start every hop samples (hop <= n gives
// overlapping blocks: n/2 is 50 %, n/4 is 75 %).
class OverlapBlocks {
public:
    OverlapBlocks(int n, int hop);

    // Appends samples; calls onBlock(block) for every block completed by them.
    template <class F> void Push(std::span<const float> samples, F&& onBlock) {
        for (float s : samples) {
            buffer_[filled_++] = s;
            if (filled_ == buffer_.size()) {
                onBlock(std::span<const float>(buffer_));
                Shift();
            }
        }
    }
    void Reset() { filled_ = 0; }
    int Hop() const { return hop_; }

private:
    void Shift();

    std::vector<float> buffer_;
    std::size_t filled_ = 0;
    int hop_;
};

} // namespace dsp
