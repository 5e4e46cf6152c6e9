#pragma once

#include <optional>
#include <string>
#include <vector>

#include "params/Variant.h"

namespace dsp {

// The tuning programs' --help (-h) and --version: the text to print before any window or port
// is opened, or nothing when the program should start as usual. Help is in Chinese when
// `chinese` (the user locale's language, as the window starts in), else in English.
std::optional<std::string> TunerInfoText(const std::vector<std::string>& args, Variant variant,
                                         bool chinese);

} // namespace dsp
