#include "params/CNumberText.h"

#include <charconv>

namespace dsp {

namespace {

template <class... Format> std::string ToChars(double v, Format... format) {
    char buf[400]; // the longest "%.Nf" of a double with a few decimals
    const auto r = std::to_chars(buf, buf + sizeof buf, v, format...);
    return r.ec == std::errc{} ? std::string(buf, r.ptr) : std::string();
}

} // namespace

std::string PrintFixed(double v, int decimals) {
    return ToChars(v, std::chars_format::fixed, decimals);
}

std::string PrintGeneral(double v, int digits) {
    return ToChars(v, std::chars_format::general, digits);
}

} // namespace dsp
