#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dsp {

enum class GeneratorSignal { PinkNoise, WhiteNoise, Sine, Sweep };

// "pink", "white", "sine", "sweep"; ParseGeneratorSignal returns false for other text.
std::string_view GeneratorSignalName(GeneratorSignal s);
bool ParseGeneratorSignal(std::string_view text, GeneratorSignal& s);

inline constexpr double GeneratorDefaultLevelDb = -20.0;
inline constexpr double GeneratorDefaultCapDb = -3.0;

// Levels are dBFS with a full-scale sine as 0 dBFS: a sine's peak is 10^(level / 20); a noise
// has the RMS of that sine (10^(level / 20) / sqrt 2). The level is held at or below the cap,
// which itself is never above 0 dBFS.
struct GeneratorSettings {
    GeneratorSignal signal = GeneratorSignal::PinkNoise;
    double levelDb = GeneratorDefaultLevelDb;
    double capDb = GeneratorDefaultCapDb;
    double sampleRate = 48000;
    double frequencyHz = 1000; // Sine
    double sweepStartHz = 20;  // Sweep, logarithmic, repeated
    double sweepEndHz = 20000;
    double sweepSeconds = 10;
    int pinkPeriod = 16384; // PinkNoise repeats after this many samples (the FFT length)
    std::uint64_t seed = 1;
};

// The level actually played: the requested one held at the cap (and the cap at 0 dBFS).
double EffectiveLevelDb(const GeneratorSettings& s);

// Pink noise over exactly one period of n samples: every bin k from lowHz to highHz gets the
// same random-phase power per octave (|X_k|^2 ~ 1 / k), every other bin none, so an analyzer
// whose FFT length is n sees a spectrum without variance. Scaled to the given RMS.
std::vector<float> MakePeriodicPinkNoise(int n, double sampleRate, double rms, std::uint64_t seed,
                                         double lowHz = 10.0, double highHz = 22000.0);

// Renders the test signal, block after block, continuing where the last block ended. Samples
// are kept within -1 .. 1.
class SignalGenerator {
public:
    explicit SignalGenerator(const GeneratorSettings& settings);

    void Render(std::span<float> out);
    const GeneratorSettings& Settings() const { return settings_; }

private:
    float Gaussian();

    GeneratorSettings settings_;
    double amplitude_ = 0;    // peak of the sine and sweep
    std::vector<float> pink_; // one period
    std::size_t pinkPos_ = 0;
    double phase_ = 0; // Sine, in cycles
    long sweepSample_ = 0;
    std::uint64_t rng_;
    bool haveSpare_ = false;
    double spare_ = 0;
};

} // namespace dsp
