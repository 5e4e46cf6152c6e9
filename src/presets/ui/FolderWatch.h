#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>

namespace dsp {

class FilesController;

// Keeps the two parameter-file lists in step with their folders while the program runs: a
// file added, removed or renamed outside the program shows at once. The file chosen in a list
// stays chosen (by name) and a name being typed in the name box is kept.
class FolderWatch : public QObject {
    Q_OBJECT
public:
    explicit FolderWatch(FilesController& files, QObject* parent = nullptr);

    // Watches the folders the file controller uses now (call after it has chosen them).
    void WatchFolders();
    // Lists both kinds again as a change in a folder does.
    void Relist();

private:
    FilesController& files_;
    QFileSystemWatcher watcher_;
    QTimer settle_; // a burst of changes (a copy of many files) is listed once
};

} // namespace dsp
