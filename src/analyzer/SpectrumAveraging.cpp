#include "analyzer/SpectrumAveraging.h"

#include <algorithm>
#include <cmath>

namespace dsp {

SpectrumAverager::SpectrumAverager(AveragingSettings settings, std::size_t bins)
    : settings_(settings), average_(bins, 0.0) {
    settings_.blocks = std::max(1, settings_.blocks);
    if (settings_.mode == AveragingMode::Blocks) {
        sum_.assign(bins, 0.0);
        ring_.assign(static_cast<std::size_t>(settings_.blocks), std::vector<double>(bins, 0.0));
    }
}

void SpectrumAverager::Reset() {
    std::ranges::fill(average_, 0.0);
    std::ranges::fill(sum_, 0.0);
    for (auto& r : ring_) {
        std::ranges::fill(r, 0.0);
    }
    count_ = 0;
}

void SpectrumAverager::Add(std::span<const double> power, double hopSeconds) {
    const std::size_t n = std::min(power.size(), average_.size());
    ++count_;
    switch (settings_.mode) {
    case AveragingMode::None:
        std::copy_n(power.begin(), n, average_.begin());
        break;
    case AveragingMode::Exponential: {
        const double tau = settings_.timeConstantSeconds;
        const double alpha = (count_ == 1 || tau <= 0) ? 1.0 : 1.0 - std::exp(-hopSeconds / tau);
        for (std::size_t k = 0; k < n; ++k) {
            average_[k] += alpha * (power[k] - average_[k]);
        }
        break;
    }
    case AveragingMode::Blocks: {
        // The ring slot of the oldest block is replaced; the running sum follows it. The sum is
        // rebuilt once per turn of the ring so that rounding cannot accumulate.
        const std::size_t slot = static_cast<std::size_t>((count_ - 1) % settings_.blocks);
        std::vector<double>& old = ring_[slot];
        for (std::size_t k = 0; k < n; ++k) {
            sum_[k] += power[k] - old[k];
            old[k] = power[k];
        }
        if (slot + 1 == ring_.size()) {
            std::ranges::fill(sum_, 0.0);
            for (const auto& r : ring_) {
                for (std::size_t k = 0; k < n; ++k) {
                    sum_[k] += r[k];
                }
            }
        }
        const double used = static_cast<double>(std::min<long>(count_, settings_.blocks));
        for (std::size_t k = 0; k < n; ++k) {
            average_[k] = sum_[k] / used;
        }
        break;
    }
    case AveragingMode::Infinite: {
        const double w = 1.0 / static_cast<double>(count_);
        for (std::size_t k = 0; k < n; ++k) {
            average_[k] += w * (power[k] - average_[k]);
        }
        break;
    }
    }
}

} // namespace dsp
