#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>

#include "catalogue/Catalogue.h"
#include "history/History.h"

class QWidget;

namespace dsp {

// Turns the user's input on the main window into the undo history's gestures: a mouse press
// opens one and its release closes it shortly after (the EQ graph pushes a dragged point on
// its next 10 ms tick, and a button acts on release), so a drag of a slider or an EQ point, a
// Q right-drag, a click on EQ Reset, a copy or a mic link button is one step; Enter in an edit
// is one step; arrow keys, other keys and the mouse wheel are bursts that join while they keep
// to one value within a second. Installed on the application, it looks only at widgets of the
// window and of its pop-ups and dialogs.
class GestureTracker : public QObject {
    Q_OBJECT
public:
    struct Host {
        std::function<void(StepKind)> Begin;
        std::function<void()> End;
        std::function<void(CatText)> Label;
    };

    // Time after a release before the gesture closes: more than one tick of the graph's timer.
    static constexpr int kSettleMs = 40;

    GestureTracker(QWidget* form, Host host, QObject* parent = nullptr);
    ~GestureTracker() override;

    // Closes a gesture that is waiting to close (before an undo, so that it cannot take the
    // undo's values in).
    void Flush() { CloseNow(); }

    // Widgets whose input is not an edit (the history's own buttons and list).
    void Ignore(QWidget* w) { ignored_.append(w); }

    // The name of a gesture made on a control (EQ Reset, a copy, the mic link), empty for a
    // control whose step is named by its values.
    static CatText LabelOf(const QString& objectName);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Concerns(QWidget* w) const;
    void Open(StepKind kind);
    void CloseNow();
    void CloseSoon(int ms);

    QWidget* form_;
    Host host_;
    QList<QPointer<QWidget>> ignored_;
    bool open_ = false;
    QTimer close_;
};

} // namespace dsp
