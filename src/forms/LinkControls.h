#pragma once

namespace dsp {
class BmpButton;
class ComboBox;
class TextLabel;
class ValueEdit;
} // namespace dsp

namespace dsp::forms {

// The controls of the main window that show and steer the link, as the form builders make
// them (each null until built).
struct LinkControls {
    BmpButton* linkBtn = nullptr;   // LinkBtn
    BmpButton* unlinkBtn = nullptr; // UnLinkBtn
    TextLabel* linkLabel = nullptr; // LinkLabel: the link's status text
    TextLabel* deviceId = nullptr;  // DeviceIDLabel (system page)
    ComboBox* comPorts = nullptr;   // ComComboBox1: the serial ports the search walks (hidden)
    ValueEdit* ipEdit = nullptr;    // IPstrEdit: TCP address (Main Setting sheet)
    ValueEdit* portEdit = nullptr;  // IPPortStrEdit: TCP port
};

} // namespace dsp::forms
