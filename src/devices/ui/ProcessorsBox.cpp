#include "devices/ui/ProcessorsBox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QSerialPortInfo>
#include <QSettings>

#include "devices/store/DeviceStore.h"
#include "devices/ui/DeviceAddDialog.h"
#include "forms/Build.h"
#include "forms/kit/Kit.h"
#include "link/io/LinkDriver.h"

namespace dsp {

namespace {

BmpButton* SmallButton(QWidget* parent, const char* name, const char* zh, const char* en) {
    BmpButton* b = forms::MakeBmp(parent, name, BmpButton::Kind::Push, QString::fromUtf8(zh),
                                  QString::fromUtf8(en));
    b->setFixedHeight(22);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

ProcessorsBox::ProcessorsBox(QWidget& form, QWidget* net, ValueEdit* ip, ValueEdit* port,
                             QSettings& settings, LinkDriver* driver, std::function<bool()> chinese,
                             QObject* parent)
    : QObject(parent), form_(form), settings_(settings), driver_(driver),
      chinese_(std::move(chinese)), ip_(ip), port_(port) {
    setObjectName("ProcessorsBox");
    auto* grid = net ? qobject_cast<QGridLayout*>(net->layout()) : nullptr;
    if (!grid)
        return;
    const int row = grid->rowCount();
    const bool zh = chinese_ && chinese_();
    TextLabel* label = forms::MakeLabel(net, "DeviceListLabel", "设备列表", "Processors");
    if (!zh) {
        label->setCaption(label->hint());
        label->setHint(QStringLiteral("设备列表"));
    }
    grid->addWidget(label, row, 0);
    box_ = new ComboBox(net);
    box_->setObjectName("DeviceListBox");
    grid->addWidget(box_, row, 1);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(4);
    BmpButton* add = SmallButton(net, "DeviceAddBtn", "添加", "Add");
    BmpButton* remove = SmallButton(net, "DeviceRemoveBtn", "删除", "Remove");
    BmpButton* link = SmallButton(net, "DeviceLinkBtn", "联机", "Link");
    for (BmpButton* b : {add, remove, link}) {
        if (!zh)
            b->setCaption(b->textEn());
        buttons->addWidget(b);
    }
    grid->addLayout(buttons, row + 1, 1);
    for (QWidget* w : std::initializer_list<QWidget*>{label, box_, add, remove, link})
        if (net->isVisible())
            w->show();
    connect(add, &QAbstractButton::clicked, this, &ProcessorsBox::Add);
    connect(remove, &QAbstractButton::clicked, this, &ProcessorsBox::Remove);
    connect(link, &QAbstractButton::clicked, this, &ProcessorsBox::Link);

    AskDevice = [this](const SavedDevice& proposal) -> std::optional<SavedDevice> {
        QStringList ports;
        for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
            ports << info.portName();
        DeviceAddDialog dialog(proposal, ports, chinese_ && chinese_(), &form_);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.Device();
    };
    Tell = [this](const QString& text) {
        QMessageBox::information(&form_, chinese_ && chinese_() ? "提示" : "Confirm", text);
    };
    Reload();
}

void ProcessorsBox::Reload() {
    list_ = LoadDevices(settings_);
    Fill(box_ ? box_->currentData().toString() : QString());
}

void ProcessorsBox::Fill(const QString& chosen) {
    if (!box_)
        return;
    box_->clear();
    for (const SavedDevice& d : list_.Items())
        box_->addItem(QString::fromStdString(d.Name + "  " + DeviceWhere(d)),
                      QString::fromStdString(d.Name));
    const int at = box_->findData(chosen);
    box_->setCurrentIndex(at >= 0 ? at : (box_->count() > 0 ? 0 : -1));
}

const SavedDevice* ProcessorsBox::Chosen() const {
    return box_ ? list_.Find(box_->currentData().toString().toStdString()) : nullptr;
}

void ProcessorsBox::Save() {
    SaveDevices(settings_, list_);
}

void ProcessorsBox::Say(DeviceError error, const std::string& name) {
    if (error != DeviceError::None && Tell)
        Tell(QString::fromStdString(DeviceErrorText(error, name, chinese_ && chinese_())));
}

void ProcessorsBox::Add() {
    SavedDevice proposal;
    proposal.LinkKind = SavedDevice::Kind::Tcp;
    proposal.Host = ip_ ? ip_->text().trimmed().toStdString() : std::string();
    proposal.Port = port_ ? port_->text().toInt() : 0;
    const std::optional<SavedDevice> d = AskDevice ? AskDevice(proposal) : std::nullopt;
    if (!d)
        return;
    // The list is read again first: dspctl may have changed it meanwhile.
    list_ = LoadDevices(settings_);
    const DeviceError error = list_.Add(*d);
    Say(error, d->Name);
    if (error != DeviceError::None)
        return;
    Save();
    Fill(QString::fromStdString(list_.Items().back().Name));
}

void ProcessorsBox::Remove() {
    const SavedDevice* d = Chosen();
    if (!d)
        return;
    const std::string name = d->Name;
    list_ = LoadDevices(settings_);
    Say(list_.Remove(name), name);
    Save();
    Fill(QString());
}

void ProcessorsBox::Link() {
    const SavedDevice* d = Chosen();
    if (!d)
        return;
    if (d->LinkKind == SavedDevice::Kind::Tcp) {
        // The Network box shows where the link goes; its text feeds the link's TCP target.
        if (ip_)
            ip_->setText(QString::fromStdString(d->Host));
        if (port_)
            port_->setText(QString::number(d->Port));
    } else if (driver_) {
        driver_->AddSerialPort(QString::fromStdString(d->SerialPath));
    }
    if (driver_)
        driver_->LinkButton(true);
}

} // namespace dsp
