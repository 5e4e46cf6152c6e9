#include "params/DecimalRound.h"

#include <cmath>
#include <locale>
#include <sstream>

namespace dsp {

namespace {

constexpr size_t kMaxIntegerDigits = 12;

// Where a fraction 0.d1d2d3... lies against one half.
enum class Half { Zero, Below, Exactly, Above };

Half CompareWithHalf(std::string_view digits) {
    const size_t last = digits.find_last_not_of('0');
    if (last == std::string_view::npos)
        return Half::Zero;
    digits = digits.substr(0, last + 1);
    if (digits[0] < '5')
        return Half::Below;
    if (digits[0] > '5' || digits.size() > 1)
        return Half::Above;
    return Half::Exactly;
}

} // namespace

std::optional<int64_t> RoundDecimalHalfEven(std::string_view text, int offset, int scale) {
    if (scale <= 0 || scale > 9)
        return std::nullopt;
    const bool negative = !text.empty() && text.front() == '-';
    if (negative)
        text.remove_prefix(1);
    const size_t point = text.find('.');
    std::string_view whole = text.substr(0, point);
    std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    if (whole.empty() && fraction.empty())
        return std::nullopt;
    for (std::string_view part : {whole, fraction})
        for (char c : part)
            if (c < '0' || c > '9')
                return std::nullopt;
    while (!whole.empty() && whole.front() == '0')
        whole.remove_prefix(1);
    if (whole.size() > kMaxIntegerDigits)
        return std::nullopt;

    int64_t integer = 0;
    for (char c : whole)
        integer = integer * 10 + (c - '0');

    // scale × 0.fraction = carry + 0.scaled, digit by digit from the right.
    std::string scaled(fraction);
    int carry = 0;
    for (size_t i = scaled.size(); i-- > 0;) {
        const int d = (scaled[i] - '0') * scale + carry;
        scaled[i] = char('0' + d % 10);
        carry = d / 10;
    }
    Half half = CompareWithHalf(scaled);

    // y = scale × offset ± (scale × integer + carry + 0.scaled) = base + a fraction in [0, 1).
    const int64_t magnitude = int64_t(scale) * integer + carry;
    int64_t base = int64_t(scale) * offset;
    if (!negative) {
        base += magnitude;
    } else if (half == Half::Zero) {
        base -= magnitude;
    } else {
        // -(m + f) = (-m - 1) + (1 - f): the fraction mirrors around one half.
        base -= magnitude + 1;
        half = half == Half::Below ? Half::Above : half == Half::Above ? Half::Below : half;
    }
    switch (half) {
    case Half::Zero:
    case Half::Below:
        return base;
    case Half::Above:
        return base + 1;
    case Half::Exactly:
        return base % 2 == 0 ? base : base + 1;
    }
    return base;
}

std::optional<std::string> ShortestDecimal(double x) {
    if (!std::isfinite(x) || std::fabs(x) >= 1e15)
        return std::nullopt;
    for (int decimals = 0; decimals <= 40; ++decimals) {
        std::ostringstream out;
        out.imbue(std::locale::classic());
        out.setf(std::ios::fixed, std::ios::floatfield);
        out.precision(decimals);
        out << x;
        std::istringstream in(out.str());
        in.imbue(std::locale::classic());
        double back = 0;
        in >> back;
        if (!in.fail() && back == x)
            return out.str();
    }
    return std::nullopt;
}

} // namespace dsp
