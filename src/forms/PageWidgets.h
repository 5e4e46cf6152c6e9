#pragma once

#include <array>

namespace dsp {
class GroupBox;
class PageControl;
} // namespace dsp

namespace dsp::forms {

// Controls of the channel pages that code outside the pages works with, as the page builders
// make them (each null until built).
struct PageWidgets {
    PageControl* auxPages = nullptr;           // AuxPageCtrol: the auxiliary page's tabs
    std::array<GroupBox*, 5> hintBandGroups{}; // HintEQGroupBox1-5: one band each
};

} // namespace dsp::forms
