#pragma once

#include <array>

class QAction;
class QListWidget;
class QMenu;
class QTableWidget;
class QWidget;

namespace dsp {
class BmpButton;
class CheckBox;
class ComboBox;
class GroupBox;
class MarkerImage;
class PageControl;
class SpinButtons;
class StatusPane;
class TabSheet;
class TextLabel;
class ToolButton;
class TrackBar;
class ValueEdit;
} // namespace dsp

// Typed pointers to the controls of the main window that controllers and wiring work with,
// filled by the form builders where each control is created (each null until built). Every
// control keeps its objectName as well.
namespace dsp::forms {

// The title bar, the button bar's own switches, the hidden working controls and the pop-up
// menus.
struct WindowControls {
    BmpButton* minimise = nullptr;  // RzBmpButton2
    BmpButton* maximise = nullptr;  // RzBmpButton1
    BmpButton* close = nullptr;     // RzBmpButton3
    TextLabel* title = nullptr;     // RzLabel9: the version
    TextLabel* subtitle = nullptr;  // TitleProductLabel
    TextLabel* logoLabel = nullptr; // SysLogoLabel: caption of the hidden box
    ValueEdit* logoEdit = nullptr;  // SysLogoEdit: the hidden box of the access codes
    // The channel page buttons by Tag (FormMusTabBtn … FormOut8TabBtn).
    std::array<ToolButton*, 15> pageButtons{};
    ToolButton* langBtn = nullptr;      // RzToolButton11
    BmpButton* spectrumBtn = nullptr;   // PinPPBtn
    BmpButton* lowTriggerBtn = nullptr; // PinDCFBtn
    BmpButton* analyzerBtn = nullptr;   // RtaBtn
    CheckBox* classicTiming = nullptr;  // ClassicTimingBox
    GroupBox* networkGroup = nullptr;   // SysNetGroup
    GroupBox* fileGroup = nullptr;      // SysFileGroup
    ValueEdit* example = nullptr;       // Example: the edit no page shows
    ValueEdit* focusSink = nullptr;     // Examplexx: takes the focus away from the pages
    QMenu* copyMenu = nullptr;          // CopyPopupMenu of the output pages
};

// The button bar's groups below the page buttons.
struct BarControls {
    GroupBox* singDiscoGroup = nullptr; // SingleDiscoGrop
    BmpButton* autoBtn = nullptr;       // AutoModeBtn
    BmpButton* manualBtn = nullptr;     // ManulModeBtn
    BmpButton* singBtn = nullptr;       // SingModeBtn
    BmpButton* discoBtn = nullptr;      // DiscoModeBtn
    GroupBox* eqPassGroup = nullptr;    // EQPassGrop
    BmpButton* bypassBtn = nullptr;     // MusEQAllpassBtn
    BmpButton* resetBtn = nullptr;      // EQResetBtn
    GroupBox* copyGroup = nullptr;      // CopyGrop
    BmpButton* leftBtn = nullptr;       // LeftBtn
    BmpButton* sameBtn = nullptr;       // SameBtn
    BmpButton* rightBtn = nullptr;      // RightBtn
};

// The volume triples of section 25: slot = kind * 3 + triple.
constexpr int kMasterVolume = 0, kMaxVolume = 1, kStartVolume = 2; // kinds
constexpr int kMicVolume = 0, kMusicVolume = 1, kEffectVolume = 2; // triples
constexpr int VolumeSlot(int kind, int triple) {
    return kind * 3 + triple;
}

// The system settings spread over the music page, the auxiliary page and the settings sheets.
struct SystemControls {
    // The volume bars of section 25 by slot (master, maximum, start; mic, music, effect each)
    // and their panes.
    std::array<TrackBar*, 9> volumeBars{};
    std::array<StatusPane*, 9> volumePanes{};
    // By triple (0 mic, 1 music, 2 effect): the markers above the master bars and the value
    // label shown while a maximum marker is dragged.
    std::array<MarkerImage*, 3> maxMarkers{};
    std::array<MarkerImage*, 3> startMarkers{};
    std::array<TextLabel*, 3> valueLabels{};
    // The two-button selectors (variant B only: lrButtons).
    std::array<BmpButton*, 2> volRunButtons{};  // SysVolRunBtn1/2
    std::array<BmpButton*, 2> panelButtons{};   // SysPanelBtn1/2
    std::array<BmpButton*, 2> lrButtons{};      // SysLRBtn1/2
    ComboBox* inputBox = nullptr;               // SysInputBox
    ComboBox* auxGainBox = nullptr;             // AUXGainBox
    ComboBox* cenRoutingBox = nullptr;          // SysCenRoutingBox (variant A)
    ComboBox* subRoutingBox = nullptr;          // SysSubRoutingBox (variant A)
    TextLabel* inputLabel = nullptr;            // InputLabel: the input volume's name
    ValueEdit* musicGain = nullptr;             // MusGain1Edit
    SpinButtons* musicGainSpin = nullptr;       // MusGain1UpDown
    std::array<ValueEdit*, 2> micEffectEdits{}; // MICAEffectEdit, MICBEffectEdit
    TextLabel* blueLabel = nullptr;             // BlueStrLabel
    ValueEdit* blueName = nullptr;              // BlueNameEdit
    BmpButton* blueOk = nullptr;                // RzBmpButton5
};

// The link-password gate, the password change and the service page's sub-buttons.
struct LockControls {
    ValueEdit* gatePassword = nullptr; // PanelPassWordEdit
    BmpButton* gateOk = nullptr;       // RzBmpButton4
    ValueEdit* oldPassword = nullptr;  // PassPanelLabel1
    ValueEdit* newPassword = nullptr;  // NewPassLabel1
    BmpButton* checkOld = nullptr;     // RzBmpButton22
    BmpButton* modify = nullptr;       // RzBmpButton23
    // HintMusBtn, HintMicABtn, HintMicBBtn, HintSysBtn.
    std::array<ToolButton*, 4> hintButtons{};
    QWidget* hintModePage = nullptr; // HintModePage
};

// The device modes: the three mode lists with their name edits and buttons.
struct ModeControls {
    std::array<ComboBox*, 3> boxes{};      // SysModeBox, SysMode2Box, SysMode3Box
    std::array<ValueEdit*, 3> nameEdits{}; // PresetModeEdit, PresetMode2Edit, PresetMode3Edit
    std::array<BmpButton*, 3> loadBtns{};  // SysLoadModeBtn, SysLoad2ModeBtn, SysLoad3ModeBtn
    std::array<BmpButton*, 2> saveBtns{};  // SysSaveModeBtn, SysSave2ModeBtn
    std::array<BmpButton*, 7> factory{};   // SysFactoryBtn, SysFactoryBtn2 … 7
    GroupBox* hintLoadGroup = nullptr;     // SysHintLoadGrop
};

// The parameter files: the lists of the System setting sheet (0) and of the service page (1).
struct FileControls {
    std::array<QTableWidget*, 2> lists{}; // ValueListEditor1/2
    std::array<QListWidget*, 2> boxes{};  // FileListBox1/2 (hidden)
    std::array<ValueEdit*, 2> edits{};    // FileEdit, FileEdit2
    std::array<BmpButton*, 2> saveBtns{}; // RzBmpButton120, HintSavetoPCBtn
    std::array<BmpButton*, 2> loadBtns{}; // RzBmpButton119, HintLoadPCBtn
    QMenu* deleteMenu = nullptr;          // DeletePopupMenu of the first list
    QAction* deleteItem = nullptr;        // its DeleteMenuItem
};

// All of them, as BuildMainForm fills them.
struct FormControls {
    WindowControls window;
    BarControls bar;
    SystemControls system;
    LockControls locks;
    ModeControls modes;
    FileControls files;
};

} // namespace dsp::forms
