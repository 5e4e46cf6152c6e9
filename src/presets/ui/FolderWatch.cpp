#include "presets/ui/FolderWatch.h"

#include <QTableWidget>

#include "forms/kit/Fields.h"
#include "presets/ui/FilesController.h"

namespace dsp {

namespace {

constexpr int kSettleMs = 100;
constexpr ParamFileKind kKinds[] = {ParamFileKind::WholeDevice, ParamFileKind::HiddenEq};

// Lists one kind again, keeping the chosen file and the typed name.
void RelistKeeping(FilesController& files, ParamFileKind kind) {
    QTableWidget* list = files.ValueListEditor(kind);
    ValueEdit* edit = files.NameBox(kind);
    const QTableWidgetItem* item = list ? list->item(list->currentRow(), 1) : nullptr;
    const QString chosen = item ? item->text() : QString();
    const QString typed = edit ? edit->text() : QString();
    const QStringList before = files.FileNames(kind);
    files.ListParamFiles(kind);
    if (list && !chosen.isEmpty())
        for (int row = 0; row < list->rowCount(); ++row)
            if (list->item(row, 1) && list->item(row, 1)->text() == chosen)
                list->setCurrentCell(row, 1);
    // A name typed by hand stays; a box that showed the chosen file shows it still, or the
    // file now chosen when that one is gone.
    if (edit && (typed != chosen || files.FileNames(kind).contains(chosen)))
        edit->setText(typed);
}

} // namespace

FolderWatch::FolderWatch(FilesController& files, QObject* parent) : QObject(parent), files_(files) {
    setObjectName("FolderWatch");
    settle_.setSingleShot(true);
    settle_.setInterval(kSettleMs);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, &settle_,
            qOverload<>(&QTimer::start));
    connect(&settle_, &QTimer::timeout, this, &FolderWatch::Relist);
}

void FolderWatch::WatchFolders() {
    if (!watcher_.directories().isEmpty())
        watcher_.removePaths(watcher_.directories());
    if (!files_.Folders().Ready)
        return;
    for (ParamFileKind kind : kKinds)
        watcher_.addPath(
            QString::fromStdU16String(files_.Folders().Folders.FolderOf(kind).u16string()));
}

void FolderWatch::Relist() {
    for (ParamFileKind kind : kKinds)
        RelistKeeping(files_, kind);
}

} // namespace dsp
