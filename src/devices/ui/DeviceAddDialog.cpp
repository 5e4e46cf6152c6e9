#include "devices/ui/DeviceAddDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "forms/kit/PortValidator.h"

namespace dsp {

namespace {

template <class W> W* Named(W* w, const char* name) {
    w->setObjectName(name);
    return w;
}

} // namespace

DeviceAddDialog::DeviceAddDialog(const SavedDevice& proposal, const QStringList& serialPorts,
                                 bool chinese, QWidget* parent)
    : QDialog(parent) {
    setObjectName("DeviceAddDialog");
    const auto tr = [chinese](const char* zh, const char* en) {
        return QString::fromUtf8(chinese ? zh : en);
    };
    setWindowTitle(tr("添加设备", "Add processor"));
    setMinimumWidth(300);
    auto* form = new QFormLayout(this);
    name_ = Named(new QLineEdit(QString::fromStdString(proposal.Name), this), "DeviceNameEdit");
    form->addRow(tr("名称", "Name"), name_);
    tcp_ = Named(new QRadioButton(tr("网络 (TCP)", "Network (TCP)"), this), "DeviceTcpRadio");
    form->addRow(tcp_);
    host_ = Named(new QLineEdit(QString::fromStdString(proposal.Host), this), "DeviceHostEdit");
    form->addRow(tr("IP地址", "IP Address"), host_);
    port_ = Named(new QLineEdit(QString::number(proposal.Port), this), "DevicePortEdit");
    port_->setValidator(new PortValidator(port_));
    form->addRow(tr("端口", "Port"), port_);
    serial_ = Named(new QRadioButton(tr("串口", "Serial port"), this), "DeviceSerialRadio");
    form->addRow(serial_);
    serialPath_ = Named(new QComboBox(this), "DeviceSerialBox");
    serialPath_->setEditable(true);
    serialPath_->addItems(serialPorts);
    if (!proposal.SerialPath.empty())
        serialPath_->setEditText(QString::fromStdString(proposal.SerialPath));
    form->addRow(tr("端口", "Port"), serialPath_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("确定", "OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("取消", "Cancel"));
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    (proposal.LinkKind == SavedDevice::Kind::Serial ? serial_ : tcp_)->setChecked(true);
    connect(tcp_, &QRadioButton::toggled, this, &DeviceAddDialog::FollowKind);
    FollowKind();
}

void DeviceAddDialog::FollowKind() {
    const bool tcp = tcp_->isChecked();
    host_->setEnabled(tcp);
    port_->setEnabled(tcp);
    serialPath_->setEnabled(!tcp);
}

SavedDevice DeviceAddDialog::Device() const {
    SavedDevice d;
    d.Name = name_->text().trimmed().toStdString();
    if (tcp_->isChecked()) {
        d.LinkKind = SavedDevice::Kind::Tcp;
        d.Host = host_->text().trimmed().toStdString();
        d.Port = port_->text().toInt();
    } else {
        d.LinkKind = SavedDevice::Kind::Serial;
        d.SerialPath = serialPath_->currentText().trimmed().toStdString();
    }
    return d;
}

} // namespace dsp
