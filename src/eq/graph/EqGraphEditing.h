#pragma once

// What the EQ graph asks of the editing layer: the values of a dragged point and the Q steps
// go through it, and a press selects the band's edit box. The editing layer implements it;
// tests use a fake.

#include "params/ParamTable.h"

namespace dsp {

class EqGraphEditing {
public:
    virtual ~EqGraphEditing() = default;

    // ShowValue(control, no step, send, raw) on the control bound at `address`: the band's
    // frequency or gain edit box, or for a crossover frequency its display pane. Stores the
    // value, sends it and records LastEdited. Does nothing when no such control exists.
    virtual void ShowValue(Address /*address*/, double /*raw*/) {}
    // True when the control bound at `address` is an edit box.
    virtual bool IsEditBox(Address /*address*/) const { return false; }
    // MusFreEdit1Click on the edit box at `address` when it can take the focus.
    virtual void SelectEdit(Address /*address*/) {}
    // CommitEdit(step): 1 one step up, 11 one step down, on the current edit.
    virtual void CommitEdit(int /*stepCode*/) {}
};

} // namespace dsp
