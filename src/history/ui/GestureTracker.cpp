#include "history/ui/GestureTracker.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QWidget>

namespace dsp {

GestureTracker::GestureTracker(QWidget* form, Host host, QObject* parent)
    : QObject(parent), form_(form), host_(std::move(host)) {
    close_.setSingleShot(true);
    connect(&close_, &QTimer::timeout, this, [this] { CloseNow(); });
    qApp->installEventFilter(this);
}

GestureTracker::~GestureTracker() {
    qApp->removeEventFilter(this);
}

CatText GestureTracker::LabelOf(const QString& name) {
    if (name == QLatin1String("EQResetBtn"))
        return {"EQ重置", "EQ Reset"};
    if (name.startsWith(QLatin1String("CopyBtn")))
        return {"复制到输出 " + name.mid(7).toStdString(),
                "Copy to output " + name.mid(7).toStdString()};
    if (name == QLatin1String("LeftBtn") || name == QLatin1String("SameBtn") ||
        name == QLatin1String("RightBtn"))
        return {"麦克风同步", "Mic link"};
    if (name == QLatin1String("RzBmpButton119") || name == QLatin1String("HintLoadPCBtn"))
        return {"加载文件", "Load file"};
    if (name.startsWith(QLatin1String("SysFactoryBtn")))
        return {"加载模式", "Load mode"};
    return {};
}

bool GestureTracker::Concerns(QWidget* w) const {
    for (const QPointer<QWidget>& i : ignored_)
        if (i && (i == w || i->isAncestorOf(w)))
            return false;
    // The window's own widgets, and those of its pop-ups and dialogs (their parent chains
    // reach the window across window borders).
    for (QWidget* p = w; p; p = p->parentWidget())
        if (p == form_)
            return true;
    return false;
}

bool GestureTracker::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
        type != QEvent::KeyPress && type != QEvent::Wheel && type != QEvent::MouseButtonDblClick)
        return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || !w->isWidgetType() || !Concerns(w))
        return false;
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        Open(StepKind::Edit);
        close_.stop();
        break;
    case QEvent::MouseButtonRelease: {
        if (!open_)
            break;
        QString name = w->objectName();
        if (auto* menu = qobject_cast<QMenu*>(w)) {
            const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
            if (QAction* a = menu->actionAt(at))
                name = a->objectName();
        }
        const CatText label = LabelOf(name);
        if (!label.English.empty())
            host_.Label(label);
        // Buttons held down for the whole gesture close when no button is held any more.
        if (static_cast<QMouseEvent*>(event)->buttons() == Qt::NoButton)
            CloseSoon(kSettleMs);
        break;
    }
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        const int k = key->key();
        if (k == Qt::Key_Shift || k == Qt::Key_Control || k == Qt::Key_Alt || k == Qt::Key_Meta)
            break;
        const bool commit = k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Tab;
        const bool typing = qobject_cast<QLineEdit*>(w) && !commit && key->text().size() == 1 &&
                            k != Qt::Key_Up && k != Qt::Key_Down && k != Qt::Key_Left &&
                            k != Qt::Key_Right;
        if (typing)
            break; // the value is taken when the typing is committed
        Open(commit ? StepKind::Edit : StepKind::Burst);
        CloseSoon(0);
        break;
    }
    case QEvent::Wheel:
        Open(StepKind::Burst);
        CloseSoon(0);
        break;
    default:
        break;
    }
    return false;
}

void GestureTracker::Open(StepKind kind) {
    // A gesture waiting to close ends before the next input starts its own; one still held
    // (a button down) takes the input in.
    if (open_ && close_.isActive())
        CloseNow();
    if (open_)
        return;
    open_ = true;
    host_.Begin(kind);
}

void GestureTracker::CloseNow() {
    close_.stop();
    if (!open_)
        return;
    open_ = false;
    host_.End();
}

void GestureTracker::CloseSoon(int ms) {
    close_.start(ms);
}

} // namespace dsp
