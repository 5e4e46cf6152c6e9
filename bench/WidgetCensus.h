#pragma once

// The widgets of a window counted by the kind of plain Qt widget each one is, so that a
// reference program can show the same number of plain, unstyled widgets in the same
// proportions. Widgets that Qt builds inside its own composite widgets (a tab widget's bar
// and stack, a scroll area's viewport and bars, a combo box's pop-up, a spin box's edit) are
// left out: the reference program's widgets of the same kinds build them alike.

#include <array>
#include <string_view>

class QWidget;

namespace dsp::bench {

enum class WidgetKind {
    Label,
    LineEdit,
    ComboBox,
    Slider,
    PushButton,
    CheckBox,
    ToolButton,
    SpinBox,
    GroupBox,
    TabWidget,
    ScrollArea,
    ItemView,
    TextEdit,
    ProgressBar,
    Plain, // any other widget: panels, pages, painted controls
};
constexpr int kWidgetKinds = int(WidgetKind::Plain) + 1;

std::string_view KindName(WidgetKind kind);

using WidgetCensus = std::array<int, kWidgetKinds>;

// Counts root's descendants (not root itself) by kind.
WidgetCensus CountWidgets(const QWidget& root);

// The census of dsptuner's main window, which the floor program reproduces.
constexpr WidgetCensus kTunerWindowCensus = {
    // Label, LineEdit, ComboBox, Slider, PushButton, CheckBox, ToolButton, SpinBox,
    // GroupBox, TabWidget, ScrollArea, ItemView, TextEdit, ProgressBar, Plain
    513, 248, 89, 122, 81, 1, 0, 0, 57, 4, 5, 4, 0, 0, 256,
};

} // namespace dsp::bench
