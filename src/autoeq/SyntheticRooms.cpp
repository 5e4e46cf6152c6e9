#include "autoeq/SyntheticRooms.h"

#include <cmath>
#include <complex>
#include <functional>
#include <numbers>

namespace dsp {

namespace {

// splitmix64: a small generator whose sequence is fixed by its definition.
class Random {
public:
    explicit Random(uint64_t seed) : state_(seed) {}
    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double Uniform(double lo, double hi) { return lo + (hi - lo) * double(Next() >> 11) * 0x1p-53; }
    double LogUniform(double lo, double hi) {
        return std::exp(Uniform(std::log(lo), std::log(hi)));
    }
    int Int(int lo, int hi) { return lo + int(Next() % uint64_t(hi - lo + 1)); }

private:
    uint64_t state_;
};

// Magnitude in dB of an analogue peaking section (the textbook second-order bell): a shape
// close to, but not the same as, the device's bands.
double AnalogBellDb(double f, double f0, double q, double gainDb) {
    const double a = std::pow(10.0, gainDb / 40.0);
    const std::complex<double> s(0.0, f / f0);
    const std::complex<double> h = (s * s + s * (a / q) + 1.0) / (s * s + s / (a * q) + 1.0);
    return 20.0 * std::log10(std::abs(h));
}

// Second-order high-pass (Q 0.707) in dB.
double HighPassDb(double f, double fc) {
    const std::complex<double> s(0.0, f / fc);
    return 20.0 * std::log10(std::abs(s * s / (s * s + s * std::numbers::sqrt2 + 1.0)));
}

double LowPassDb(double f, double fc) {
    const std::complex<double> s(0.0, f / fc);
    return 20.0 * std::log10(std::abs(1.0 / (s * s + s * std::numbers::sqrt2 + 1.0)));
}

std::vector<MeasurementPoint> Sample(const std::function<double(double)>& levelAt,
                                     int perOctave = 48) {
    std::vector<MeasurementPoint> out;
    const int count = int(std::log2(20000.0 / 20.0) * perOctave) + 1;
    for (int i = 0; i < count; ++i) {
        const double f = 20.0 * std::exp2(double(i) / perOctave);
        out.push_back({f, levelAt(f), 0, false});
    }
    return out;
}

struct Bell {
    double f0, q, gainDb;
};

double SumOfBells(const std::vector<Bell>& bells, double f) {
    double db = 0;
    for (const Bell& b : bells)
        db += AnalogBellDb(f, b.f0, b.q, b.gainDb);
    return db;
}

} // namespace

SyntheticRoom ModalRoom(uint64_t seed) {
    Random rnd(seed * 7919 + 17);
    // Room dimensions in metres; the axial, tangential and oblique mode frequencies below
    // 300 Hz are candidates for resonances, of which a random few are excited strongly.
    const double c = 343.0;
    const double lx = rnd.Uniform(4.0, 9.0), ly = rnd.Uniform(3.0, 7.0), lz = rnd.Uniform(2.4, 3.5);
    std::vector<double> modes;
    for (int nx = 0; nx <= 6; ++nx)
        for (int ny = 0; ny <= 5; ++ny)
            for (int nz = 0; nz <= 3; ++nz) {
                if (nx + ny + nz == 0)
                    continue;
                const double f =
                    c / 2.0 *
                    std::sqrt(std::pow(nx / lx, 2) + std::pow(ny / ly, 2) + std::pow(nz / lz, 2));
                if (f >= 30.0 && f <= 300.0)
                    modes.push_back(f);
            }
    std::vector<Bell> bells;
    const int resonances = rnd.Int(5, 9);
    for (int i = 0; i < resonances && !modes.empty(); ++i) {
        const size_t pick = size_t(rnd.Int(0, int(modes.size()) - 1));
        bells.push_back({modes[pick], rnd.Uniform(3.0, 12.0), rnd.Uniform(3.0, 10.0)});
        modes.erase(modes.begin() + long(pick));
    }
    // Broader bumps of the loudspeaker and the room above the modal region.
    const int bumps = rnd.Int(1, 3);
    for (int i = 0; i < bumps; ++i)
        bells.push_back(
            {rnd.LogUniform(400.0, 8000.0), rnd.Uniform(1.0, 4.0), rnd.Uniform(2.0, 5.0)});
    const int dips = rnd.Int(2, 4);
    for (int i = 0; i < dips; ++i)
        bells.push_back(
            {rnd.LogUniform(80.0, 10000.0), rnd.Uniform(0.6, 2.0), -rnd.Uniform(1.0, 2.5)});
    const int notches = rnd.Int(0, 2);
    for (int i = 0; i < notches; ++i)
        bells.push_back(
            {rnd.LogUniform(100.0, 5000.0), rnd.Uniform(20.0, 30.0), -rnd.Uniform(12.0, 20.0)});
    const double ripplePhase = rnd.Uniform(0.0, 2 * std::numbers::pi);
    const double level = rnd.Uniform(75.0, 85.0);

    SyntheticRoom room;
    room.name = "modal-" + std::to_string(seed);
    room.modal = true;
    room.points = Sample([&](double f) {
        const double ripple =
            0.2 * std::sin(std::log2(f) * 2 * std::numbers::pi * 10 + ripplePhase);
        return level + SumOfBells(bells, f) + ripple;
    });
    return room;
}

std::vector<SyntheticRoom> SyntheticRooms() {
    std::vector<SyntheticRoom> rooms;
    for (uint64_t seed = 1; seed <= 16; ++seed)
        rooms.push_back(ModalRoom(seed));

    // A bookshelf loudspeaker in a living room: bass roll-off, room gain, baffle step,
    // tweeter peak, treble roll-off.
    rooms.push_back(
        {"bookshelf", false, Sample([](double f) {
             return 82.0 + HighPassDb(f, 55.0) +
                    SumOfBells({{70, 1.5, 6}, {120, 6, 5}, {700, 0.5, -3}, {3200, 2.5, 2.5}}, f) +
                    LowPassDb(f, 17000.0);
         })});
    // Subwoofer and mains with a hump and a crossover dip.
    rooms.push_back(
        {"sub-and-mains", false, Sample([](double f) {
             return 80.0 + SumOfBells({{55, 1.2, 8}, {92, 3, -6}, {160, 5, 4}, {2500, 1, 1.5}}, f);
         })});
    // A karaoke hall: strong modes, a falling treble, a horn peak.
    rooms.push_back({"karaoke-hall", false, Sample([](double f) {
                         return 84.0 - 2.5 * std::log10(f / 1000.0) +
                                SumOfBells({{42, 5, 9},
                                            {68, 8, 7},
                                            {103, 6, 6},
                                            {141, 9, 5},
                                            {1800, 3, 4},
                                            {6500, 2, -3}},
                                           f);
                     })});
    // A ceiling loudspeaker: thin bass, presence peak and the comb of a ceiling reflection.
    rooms.push_back(
        {"ceiling-comb", false, Sample([](double f) {
             const std::complex<double> comb =
                 1.0 + 0.3 * std::exp(std::complex<double>(0, -2 * std::numbers::pi * f * 0.0021));
             return 78.0 + HighPassDb(f, 110.0) + SumOfBells({{2600, 2, 5}}, f) +
                    20.0 * std::log10(std::abs(comb));
         })});
    // A noisy measurement on a linear 2 Hz grid, as an FFT analyser writes it.
    {
        SyntheticRoom base = ModalRoom(101);
        Random noise(4242);
        const auto& p = base.points;
        SyntheticRoom r{"noisy-linear", false, {}};
        size_t j = 0;
        for (double f = 20.0; f <= 20000.0; f += 2.0) {
            while (j + 2 < p.size() && p[j + 1].freqHz < f)
                ++j;
            const double t = std::log(f / p[j].freqHz) / std::log(p[j + 1].freqHz / p[j].freqHz);
            const double level =
                p[j].levelDb + std::clamp(t, 0.0, 1.0) * (p[j + 1].levelDb - p[j].levelDb);
            r.points.push_back({f, level + noise.Uniform(-1.0, 1.0), 0, false});
        }
        rooms.push_back(std::move(r));
    }
    return rooms;
}

} // namespace dsp
