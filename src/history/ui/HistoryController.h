#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <initializer_list>

#include "history/HistoryApply.h"
#include "history/Snapshots.h"
#include "presets/ParamFolders.h"

class QAbstractButton;
class QLabel;
class QWidget;

namespace dsp {

class BmpButton;
class GestureTracker;
class HistoryList;

// Undo, redo and A/B compare in the main window. The write path records each edit into the
// history (as its recorder); the gesture tracker groups them into the user's gestures. Taking a
// step back stores the values, sends them through the write path a queue's worth at a time
// (the device follows as with any edit) and lets the page refresh bring pages, graph and
// markers in line. Buttons beside the link buttons: UndoBtn, RedoBtn, HistoryBtn (the list of
// steps); on the Main Setting sheet the group ABCompareGroup with StoreABtn, StoreBBtn,
// ABSwitchBtn and the label ABStatusLabel; keys Ctrl+Z, Ctrl+Y, Ctrl+Shift+Z and B (A|B), none
// of them while an edit box has the focus.
class HistoryController : public QObject {
    Q_OBJECT
public:
    struct Wiring {
        QWidget* Form = nullptr;
        // The window's LinkBtn (undo, redo and the list go just before it) and its network
        // group (A/B goes below it); without them they go into the form itself.
        QWidget* LinkButton = nullptr;
        QWidget* NetworkGroup = nullptr;
        LinkContext* Link = nullptr;
        // Runs a core routine on the program's link (so that its timers and signals follow).
        std::function<void(const std::function<void(LinkContext&)>&)> RunLink;
        // Re-selects the page shown and refreshes it from the tables.
        std::function<void()> RefreshPages;
        // Folders of the parameter files, and the file list to refill after a save.
        std::function<const ParamFolders*()> Folders;
        std::function<void()> FilesChanged;
    };

    HistoryController(Wiring wiring, QObject* parent = nullptr);
    ~HistoryController() override;

    History& Log() { return history_; }
    AbSnapshots& Ab() { return ab_; }
    const PacedWriter& Writer() const { return writer_; }

    void Undo();
    void Redo();
    // Undoes or redoes until `done` steps are done (the history list).
    void GoTo(size_t done);

    void StoreA() { Store(AbSlot::A); }
    void StoreB() { Store(AbSlot::B); }
    // Switches to the other snapshot: writes only the values that differ, as one step. Returns
    // the number of values written.
    int SwitchAb();
    // Saves a snapshot as a whole-device parameter file named `name`; the message on failure.
    bool SaveSnapshot(AbSlot slot, const QString& name, QString* problem = nullptr);

    // "A" / "B*" as ABStatusLabel shows it (empty while no snapshot is stored), its full text
    // in the interface language, and the text of the last undo or redo.
    QString AbStatus() const;
    QString AbStatusTip() const;
    // The device's values were read again (a link, a mode recall's reload, a restore): the
    // A/B mark follows them, as it follows the edits.
    void DeviceReloaded() { UpdateControls(); }
    QString LastApplied() const { return lastApplied_; }
    // The undo button (the first of the small buttons beside the link buttons).
    BmpButton* UndoButton() const { return undo_; }

    // Whether the keys act now: not while an edit box has the focus.
    static bool EditHasFocus();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Chinese() const;
    void BuildControls();
    // Puts widgets into the row layout that holds `anchor`, just before it, then a gap.
    static void InsertBefore(QWidget* anchor, std::initializer_list<QWidget*> widgets, int gap);
    void Store(AbSlot slot);
    void Apply(HistoryDirection direction, bool refresh);
    void AfterWrites();
    void UpdateControls();
    void ShowList();
    void SaveMenu(AbSlot slot, const QPoint& at);
    void Key(void (HistoryController::*action)());
    void SwitchAbKey();

    Wiring w_;
    History history_;
    AbSnapshots ab_;
    PacedWriter writer_;
    QTimer feed_;
    GestureTracker* tracker_ = nullptr;
    HistoryList* list_ = nullptr;
    BmpButton* undo_ = nullptr;
    BmpButton* redo_ = nullptr;
    BmpButton* listBtn_ = nullptr;
    BmpButton* storeA_ = nullptr;
    BmpButton* storeB_ = nullptr;
    BmpButton* switch_ = nullptr;
    QLabel* status_ = nullptr;
    QString lastApplied_;
};

} // namespace dsp
