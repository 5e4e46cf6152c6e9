#include "forms/kit/ThemedFonts.h"

namespace dsp::kit {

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

} // namespace dsp::kit
