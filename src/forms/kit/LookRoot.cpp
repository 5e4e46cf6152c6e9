#include "forms/kit/LookRoot.h"

#include <QHeaderView>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyleOption>
#include <QTableWidget>
#include <QWidget>

#include "forms/kit/Style.h"

namespace dsp::kit {

namespace {

constexpr const char* kRootProperty = "lookRoot";

// Push buttons keep the font the application has for their
// class, as they always have.
bool KeepsClassFont(const QWidget* widget) {
    return qobject_cast<const QPushButton*>(widget);
}

bool UnderLookRoot(const QWidget* widget) {
    for (const QWidget* p = widget->parentWidget(); p; p = p->parentWidget())
        if (IsLookRoot(p))
            return true;
    return false;
}

} // namespace

void MakeLookRoot(QWidget* window) {
    window->setProperty(kRootProperty, true);
    // The face is drawn by the style (PaintRootFace) rather than given as the window's palette,
    // which every control would inherit.
    window->setAttribute(Qt::WA_StyledBackground);
}

bool IsLookRoot(const QWidget* widget) {
    return widget && widget->property(kRootProperty).toBool();
}

void AdoptRootLook(QWidget* widget) {
    // Pop-ups (a combo box's list) start from the application's font, as without the look.
    if (widget->windowType() == Qt::Popup || widget->testAttribute(Qt::WA_SetFont) ||
        KeepsClassFont(widget) || !UnderLookRoot(widget))
        return;
    // A font the application keeps for the control's class would win over the one the control
    // inherits; the window's controls all follow their parent's.
    const QFont inherited = widget->parentWidget()->font();
    if (widget->font() != inherited)
        widget->setFont(inherited);
}

void PaintRootFace(QPainter& p, const QStyleOption& option) {
    p.fillRect(option.rect, Field);
}

} // namespace dsp::kit
