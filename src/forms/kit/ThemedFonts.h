#pragma once

#include <span>

namespace dsp::kit {

// The classes a platform theme may give fonts of their own (QApplication's font hash).
// Setting the application's font or style drops those the program gave them, so whoever does
// either takes them first and gives them back.
std::span<const char* const> ThemedFontClasses();

} // namespace dsp::kit
