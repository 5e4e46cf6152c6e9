#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>

#include "params/ParamTable.h"
#include "params/Variant.h"
#include "presets/ParamFile.h"

class QMenu;
class QWidget;

namespace dsp {

class FilesController;
class LinkDriver;
class SyncDialog;
class TextLabel;
struct PresetUi;

// What the editor uses of the main window.
struct OfflineWindow {
    QWidget* window = nullptr;    // parent of its messages and of the comparison
    Variant variant = Variant::A; // of the program
    QMenu* fileMenu = nullptr;    // the file list's pop-up menu: gets "Edit offline"
    TextLabel* status = nullptr;  // the link's status text, which shows the file edited
};

// Offline editing of a whole-device parameter file in the main window. While no device is
// linked, a file of the System setting sheet's list ("Edit offline" in its pop-up menu, or a
// double-click) fills the tables; every page then shows and edits it as when online, and the
// write path sends nothing because the link is down. The status at the right of the button
// bar reads "Offline: NAME" and "(modified)" once the tables differ from the file; "Save Data
// to PC" saves them (the file name box holds NAME). Closing with unsaved edits asks first.
//
// When the link comes up while the window holds offline edits, the device's values are
// compared with the window's (the parameters a file download writes) once the load is
// done; differences are put to the user in a SyncDialog, and nothing is written to the
// device before the user chooses. A link lost before the choice puts the window's values
// back; so does a load that fails.
class OfflineEditor : public QObject {
    Q_OBJECT
public:
    // refreshAll rebuilds every page from the tables and re-selects the page shown.
    OfflineEditor(const OfflineWindow& window, FilesController& files, const PresetUi& ui,
                  LinkDriver& driver, std::function<void()> refreshAll, QObject* parent = nullptr);
    ~OfflineEditor() override;

    // Opens the whole-device file `name` of the file list for editing. Refused with a message
    // while a device is linked or a link is being made, and for a file that cannot be read
    // (the reason with the file's name and line). Asks before dropping unsaved offline edits.
    bool Open(const QString& name);

    bool Active() const { return state_ != State::Off; }
    bool Modified() const;
    const QString& Name() const { return name_; }
    // The status text in the interface language ("Offline: venue1 (modified)").
    QString StatusText() const;

    // Call from the link's online step, after the page refresh: with offline edits held, the
    // comparison follows as soon as the link routine has returned.
    void LinkWentOnline();
    // The main window is about to close: true when it may (no unsaved offline edits, or the
    // user agreed to drop them).
    bool ConfirmClose();
    // "Save Data to PC" has written a file: saving the edited set under any name makes it
    // the file being edited, with nothing left unsaved.
    void FileSaved(ParamFileKind kind, const QString& name);

    // Shows the comparison and waits for the user's choice (default: the dialog, modal).
    // Tests put their own answer here.
    std::function<void(SyncDialog&)> ShowSync;

    // Follows the link: keeps the window's values while no load runs, notices a load that
    // started or failed, closes the comparison when the link is lost, refreshes the status.
    // Runs every 50 ms.
    void Tick();

private:
    enum class State { Off, Editing, Loading, Syncing };

    bool Chinese() const;
    bool LinkBusy() const;
    void Sync();
    void RestoreMine();
    void End();
    void ShowStatus();
    void RestoreStatusWidth();

    const OfflineWindow w_;
    FilesController& files_;
    const PresetUi& ui_;
    LinkDriver& driver_;
    std::function<void()> refreshAll_;
    QTimer tick_;

    State state_ = State::Off;
    QString name_;
    ParamTable baseline_; // the tables as last opened or saved
    ParamTable mine_;     // the window's values, kept while no load runs
    SyncDialog* dialog_ = nullptr;
    int statusWidth_ = 0; // LinkLabel's own width
};

} // namespace dsp
