#pragma once

#include <QObject>

namespace dsp {

class AutoEqDialog;
class EqFilterMenu;

// Opens the automatic EQ from the EQ graph's menu ("Auto EQ…") for the channel of the page
// shown; "Apply" writes its bands through the menu like an import.
class AutoEqLauncher : public QObject {
    Q_OBJECT
public:
    // Installs itself as the menu's "Auto EQ…" action (owned by the menu).
    explicit AutoEqLauncher(EqFilterMenu& menu);

    // Opens the dialog (window modal). Returns it (deleted when closed), or nullptr when the
    // page shown has no channel whose EQ it can fit.
    AutoEqDialog* Open();

signals:
    // A dialog was opened (e.g. to offer it a captured analyzer trace).
    void opened(AutoEqDialog* dialog);

private:
    EqFilterMenu& menu_;
};

} // namespace dsp
