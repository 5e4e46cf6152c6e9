#include "analyzer/BlockSpectrum.h"

#include <algorithm>
#include <cassert>
#include <numbers>

namespace dsp {

bool IsAnalyzerFftLength(int n) {
    return std::ranges::find(AnalyzerFftLengths, n) != std::end(AnalyzerFftLengths);
}

std::vector<float> MakeHannWindow(int n) {
    std::vector<float> w(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        w[i] = static_cast<float>(0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / n));
    }
    return w;
}

BlockSpectrum::BlockSpectrum(int n)
    : n_(n), window_(MakeHannWindow(n)), plan_(n), buffer_(static_cast<std::size_t>(n)) {
    assert(n > 0 && plan_.Status() == FftStatus::Ok);
    double sum = 0, sumSquares = 0;
    for (float w : window_) {
        sum += w;
        sumSquares += double(w) * w;
    }
    scale_ = 4.0 / (sum * sum);
    enbwBins_ = n * sumSquares / (sum * sum);
}

void BlockSpectrum::Compute(std::span<const float> block, std::span<double> power) {
    assert(block.size() >= std::size_t(n_) && power.size() >= std::size_t(Bins()));
    for (int i = 0; i < n_; ++i) {
        buffer_[i] = {block[i] * window_[i], 0.0f};
    }
    plan_.Execute(buffer_.data(), buffer_.data());
    for (int k = 0; k < Bins(); ++k) {
        const double re = buffer_[k].Re, im = buffer_[k].Im;
        power[k] = (re * re + im * im) * scale_;
    }
    // DC and Nyquist have no mirror image: their power is not doubled by the correction.
    power[0] /= 4;
    power[Bins() - 1] /= 4;
}

OverlapBlocks::OverlapBlocks(int n, int hop)
    : buffer_(static_cast<std::size_t>(n)), hop_(std::clamp(hop, 1, n)) {}

void OverlapBlocks::Shift() {
    std::copy(buffer_.begin() + hop_, buffer_.end(), buffer_.begin());
    filled_ -= hop_;
}

} // namespace dsp
