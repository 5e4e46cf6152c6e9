#pragma once

// What the EQ graph asks about the window it is shown in (edits go to the editing layer
// through EqGraphEditing). The main window implements it; tests use a fake.

namespace dsp {

class EqGraphHost {
public:
    virtual ~EqGraphHost() = default;

    // The main window has finished its first show.
    virtual bool IsShown() const = 0;
    // Index of the sheet shown in FormPageItem and of the tab shown in AuxPageCtrol.
    virtual int CurrentSheet() const = 0;
    virtual int AuxTab() const = 0;

    // One of the auxiliary page's point labels of bands 1-3 is the highlighted one.
    virtual bool AuxFirstGroupActive() const = 0;
    // HintEQGroupBox3 (the third band group of the hidden page) is visible.
    virtual bool HintThirdGroupVisible() const = 0;
};

} // namespace dsp
