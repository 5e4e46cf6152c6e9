#pragma once

// The EQ graph's menu of filter import and export: a right-button press on an empty spot of
// the plot (a press on a point stays the Q gesture) offers "Import filters…", "Export
// filters…" and "Auto EQ…" for the channel on the page shown.

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <optional>

#include <QPixmap>
#include <QString>
#include <functional>

#include "filters/EqChannel.h"
#include "filters/FilterText.h"

class QMenu;

namespace dsp {

class EditSession;
class EqGraph;
class FilterImportDialog;
class PageRefresh;
struct ImportPlan;

class EqFilterMenu : public QObject {
    Q_OBJECT
public:
    // window: the main window (owner of the menu's dialogs); graph: its EQ graph, whose plot
    // opens the menu; session and refresh: the editing layer the values go through.
    EqFilterMenu(QWidget& window, EqGraph* graph, EditSession& session, PageRefresh& refresh);

    // The channel of the page shown, when its EQ can be imported and exported.
    std::optional<EqChannel> CurrentChannel() const;
    // The menu for the page shown (the caller owns it); its items are disabled where they do
    // not apply.
    QMenu* BuildMenu(QWidget* parent);

    // Reads a filter file, maps it onto the current channel and opens the preview (window
    // modal); "Apply" writes the bands. Returns the dialog (deleted when closed), or nullptr
    // when the file cannot be read.
    FilterImportDialog* PreviewImport(const QString& path);
    // Writes the current channel's EQ as filter text. False, after a message, on failure.
    bool ExportTo(const QString& path, FilterTextFormat format);

    // Puts the plan's values on the channel as one step: through the write path (sent when
    // online, stored in both tables when not), then the page is reloaded and the graph redrawn.
    // With applyPreamp the file's preamp is added to the channel's level where it has one.
    void Apply(const ImportPlan& plan, bool applyPreamp = false);

    // What the "Auto EQ…" item runs (the auto-EQ installs itself here); unset, it does nothing.
    std::function<void()> AutoEqRequested;

    // What the dialogs the menu opens show: the window that owns them, the channel's name, the
    // EQ graph's grid picture (empty without a graph) and the interface language.
    QWidget& Window() const { return window_; }
    QString ChannelName(const EqChannel& channel) const;
    QPixmap GridPicture() const;
    bool Chinese() const;

    // Puts writes addressed by device address on the channel of the page shown as one step:
    // sent when online, stored in both tables when not; then the page is reloaded and the
    // graph redrawn. Writes nothing, and returns false, when a write does not land on the
    // page shown (the page changed meanwhile).
    bool WriteToPage(const std::vector<ParamWrite>& writes);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString Tr(const char* zh, const char* en) const;
    void ImportChosenFile();
    void ExportChosenFile();
    // The address on the page shown whose write lands on `device`; -1 when none does.
    Address ViewAddressOf(Address device) const;

    QWidget& window_;
    EqGraph* graph_;
    EditSession& session_;
    PageRefresh& refresh_;
    QPointer<FilterImportDialog> dialog_;
};

// Creates the menu for the program's main window (owned by the window).
EqFilterMenu* InstallEqFilterMenu(QWidget& window, EqGraph* graph, EditSession& session,
                                  PageRefresh& refresh);

} // namespace dsp
