#pragma once

#include <QString>

class QSettings;

namespace dsp {

// The folder the import and export dialogs open in: the last folder the user chose in one of
// them, kept in the user's settings file. Until a program hands it a settings file (tests and
// tools do not) the dialogs open where they always did and nothing is kept.
void UseDialogFolderSettings(QSettings* settings);

// Where a dialog opens: the last folder, with `fileName` appended when one is suggested.
// Empty (the dialog's own default) when none is known or the folder is gone.
QString DialogStart(const QString& fileName = QString());

// A dialog returned this file (empty when cancelled): its folder becomes the last folder.
void RememberDialogChoice(const QString& path);

} // namespace dsp
