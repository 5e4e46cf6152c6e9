#include "analyzer/SignalGenerator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "eq/FFTs.h"

namespace dsp {

namespace {

constexpr std::string_view SignalNames[] = {"pink", "white", "sine", "sweep"};

// xorshift64*: a small, fast, reproducible generator.
std::uint64_t NextRandom(std::uint64_t& state) {
    state ^= state >> 12;
    state ^= state << 25;
    state ^= state >> 27;
    return state * 0x2545F4914F6CDD1DULL;
}

double Uniform01(std::uint64_t& state) {
    return (NextRandom(state) >> 11) * (1.0 / 9007199254740992.0);
}

} // namespace

std::string_view GeneratorSignalName(GeneratorSignal s) {
    return SignalNames[static_cast<int>(s)];
}

bool ParseGeneratorSignal(std::string_view text, GeneratorSignal& s) {
    for (int i = 0; i < 4; ++i) {
        if (text == SignalNames[i]) {
            s = static_cast<GeneratorSignal>(i);
            return true;
        }
    }
    return false;
}

double EffectiveLevelDb(const GeneratorSettings& s) {
    return std::min(s.levelDb, std::min(s.capDb, 0.0));
}

std::vector<float> MakePeriodicPinkNoise(int n, double sampleRate, double rms, std::uint64_t seed,
                                         double lowHz, double highHz) {
    std::uint64_t state = seed ? seed : 1;
    std::vector<TComplex> spectrum(static_cast<std::size_t>(n));
    const double binHz = sampleRate / n;
    for (int k = 1; k < n / 2; ++k) {
        const double hz = k * binHz;
        if (hz < lowHz || hz > highHz) {
            continue;
        }
        const double magnitude = 1.0 / std::sqrt(static_cast<double>(k));
        const double phase = 2 * std::numbers::pi * Uniform01(state);
        // The conjugate of the spectrum, so that a forward transform gives the inverse.
        spectrum[k] = MakeComplex(magnitude * std::cos(phase), -magnitude * std::sin(phase));
        spectrum[n - k] = MakeComplex(magnitude * std::cos(phase), magnitude * std::sin(phase));
    }
    MixedRadixPlan plan(n);
    std::vector<float> out(static_cast<std::size_t>(n));
    if (plan.Status() != FftStatus::Ok) {
        return out;
    }
    plan.Execute(spectrum.data(), spectrum.data());
    double sumSquares = 0;
    for (int i = 0; i < n; ++i) {
        sumSquares += double(spectrum[i].Re) * spectrum[i].Re;
    }
    const double gain = sumSquares > 0 ? rms / std::sqrt(sumSquares / n) : 0.0;
    for (int i = 0; i < n; ++i) {
        out[i] = static_cast<float>(std::clamp(spectrum[i].Re * gain, -1.0, 1.0));
    }
    return out;
}

SignalGenerator::SignalGenerator(const GeneratorSettings& settings)
    : settings_(settings), rng_(settings.seed ? settings.seed : 1) {
    amplitude_ = std::pow(10.0, EffectiveLevelDb(settings_) / 20);
    if (settings_.signal == GeneratorSignal::PinkNoise) {
        pink_ = MakePeriodicPinkNoise(settings_.pinkPeriod, settings_.sampleRate,
                                      amplitude_ / std::numbers::sqrt2, settings_.seed);
    }
}

float SignalGenerator::Gaussian() {
    if (haveSpare_) {
        haveSpare_ = false;
        return static_cast<float>(spare_);
    }
    const double u1 = std::max(Uniform01(rng_), 1e-300), u2 = Uniform01(rng_);
    const double r = std::sqrt(-2 * std::log(u1));
    spare_ = r * std::sin(2 * std::numbers::pi * u2);
    haveSpare_ = true;
    return static_cast<float>(r * std::cos(2 * std::numbers::pi * u2));
}

void SignalGenerator::Render(std::span<float> out) {
    const double rate = settings_.sampleRate;
    switch (settings_.signal) {
    case GeneratorSignal::PinkNoise:
        for (float& s : out) {
            s = pink_.empty() ? 0.0f : pink_[pinkPos_];
            pinkPos_ = pink_.empty() ? 0 : (pinkPos_ + 1) % pink_.size();
        }
        break;
    case GeneratorSignal::WhiteNoise: {
        const double rms = amplitude_ / std::numbers::sqrt2;
        for (float& s : out) {
            s = static_cast<float>(std::clamp(Gaussian() * rms, -1.0, 1.0));
        }
        break;
    }
    case GeneratorSignal::Sine: {
        const double step = settings_.frequencyHz / rate;
        for (float& s : out) {
            s = static_cast<float>(amplitude_ * std::sin(2 * std::numbers::pi * phase_));
            phase_ += step;
            phase_ -= std::floor(phase_);
        }
        break;
    }
    case GeneratorSignal::Sweep: {
        const double f1 = settings_.sweepStartHz, f2 = settings_.sweepEndHz;
        const double period = std::max(0.1, settings_.sweepSeconds);
        const long periodSamples = std::lround(period * rate);
        const double k = std::log(f2 / f1);
        for (float& s : out) {
            const double t = double(sweepSample_) / rate;
            const double cycles = f1 * period / k * (std::exp(t / period * k) - 1);
            s = static_cast<float>(amplitude_ *
                                   std::sin(2 * std::numbers::pi * (cycles - std::floor(cycles))));
            sweepSample_ = (sweepSample_ + 1) % periodSamples;
        }
        break;
    }
    }
}

} // namespace dsp
