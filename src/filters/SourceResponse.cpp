#include "filters/SourceResponse.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <numbers>

#include "eq/EqGeometry.h"

namespace dsp {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kButterworthQ = 0.70710678118654752;

struct Coeffs {
    double b0 = 1, b1 = 0, b2 = 0, a0 = 1, a1 = 0, a2 = 0;
};

double MagnitudeDb(const Coeffs& c, double omega) {
    const std::complex<double> z1 = std::polar(1.0, -omega);
    const std::complex<double> z2 = z1 * z1;
    const std::complex<double> num = c.b0 + c.b1 * z1 + c.b2 * z2;
    const std::complex<double> den = c.a0 + c.a1 * z1 + c.a2 * z2;
    const double n = std::norm(num), d = std::norm(den);
    if (n <= 0)
        return -300.0;
    return 10.0 * std::log10(n / d);
}

double Omega0(double f0) {
    // A corner at or above the Nyquist frequency cannot be designed; hold it just below.
    return 2 * kPi * std::clamp(f0, 1.0, 0.499 * kSourceSampleRate) / kSourceSampleRate;
}

Coeffs Design(const SourceDesign& d) {
    const double w0 = Omega0(d.f0), cw = std::cos(w0), sw = std::sin(w0);
    const double A = std::pow(10.0, d.gainDb / 40.0);
    Coeffs c;
    switch (d.kind) {
    case SourceKind::Peak: {
        const double alpha = sw / (2 * d.q);
        c = {1 + alpha * A, -2 * cw, 1 - alpha * A, 1 + alpha / A, -2 * cw, 1 - alpha / A};
        break;
    }
    case SourceKind::LowShelf:
    case SourceKind::HighShelf: {
        const double alpha = sw / (2 * ShelfQFromSlope(d.slope, d.gainDb));
        const double k = 2 * std::sqrt(A) * alpha;
        if (d.kind == SourceKind::LowShelf)
            c = {A * ((A + 1) - (A - 1) * cw + k), 2 * A * ((A - 1) - (A + 1) * cw),
                 A * ((A + 1) - (A - 1) * cw - k), (A + 1) + (A - 1) * cw + k,
                 -2 * ((A - 1) + (A + 1) * cw),    (A + 1) + (A - 1) * cw - k};
        else
            c = {A * ((A + 1) + (A - 1) * cw + k), -2 * A * ((A - 1) + (A + 1) * cw),
                 A * ((A + 1) + (A - 1) * cw - k), (A + 1) - (A - 1) * cw + k,
                 2 * ((A - 1) - (A + 1) * cw),     (A + 1) - (A - 1) * cw - k};
        break;
    }
    case SourceKind::HighPass:
    case SourceKind::LowPass: {
        const bool high = d.kind == SourceKind::HighPass;
        if (d.order == 1) {
            const double K = std::tan(w0 / 2);
            const double a1 = (K - 1) / (K + 1);
            if (high)
                c = {1 / (1 + K), -1 / (1 + K), 0, 1, a1, 0};
            else
                c = {K / (1 + K), K / (1 + K), 0, 1, a1, 0};
        } else {
            const double alpha = sw / (2 * d.q);
            if (high)
                c = {(1 + cw) / 2, -(1 + cw), (1 + cw) / 2, 1 + alpha, -2 * cw, 1 - alpha};
            else
                c = {(1 - cw) / 2, 1 - cw, (1 - cw) / 2, 1 + alpha, -2 * cw, 1 - alpha};
        }
        break;
    }
    case SourceKind::Other:
        break;
    }
    return c;
}

// |H|^2 in dB of the analog second-order shelf at r = f / f0.
double AnalogShelfDb(bool high, double gainDb, double q, double r) {
    const double A = std::pow(10.0, gainDb / 40.0);
    const double r2 = r * r, m = A / (q * q) * r2;
    const double lowSide = (A - r2) * (A - r2) + m, highSide = (1 - A * r2) * (1 - A * r2) + m;
    const double ratio = high ? highSide / lowSide : lowSide / highSide;
    return 10.0 * std::log10(A * A * ratio);
}

} // namespace

double ShelfQFromSlope(double slope, double gainDb) {
    const double A = std::pow(10.0, gainDb / 40.0);
    const double s = std::max(slope, 1e-6);
    const double inv = (A + 1 / A) * (1 / s - 1) + 2;
    return 1 / std::sqrt(std::max(inv, 1e-12));
}

double ShelfSlopeFromQ(double q, double gainDb) {
    const double A = std::pow(10.0, gainDb / 40.0);
    const double inv = (1 / (q * q) - 2) / (A + 1 / A) + 1; // 1/S
    if (inv <= 0)
        return std::numeric_limits<double>::infinity();
    return 1 / inv;
}

double ShelfCentreFromCorner(double cornerHz, bool highShelf, double gainDb, double slope) {
    const double g = std::fabs(gainDb);
    if (g <= 6.0)
        return cornerHz;
    const double q = ShelfQFromSlope(slope, gainDb);
    // The 3 dB point lies on the pass side of the middle: above it for a low shelf, below it
    // for a high shelf. Bisect on log r, where the size of the gain falls off monotonically.
    double lo = highShelf ? -6.0 : 0.0, hi = highShelf ? 0.0 : 6.0; // log2 r
    for (int i = 0; i < 80; ++i) {
        const double mid = (lo + hi) / 2;
        const bool passSide = std::fabs(AnalogShelfDb(highShelf, gainDb, q, std::exp2(mid))) < 3.0;
        (passSide == highShelf ? lo : hi) = mid;
    }
    return cornerHz / std::exp2((lo + hi) / 2);
}

std::optional<SourceDesign> DesignOf(const SourceFilter& f) {
    if (f.kind == SourceKind::Other)
        return std::nullopt;
    SourceDesign d;
    d.kind = f.kind;
    d.f0 = f.fc;
    d.gainDb = f.gainDb;
    d.order = f.order;
    switch (f.kind) {
    case SourceKind::Peak:
        d.q = f.q.value_or(1.0);
        break;
    case SourceKind::LowShelf:
    case SourceKind::HighShelf:
        d.slope = f.width == ShelfWidth::Q ? ShelfSlopeFromQ(*f.q, f.gainDb) : f.slope;
        if (f.corner)
            d.f0 = ShelfCentreFromCorner(f.fc, f.kind == SourceKind::HighShelf, f.gainDb, d.slope);
        break;
    default:
        d.gainDb = 0;
        d.q = f.q.value_or(kButterworthQ);
        break;
    }
    return d;
}

GridCurve SourceCurve(const SourceDesign& d) {
    const Coeffs c = Design(d);
    GridCurve out{};
    for (int p = 0; p <= EQGridSteps; ++p) {
        const double f = GridFrequency(p);
        out[size_t(p)] = MagnitudeDb(c, std::min(2 * kPi * f / kSourceSampleRate, kPi));
    }
    return out;
}

int DeviationFirstPosition() {
    return int(std::ceil(GridPosition(20.0) - 1e-9));
}
int DeviationLastPosition() {
    return int(std::floor(GridPosition(20000.0) + 1e-9));
}

double MaxDeviation(const GridCurve& a, const GridCurve& b) {
    double m = 0;
    for (int p = DeviationFirstPosition(); p <= DeviationLastPosition(); ++p)
        m = std::max(m, std::fabs(a[size_t(p)] - b[size_t(p)]));
    return m;
}

} // namespace dsp
