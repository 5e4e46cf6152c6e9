#include "offline/OfflineEditor.h"

#include <QAction>
#include <QFontMetrics>
#include <QMenu>
#include <QTableWidget>
#include <algorithm>

#include "catalogue/ParamSets.h"
#include "forms/kit/Kit.h"
#include "link/LinkMachine.h"
#include "link/io/LinkDriver.h"
#include "offline/OfflineTexts.h"
#include "offline/SyncDialog.h"
#include "presets/FileAccess.h"
#include "presets/ui/FilesController.h"
#include "presets/ui/PresetUi.h"

namespace dsp {

namespace {

constexpr int kTickMs = 50;
constexpr int kMaxStatusWidth = 320; // pixels; longer file names are cut

} // namespace

OfflineEditor::OfflineEditor(const OfflineWindow& window, FilesController& files,
                             const PresetUi& ui, LinkDriver& driver,
                             std::function<void()> refreshAll, QObject* parent)
    : QObject(parent), w_(window), files_(files), ui_(ui), driver_(driver),
      refreshAll_(std::move(refreshAll)) {
    ShowSync = [](SyncDialog& d) { d.exec(); };
    QTableWidget* list = files_.ValueListEditor(ParamFileKind::WholeDevice);
    auto openRow = [this, list](int row) {
        const QTableWidgetItem* item = list ? list->item(row, 1) : nullptr;
        if (item)
            Open(item->text());
    };
    if (QMenu* menu = w_.fileMenu) {
        auto* edit = new QAction(kEditOfflineItem.In(Chinese()), menu);
        edit->setObjectName(kEditOfflineItemName);
        menu->addAction(edit);
        connect(edit, &QAction::triggered, this,
                [openRow, list] { openRow(list ? list->currentRow() : -1); });
        // The item follows the interface language whenever the menu opens.
        connect(menu, &QMenu::aboutToShow, this,
                [this, edit] { edit->setText(kEditOfflineItem.In(Chinese())); });
    }
    if (list)
        connect(list, &QTableWidget::cellDoubleClicked, this,
                [openRow](int row, int) { openRow(row); });
    connect(&tick_, &QTimer::timeout, this, &OfflineEditor::Tick);
}

OfflineEditor::~OfflineEditor() = default;

bool OfflineEditor::Chinese() const {
    return ui_.Chinese();
}

bool OfflineEditor::LinkBusy() const {
    const LinkVars& v = driver_.Context().Vars;
    return v.LinkState == 2 || v.Timers.Timer1 || v.Timers.Timer2 || v.Timers.Timer3;
}

bool OfflineEditor::Modified() const {
    if (state_ == State::Off)
        return false;
    const ParamTable& current =
        state_ == State::Editing ? driver_.Context().Store.DeviceTable : mine_;
    return !(current == baseline_);
}

QString OfflineEditor::StatusText() const {
    return OfflineStatusText(name_, Modified(), Chinese());
}

bool OfflineEditor::Open(const QString& name) {
    if (name.isEmpty())
        return false;
    if (LinkBusy()) {
        ui_.ShowLocalizedMessage(w_.window, kUnlinkFirst.In(true), kUnlinkFirst.In(false));
        return false;
    }
    if (state_ == State::Editing && Modified() &&
        !(ui_.Ask && ui_.Ask(w_.window, ui_.Pick("提示", "Confirm"),
                             DropEditsQuestion(name_, Chinese()), AskButtons::YesNo)))
        return false;

    const auto& folders = files_.Folders();
    const std::filesystem::path path =
        folders.Folders.FileOf(ParamFileKind::WholeDevice, name.toStdString());
    const QString shown = name + QLatin1String(ParamFileExtension(ParamFileKind::WholeDevice));
    ParamFileResult result;
    std::string content;
    if (!folders.Ready || path.parent_path() != folders.Folders.ModeFolder) {
        result.status = ParamFileStatus::FileNotFound;
    } else if (FileError e = ReadFileCapped(path, kMaxParamFileBytes, content)) {
        // A FIFO, device node or folder is refused before it is opened (a FIFO would block).
        result.status = ParamFileStatus::FileNotFound;
        result.io = std::move(e);
    }
    LinkContext& ctx = driver_.Context();
    // Every value of the file, so that saving gives the whole file back with the edits.
    ParamTable table;
    if (result.ok())
        result = ReadWholeFile(ParamFileKind::WholeDevice, content, table);
    if (!result.ok()) {
        const std::string file = shown.toStdString();
        ui_.ShowLocalizedMessage(w_.window,
                                 QString::fromStdString(ParamFileReport(result, true, file)),
                                 QString::fromStdString(ParamFileReport(result, false, file)));
        return false;
    }

    ctx.Store.DeviceTable = table;
    if (refreshAll_)
        refreshAll_();
    if (ValueEdit* box = files_.NameBox(ParamFileKind::WholeDevice))
        box->setText(name);
    name_ = name;
    // The page refresh may hold a value to what its control can show: that is the start.
    baseline_ = ctx.Store.DeviceTable;
    mine_ = baseline_;
    state_ = State::Editing;
    ShowStatus();
    tick_.start(kTickMs);
    return true;
}

void OfflineEditor::Tick() {
    const LinkVars& v = driver_.Context().Vars;
    const bool loading = v.LinkState == 2 || v.Timers.Timer2 || v.Timers.Timer3;
    switch (state_) {
    case State::Off:
        tick_.stop();
        return;
    case State::Editing:
        if (loading) {
            state_ = State::Loading; // the load overwrites DeviceTable from now on
            return;
        }
        mine_ = driver_.Context().Store.DeviceTable;
        if (!v.Timers.Timer1)
            ShowStatus();
        return;
    case State::Loading:
        if (!loading) // the load failed or was stopped before going online
            RestoreMine();
        return;
    case State::Syncing:
        if (v.LinkState != 2 && dialog_)
            dialog_->LinkLost();
        return;
    }
}

void OfflineEditor::LinkWentOnline() {
    if (state_ == State::Editing || state_ == State::Loading) {
        state_ = State::Loading;
        // The online step is still running: compare once it has finished.
        QTimer::singleShot(0, this, &OfflineEditor::Sync);
    }
}

void OfflineEditor::Sync() {
    if (state_ != State::Loading)
        return;
    LinkContext& ctx = driver_.Context();
    if (ctx.Vars.LinkState != 2) {
        RestoreMine();
        return;
    }
    const Variant variant = w_.variant;
    // What "Send mine" can change: the sections a download writes.
    const std::vector<ParamDifference> diffs =
        DiffTables(ctx.Store.DeviceTable, mine_, DownloadComparedAddresses(variant));
    if (diffs.empty()) {
        End();
        return;
    }

    state_ = State::Syncing;
    SyncDialog dialog(name_, diffs, variant, Chinese(), w_.window);
    dialog_ = &dialog;
    ShowSync(dialog);
    dialog_ = nullptr;
    if (dialog.Result() == SyncDialog::Outcome::LinkLost || ctx.Vars.LinkState != 2) {
        RestoreMine();
        return;
    }
    bool send = false;
    if (dialog.Result() == SyncDialog::Outcome::SendMine) {
        const std::vector<bool> rows = dialog.SendRows();
        for (size_t i = 0; i < diffs.size(); ++i) {
            if (rows[i]) {
                ctx.Store.DeviceTable[diffs[i].Addr] = diffs[i].B;
                send = true;
            }
        }
    }
    End();
    if (refreshAll_)
        refreshAll_();
    // The same download as loading a file: the chosen values reach the device answer-paced.
    if (send)
        driver_.Run([](LinkContext& c) { DisCheckWindow(c, 6); });
}

void OfflineEditor::RestoreMine() {
    driver_.Context().Store.DeviceTable = mine_;
    state_ = State::Editing;
    if (refreshAll_)
        refreshAll_();
    ShowStatus();
}

void OfflineEditor::End() {
    state_ = State::Off;
    name_.clear();
    tick_.stop();
    RestoreStatusWidth();
    if (driver_.Online())
        driver_.Run([](LinkContext& c) { LinkLabelWindow(c, kTextOnline); });
}

bool OfflineEditor::ConfirmClose() {
    if (!Modified())
        return true;
    return ui_.Ask && ui_.Ask(w_.window, ui_.Pick("提示", "Confirm"),
                              CloseWithEditsQuestion(name_, Chinese()), AskButtons::YesNo);
}

void OfflineEditor::FileSaved(ParamFileKind kind, const QString& name) {
    if (kind != ParamFileKind::WholeDevice || state_ != State::Editing)
        return;
    name_ = name;
    baseline_ = driver_.Context().Store.DeviceTable;
    ShowStatus();
}

void OfflineEditor::ShowStatus() {
    TextLabel* label = w_.status;
    if (!label)
        return;
    if (statusWidth_ == 0)
        statusWidth_ = label->minimumWidth();
    // The status is wider than the link's own texts: the label grows to show it whole, up to
    // a limit past which the middle of a long file name gives way.
    const QFontMetrics fm = label->fontMetrics();
    const bool modified = Modified();
    const int room = kMaxStatusWidth - 12 -
                     fm.horizontalAdvance(OfflineStatusText(QString(), modified, Chinese()));
    const QString name = fm.elidedText(name_, Qt::ElideMiddle, room);
    const QString zh = OfflineStatusText(name, modified, true);
    const QString en = OfflineStatusText(name, modified, false);
    const bool chinese = Chinese();
    if (label->caption() == (chinese ? zh : en))
        return;
    label->setTexts(zh, en);
    label->setCaption(chinese ? zh : en);
    label->setHint(chinese ? en : zh);
    const int wanted = fm.horizontalAdvance(label->caption()) + 12;
    label->setFixedWidth(std::clamp(wanted, statusWidth_, kMaxStatusWidth));
}

void OfflineEditor::RestoreStatusWidth() {
    TextLabel* label = w_.status;
    if (label && statusWidth_ > 0)
        label->setFixedWidth(statusWidth_);
}

} // namespace dsp
