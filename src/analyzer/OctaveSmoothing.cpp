#include "analyzer/OctaveSmoothing.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace dsp {

std::string SmoothingName(int denominator) {
    return denominator == 0 ? std::string("raw") : "1/" + std::to_string(denominator);
}

int ParseSmoothing(std::string_view text) {
    if (text == "raw") {
        return 0;
    }
    if (!text.starts_with("1/")) {
        return -1;
    }
    text.remove_prefix(2);
    int n = -1;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec != std::errc() || end != text.data() + text.size() || n == 0) {
        return -1;
    }
    return std::ranges::find(SmoothingDenominators, n) != std::end(SmoothingDenominators) ? n : -1;
}

namespace {

SmoothingBand MakeBand(double centreHz, double loHz, double hiHz, double binHz) {
    SmoothingBand band;
    band.centreHz = centreHz;
    const double lo = loHz / binHz, hi = hiHz / binHz; // in bins
    const int first = static_cast<int>(std::floor(lo + 0.5));
    const int last = static_cast<int>(std::floor(hi + 0.5));
    band.firstBin = first;
    for (int k = first; k <= last; ++k) {
        const double overlap = std::min(hi, k + 0.5) - std::max(lo, k - 0.5);
        band.weights.push_back(std::max(0.0, overlap));
    }
    return band;
}

} // namespace

std::vector<SmoothingBand> MakeSmoothingBands(int denominator, int fftLength, double sampleRate) {
    std::vector<SmoothingBand> bands;
    const double binHz = sampleRate / fftLength;
    const int nyquistBin = fftLength / 2;
    if (denominator == 0) {
        for (int k = 1; k < nyquistBin; ++k) {
            const double hz = k * binHz;
            if (hz >= AnalyzerMinHz && hz <= AnalyzerMaxHz) {
                bands.push_back({hz, k, {1.0}});
            }
        }
        return bands;
    }
    const double step = 1.0 / denominator;
    const double half = std::exp2(step / 2);
    const int kLo = static_cast<int>(std::ceil(std::log2(AnalyzerMinHz / 1000) / step));
    const int kHi = static_cast<int>(std::floor(std::log2(AnalyzerMaxHz / 1000) / step));
    for (int k = kLo; k <= kHi; ++k) {
        const double centre = 1000 * std::exp2(k * step);
        const double lo = centre / half, hi = centre * half;
        if (lo < 0.5 * binHz || hi > (nyquistBin - 0.5) * binHz) {
            continue;
        }
        bands.push_back(MakeBand(centre, lo, hi, binHz));
    }
    return bands;
}

void SmoothPower(std::span<const double> binPower, std::span<const SmoothingBand> bands,
                 int denominator, double noiseBandwidthBins, std::span<double> bandPower) {
    for (std::size_t b = 0; b < bands.size(); ++b) {
        const SmoothingBand& band = bands[b];
        if (denominator == 0) {
            bandPower[b] = binPower[band.firstBin];
            continue;
        }
        double sum = 0;
        for (std::size_t j = 0; j < band.weights.size(); ++j) {
            sum += band.weights[j] * binPower[band.firstBin + j];
        }
        bandPower[b] = sum / noiseBandwidthBins;
    }
}

} // namespace dsp
