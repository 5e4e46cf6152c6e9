#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dsp {

// Rounding of a number the user typed, decided on the decimal digits themselves rather than
// on the nearest binary double: "-23.9" dB lies exactly midway between two gain steps and
// goes to the even one, while its double (-23.899999999999998578...) would not.

// round((x + offset) * scale), ties to even, where x is the decimal text "[-]digits[.digits]"
// (at least one digit, "12." and ".5" allowed). None when the text is not of that form or its
// integer part is too long to matter (more than 12 digits: the result is out of every range
// anyway, and the caller rounds the double instead).
std::optional<int64_t> RoundDecimalHalfEven(std::string_view decimal, int offset, int scale);

// The shortest "[-]digits[.digits]" text that reads back as exactly x (at most 17 significant
// digits, "." as separator whatever the locale); none for values that need an exponent or are
// not finite.
std::optional<std::string> ShortestDecimal(double x);

} // namespace dsp
