#pragma once

#include <QFont>
#include <utility>
#include <vector>

namespace dsp::kit {

// The application's font now for each class a platform theme may give a font of its own
// (QApplication's font hash: menus, tool tips, ...). Setting the application's font or style
// drops those the program gave them, so whoever does either takes them first and gives them
// back.
std::vector<std::pair<const char*, QFont>> ThemedFonts();

} // namespace dsp::kit
