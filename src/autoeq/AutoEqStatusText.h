#pragma once

#include <string>

#include "autoeq/AutoEq.h"

namespace dsp {

// Why a fit could not be made, in English (chinese = false) or Chinese; "ok" for Ok.
std::string DescribeAutoEqStatus(AutoEqStatus status, bool chinese);

} // namespace dsp
