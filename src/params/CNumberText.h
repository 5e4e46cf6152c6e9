#pragma once

#include <string>

namespace dsp {

// Numbers as printf writes them in the C locale, with "." as decimal point whatever locale the
// C library has been set to (Qt sets it from the user's on Linux, and a German one would make
// printf write "2,5": wrong in the graph, invalid in JSON).

// As "%.*f": decimals digits after the point.
std::string PrintFixed(double v, int decimals);

// As "%.*g": at most digits significant digits, trailing zeros dropped.
std::string PrintGeneral(double v, int digits);

} // namespace dsp
