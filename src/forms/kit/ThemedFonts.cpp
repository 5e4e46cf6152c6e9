#include "forms/kit/ThemedFonts.h"

#include <QApplication>
#include <span>

namespace dsp::kit {

namespace {

std::span<const char* const> ThemedFontClasses() {
    static const char* const classes[] = {"QMenu",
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
    return classes;
}

} // namespace

std::vector<std::pair<const char*, QFont>> ThemedFonts() {
    std::vector<std::pair<const char*, QFont>> fonts;
    for (const char* name : ThemedFontClasses())
        fonts.emplace_back(name, QApplication::font(name));
    return fonts;
}

} // namespace dsp::kit
