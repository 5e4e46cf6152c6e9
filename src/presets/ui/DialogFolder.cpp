#include "presets/ui/DialogFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace dsp {

namespace {

constexpr const char* kLastFolderKey = "files/lastFolder";

// The settings file of the running program: set once at start, before any dialog.
QSettings*& Settings() {
    static QSettings* settings = nullptr;
    return settings;
}

} // namespace

void UseDialogFolderSettings(QSettings* settings) {
    Settings() = settings;
}

QString DialogStart(const QString& fileName) {
    QSettings* s = Settings();
    const QString folder = s ? s->value(kLastFolderKey).toString() : QString();
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return fileName;
    return fileName.isEmpty() ? folder : QDir(folder).filePath(QFileInfo(fileName).fileName());
}

void RememberDialogChoice(const QString& path) {
    QSettings* s = Settings();
    if (!s || path.isEmpty())
        return;
    s->setValue(kLastFolderKey, QFileInfo(path).absolutePath());
}

} // namespace dsp
