#include "forms/kit/ThemedFonts.h"

#include <QApplication>

namespace dsp::kit {

namespace {

constexpr const char* kThemedFontClasses[] = {"QMenu",
                                              "QMenuBar",
                                              "QMenuItem",
                                              "QMessageBox",
                                              "QLabel",
                                              "QTipLabel",
                                              "QStatusBar",
                                              "QMdiSubWindowTitleBar",
                                              "QDockWidgetTitle",
                                              "QPushButton",
                                              "QCheckBox",
                                              "QRadioButton",
                                              "QToolButton",
                                              "QAbstractItemView",
                                              "QListView",
                                              "QHeaderView",
                                              "QListBox",
                                              "QComboMenuItem",
                                              "QComboLineEdit",
                                              "QSmallFont",
                                              "QMiniFont"};

} // namespace

std::vector<std::pair<const char*, QFont>> ThemedFonts() {
    std::vector<std::pair<const char*, QFont>> fonts;
    for (const char* name : kThemedFontClasses)
        fonts.emplace_back(name, QApplication::font(name));
    return fonts;
}

} // namespace dsp::kit
