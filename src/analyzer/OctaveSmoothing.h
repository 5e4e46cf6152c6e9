#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dsp {

// Fractional-octave smoothing: 0 is raw (one point per bin), otherwise the band width in
// octaves is 1 / Denominator (1/1, 1/3, 1/6, 1/12, 1/24, 1/48).
inline constexpr int SmoothingDenominators[] = {0, 1, 3, 6, 12, 24, 48};

// "raw" for 0, else "1/N".
std::string SmoothingName(int denominator);
// Parses "raw" or "1/N" (N one of SmoothingDenominators); -1 when it is neither.
int ParseSmoothing(std::string_view text);

// Frequency range shown by the analyzer (the EQ graph's axis is 10 Hz to 24 kHz).
inline constexpr double AnalyzerMinHz = 10.0;
inline constexpr double AnalyzerMaxHz = 24000.0;

// One display point: raw, a single bin; smoothed, a band centred on 1000 * 2^(k / N) Hz with
// edges a half band either side. weights[j] is the share of bin firstBin + j that lies inside
// the band (bin k spans (k - 1/2 .. k + 1/2) * binHz).
struct SmoothingBand {
    double centreHz = 0;
    int firstBin = 0;
    std::vector<double> weights;
};

// The bands for a transform of fftLength points at sampleRate. Raw: every bin from
// AnalyzerMinHz up to AnalyzerMaxHz and below Nyquist. Smoothed: every band whose centre lies
// in that range and whose edges stay above bin 0 and below the Nyquist bin.
std::vector<SmoothingBand> MakeSmoothingBands(int denominator, int fftLength, double sampleRate);

// Band powers from bin powers (BlockSpectrum's scale): a raw band copies its bin; a smoothed
// band sums its bins by weight and divides by the window's noise bandwidth, so that a sine
// inside the band, and the total of a noise in it, read their level in dBFS.
void SmoothPower(std::span<const double> binPower, std::span<const SmoothingBand> bands,
                 int denominator, double noiseBandwidthBins, std::span<double> bandPower);

} // namespace dsp
