#pragma once

#include <array>

class QScrollBar;

namespace dsp {
class BmpButton;
class GroupBox;
class PageControl;
class StatusPane;
class TabSheet;
class TextLabel;
class TrackBar;
class ValueEdit;
} // namespace dsp

namespace dsp::forms {

// Controls of the channel pages that code outside the pages works with, as the page builders
// make them (each null until built).
struct PageWidgets {
    PageControl* auxPages = nullptr;           // AuxPageCtrol: the auxiliary page's tabs
    std::array<GroupBox*, 5> hintBandGroups{}; // HintEQGroupBox1-5: one band each
    // The user EQ gains of the auxiliary page: on its first tab (AUXMUSGainEdit1-3,
    // AUXMICGainEdit1-3) and on the limit tab (AUXMUS2GainEdit1-3, AUXMIC2GainEdit1-3).
    std::array<ValueEdit*, 6> auxGainEdits{};
    std::array<ValueEdit*, 6> auxLimitGainEdits{};
    PageControl* effectPages = nullptr; // EffPageControl: echo and reverb
    GroupBox* micLimiter = nullptr;     // AdvGroupBox1: named after the microphone shown
    GroupBox* micNoiseGate = nullptr;   // AdvGroupBox16: likewise

    // The output page.
    TabSheet* outputSheet = nullptr; // AdvTabSheet4_Main
    // The groups that open the copy menu in variant B: OutLimiteGroup, AdvGroupBox6,
    // OutLHPGroup, AdvGroupBox21, AdvGroupBox34, AdvGroupBox7 (the band strip).
    std::array<GroupBox*, 6> outputGroups{};
    GroupBox* outputLimiter = nullptr; // OutLimiteGroup
    // The scroll bars of the band strips.
    QScrollBar* outputScrollBar = nullptr; // MainPanScrollBar
    QScrollBar* musicScrollBar = nullptr;  // MusPanScrollBar
    QScrollBar* micScrollBar = nullptr;    // MicPanScrollBar
    QScrollBar* echoScrollBar = nullptr;   // EchoPanScrollBar
    QScrollBar* reverbScrollBar = nullptr; // RvbPanScrollBar
    BmpButton* leftMute = nullptr;         // MainLmuteBtn
    TextLabel* leftDelayLabel = nullptr;   // OutLDelayLabel
    // The right channel (variant A only).
    BmpButton* rightMute = nullptr;       // MainRmuteBtn
    TextLabel* rightDelayLabel = nullptr; // OutRDelayLabel
    TrackBar* rightDelayBar = nullptr;    // MainRdelayBar
    StatusPane* rightDelayPane = nullptr; // MainRdelayPane
};

} // namespace dsp::forms
