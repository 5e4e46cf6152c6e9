#include "forms/kit/LookRoot.h"

#include <QHeaderView>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyleOption>
#include <QTableWidget>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "forms/kit/Palette.h"

namespace dsp::kit {

namespace {

// The look roots alive. A plain list rather than a property on each root: every control asks
// about each of its ancestors as it is polished, and a property is looked up by name.
std::vector<const QWidget*>& Roots() {
    static std::vector<const QWidget*> roots;
    return roots;
}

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
    if (IsLookRoot(window))
        return;
    Roots().push_back(window);
    QObject::connect(window, &QObject::destroyed,
                     [window] { std::erase(Roots(), static_cast<const QWidget*>(window)); });
    // The face is drawn by the style (PaintRootFace) rather than given as the window's palette,
    // which every control would inherit.
    window->setAttribute(Qt::WA_StyledBackground);
}

bool IsLookRoot(const QWidget* widget) {
    const std::vector<const QWidget*>& roots = Roots();
    return widget && std::find(roots.begin(), roots.end(), widget) != roots.end();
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
