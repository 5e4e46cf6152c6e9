#pragma once

class QWidget;

namespace dsp {

class BoundTooltips;
class FolderWatch;
class HelpController;
class PresetWiring;
class SavedNotice;
class TForm1;

// The helps of everyday use, installed on the main window: tooltips on every bound control and
// EQ point, the help window (F1 and "?"), file lists that follow their folders and the "Saved
// NAME" notice after a save. All follow the language switch.
struct EverydayUse {
    BoundTooltips* Tooltips = nullptr;
    HelpController* Help = nullptr;
    FolderWatch* Folders = nullptr;
    SavedNotice* Saved = nullptr;
};

EverydayUse InstallEverydayUse(TForm1& form, PresetWiring& presets, QWidget* undoButton);

} // namespace dsp
