#include "WidgetCensus.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>

namespace dsp::bench {

namespace {

WidgetKind KindOf(const QWidget* w) {
    using K = WidgetKind;
    if (qobject_cast<const QLabel*>(w))
        return K::Label;
    if (qobject_cast<const QLineEdit*>(w))
        return K::LineEdit;
    if (qobject_cast<const QComboBox*>(w))
        return K::ComboBox;
    if (qobject_cast<const QAbstractSlider*>(w))
        return K::Slider;
    if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w))
        return K::CheckBox;
    if (qobject_cast<const QToolButton*>(w))
        return K::ToolButton;
    if (qobject_cast<const QAbstractButton*>(w))
        return K::PushButton;
    if (qobject_cast<const QAbstractSpinBox*>(w))
        return K::SpinBox;
    if (qobject_cast<const QGroupBox*>(w))
        return K::GroupBox;
    if (qobject_cast<const QTabWidget*>(w))
        return K::TabWidget;
    if (qobject_cast<const QAbstractItemView*>(w))
        return K::ItemView;
    if (qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w))
        return K::TextEdit;
    if (qobject_cast<const QAbstractScrollArea*>(w))
        return K::ScrollArea;
    if (qobject_cast<const QProgressBar*>(w))
        return K::ProgressBar;
    return K::Plain;
}

// Built by Qt inside one of its composite widgets.
bool QtInternal(const QWidget* w) {
    if (w->objectName().startsWith(QLatin1String("qt_")))
        return true;
    if (qobject_cast<const QScrollBar*>(w))
        return true;
    const QWidget* parent = w->parentWidget();
    return parent &&
           (qobject_cast<const QTabBar*>(parent) || qobject_cast<const QComboBox*>(parent) ||
            qobject_cast<const QAbstractSpinBox*>(parent) ||
            qobject_cast<const QAbstractScrollArea*>(parent));
}

void CountChildren(const QWidget& parent, WidgetCensus& census) {
    for (QObject* o : parent.children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->isWindow())
            continue;
        // A scroll area's viewport and a tab widget's stack hold the program's own widgets.
        if (!QtInternal(w))
            ++census[size_t(KindOf(w))];
        CountChildren(*w, census);
    }
}

} // namespace

std::string_view KindName(WidgetKind kind) {
    static constexpr std::string_view names[kWidgetKinds] = {
        "label",       "line edit",   "combo box", "slider",       "push button",
        "check box",   "tool button", "spin box",  "group box",    "tab widget",
        "scroll area", "item view",   "text edit", "progress bar", "plain widget"};
    return names[size_t(kind)];
}

WidgetCensus CountWidgets(const QWidget& root) {
    WidgetCensus census{};
    CountChildren(root, census);
    return census;
}

} // namespace dsp::bench
