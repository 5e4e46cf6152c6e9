#include "offline/SyncDialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "catalogue/Catalogue.h"
#include "offline/OfflineTexts.h"

namespace dsp {

namespace {

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

enum Column { ColSend, ColChannel, ColParameter, ColDevice, ColMine, ColCount };

} // namespace

SyncDialog::SyncDialog(const QString& fileName, const std::vector<ParamDifference>& rows,
                       Variant variant, bool chinese, QWidget* parent)
    : QDialog(parent) {
    setObjectName("SyncDialog");
    setWindowTitle(kSyncTitle.In(chinese));
    setModal(true);
    setWindowFlag(Qt::WindowCloseButtonHint, false);

    auto* v = new QVBoxLayout(this);
    auto* intro = new QLabel(SyncIntroText(fileName, int(rows.size()), chinese), this);
    intro->setObjectName("SyncIntroLabel");
    intro->setWordWrap(true);
    v->addWidget(intro);

    table_ = new QTableWidget(int(rows.size()), ColCount, this);
    table_->setObjectName("SyncTable");
    table_->setHorizontalHeaderLabels({kSyncColumnSend.In(chinese), kSyncColumnChannel.In(chinese),
                                       kSyncColumnParameter.In(chinese),
                                       kSyncColumnDevice.In(chinese), kSyncColumnMine.In(chinese)});
    table_->verticalHeader()->hide();
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const Catalogue& c = Catalogue::Of(variant);
    for (int r = 0; r < int(rows.size()); ++r) {
        const ParamDifference& d = rows[size_t(r)];
        const ParamEntry* e = c.Find(d.Addr);
        auto* send = new QTableWidgetItem;
        send->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        send->setCheckState(Qt::Checked);
        table_->setItem(r, ColSend, send);
        const CatText channel = e ? e->Channel : SectionChannel(variant, SectionOf(d.Addr));
        const QString parameter = e ? Q(e->Group.In(chinese) + " · " + e->Name.In(chinese))
                                    : (chinese ? QStringLiteral("槽位") : QStringLiteral("Slot ")) +
                                          QString::number(SlotOf(d.Addr));
        table_->setItem(r, ColChannel, new QTableWidgetItem(Q(channel.In(chinese))));
        table_->setItem(r, ColParameter, new QTableWidgetItem(parameter));
        table_->setItem(r, ColDevice, new QTableWidgetItem(Q(c.ValueText(d.Addr, d.A, chinese))));
        table_->setItem(r, ColMine, new QTableWidgetItem(Q(c.ValueText(d.Addr, d.B, chinese))));
    }
    table_->resizeColumnsToContents();
    table_->horizontalHeader()->setSectionResizeMode(ColParameter, QHeaderView::Stretch);
    v->addWidget(table_, 1);

    auto* hint = new QLabel(kSyncRowsHint.In(chinese), this);
    hint->setObjectName("SyncRowsHint");
    v->addWidget(hint);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* sendMine = new QPushButton(kSyncSendMine.In(chinese), this);
    sendMine->setObjectName("SyncSendMineBtn");
    auto* keep = new QPushButton(kSyncKeepDevice.In(chinese), this);
    keep->setObjectName("SyncKeepDeviceBtn");
    buttons->addWidget(sendMine);
    buttons->addWidget(keep);
    v->addLayout(buttons);
    connect(sendMine, &QPushButton::clicked, this, &SyncDialog::SendMine);
    connect(keep, &QPushButton::clicked, this, &SyncDialog::KeepDevice);
    resize(640, 360);
}

std::vector<bool> SyncDialog::SendRows() const {
    std::vector<bool> send;
    for (int r = 0; r < table_->rowCount(); ++r)
        send.push_back(table_->item(r, ColSend)->checkState() == Qt::Checked);
    return send;
}

void SyncDialog::SetRowSent(int row, bool send) {
    if (QTableWidgetItem* item = table_->item(row, ColSend))
        item->setCheckState(send ? Qt::Checked : Qt::Unchecked);
}

void SyncDialog::LinkLost() {
    outcome_ = Outcome::LinkLost;
    done(QDialog::Rejected);
}

void SyncDialog::SendMine() {
    outcome_ = Outcome::SendMine;
    done(QDialog::Accepted);
}

void SyncDialog::KeepDevice() {
    outcome_ = Outcome::KeepDevice;
    done(QDialog::Accepted);
}

} // namespace dsp
