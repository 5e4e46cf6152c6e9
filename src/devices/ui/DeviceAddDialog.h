#pragma once

#include <QDialog>

#include "devices/DeviceList.h"

class QComboBox;
class QLineEdit;
class QRadioButton;

namespace dsp {

// Asks for a processor to save: its name and its link, either the TCP address and port (filled
// with those of the Network box) or a serial port (the PC's ports to choose from, or a path
// typed). Nothing is contacted.
class DeviceAddDialog : public QDialog {
    Q_OBJECT
public:
    // proposal: the link filled in; serialPorts: the ports offered.
    DeviceAddDialog(const SavedDevice& proposal, const QStringList& serialPorts, bool chinese,
                    QWidget* parent = nullptr);

    // The entry as the dialog holds it now.
    SavedDevice Device() const;

private:
    void FollowKind();

    QLineEdit* name_ = nullptr;
    QRadioButton* tcp_ = nullptr;
    QRadioButton* serial_ = nullptr;
    QLineEdit* host_ = nullptr;
    QLineEdit* port_ = nullptr;
    QComboBox* serialPath_ = nullptr;
};

} // namespace dsp
