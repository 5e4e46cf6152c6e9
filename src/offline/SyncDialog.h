#pragma once

#include <QDialog>
#include <vector>

#include "catalogue/ParamSets.h"
#include "params/Variant.h"

class QTableWidget;

namespace dsp {

// The comparison shown when the link comes up while the window holds offline edits: one row
// per differing parameter (channel, parameter, the device's value and the window's, from the
// catalogue), each with a tick "send mine"; "Send mine to the device" sends the ticked rows,
// "Keep the device's" keeps every device value. It cannot be closed without a choice, except
// by LinkLost.
class SyncDialog : public QDialog {
    Q_OBJECT
public:
    enum class Outcome { SendMine, KeepDevice, LinkLost };

    // rows: A is the device's value, B the window's.
    SyncDialog(const QString& fileName, const std::vector<ParamDifference>& rows, Variant variant,
               bool chinese, QWidget* parent = nullptr);

    Outcome Result() const { return outcome_; }
    // Per row: true when the window's value is to be sent (ticked).
    std::vector<bool> SendRows() const;
    // Ticks or clears one row's "send mine".
    void SetRowSent(int row, bool send);

    // The link went down: closes the dialog without a choice.
    void LinkLost();
    void SendMine();
    void KeepDevice();

protected:
    // Escape and the close button do not choose for the user.
    void reject() override {}

private:
    QTableWidget* table_ = nullptr;
    Outcome outcome_ = Outcome::LinkLost;
};

} // namespace dsp
