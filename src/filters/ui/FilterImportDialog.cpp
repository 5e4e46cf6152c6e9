#include "filters/ui/FilterImportDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "filters/FilterText.h"
#include "filters/PreampLevel.h"
#include "filters/ui/FilterPreviewPlot.h"

namespace dsp {

namespace {

QString Tr(bool chinese, const char* zh, const char* en) {
    return QString::fromUtf8(chinese ? zh : en);
}

const char* TypeName(int type) {
    static const char* const names[] = {"BYPSS", "PEQ", "LSEQ", "HSEQ"};
    return type >= 0 && type <= 3 ? names[type] : "?";
}

QString DeviceText(const DeviceBand& b) {
    const QString q = b.IsShelf() ? QString("S %1").arg(b.QValue(), 0, 'f', 2)
                                  : QString("Q %1").arg(b.QValue(), 0, 'f', 2);
    return QString("%1  %2 Hz  %3 dB  %4")
        .arg(TypeName(b.type))
        .arg(b.FreqHz(), 0, 'f', b.FreqHz() < 1000 ? 1 : 0)
        .arg(QString::fromStdString(GainText(b.gainRaw)))
        .arg(q);
}

QString PassText(const PassFilter& p) {
    const char* shapes[] = {"Bypass", "Bessel", "Butterworth"};
    const double hz = DeviceBand{PEQ, p.freqIndex, 120, 16}.FreqHz();
    return QString("%1  %2 Hz")
        .arg(p.type >= 0 && p.type <= 2 ? shapes[p.type] : "?")
        .arg(hz, 0, 'f', hz < 1000 ? 1 : 0);
}

// The source line without its "Filter N:" head.
QString SourceText(const SourceFilter& f) {
    const QString line = QString::fromStdString(f.text);
    const int colon = line.indexOf(':');
    return colon >= 0 ? line.mid(colon + 1).simplified() : line.simplified();
}

} // namespace

FilterImportDialog::FilterImportDialog(const ImportPlan& plan, const FilterFile& file,
                                       const QString& fileName, const QString& channelName,
                                       bool chinese, QPixmap grid, QWidget* parent)
    : QDialog(parent), chinese_(chinese) {
    setObjectName("FilterImportDialog");
    setWindowTitle(Tr(chinese, "导入滤波器", "Import filters"));

    auto* layout = new QVBoxLayout(this);
    auto* summary = new QLabel(this);
    summary->setObjectName("FilterImportSummary");
    summary->setWordWrap(true);
    summary->setText(
        chinese ? QString("%1 → %2：导入 %3 个滤波器（%4 个频段）；与文件曲线的最大偏差 %5 dB "
                          "（20 Hz – 20 kHz）")
                      .arg(fileName, channelName)
                      .arg(plan.imported)
                      .arg(plan.channel.bandCount)
                      .arg(plan.maxDeviationDb, 0, 'f', 2)
                : QString("%1 → %2: %3 filter(s) imported onto %4 bands; largest deviation "
                          "from the file's curve %5 dB (20 Hz – 20 kHz)")
                      .arg(fileName, channelName)
                      .arg(plan.imported)
                      .arg(plan.channel.bandCount)
                      .arg(plan.maxDeviationDb, 0, 'f', 2));
    layout->addWidget(summary);

    plot_ = new FilterPreviewPlot(this);
    plot_->SetGrid(std::move(grid));
    plot_->SetCurves(plan.sourceCurve, plan.deviceCurve);
    layout->addWidget(plot_, 2);

    auto* legend = new QLabel(this);
    legend->setObjectName("FilterImportLegend");
    legend->setText(QString("<span style='color:%1'>- - - %2</span> &nbsp;&nbsp; "
                            "<span style='color:%3'>——— %4</span>")
                        .arg(FilterPreviewPlot::SourceColor().name(), Tr(chinese, "文件", "file"),
                             FilterPreviewPlot::DeviceColor().name(),
                             Tr(chinese, "设备", "device")));
    layout->addWidget(legend);

    table_ = new QTableWidget(this);
    table_->setObjectName("FilterImportTable");
    table_->setColumnCount(4);
    table_->setHorizontalHeaderLabels({Tr(chinese, "频段", "Band"), Tr(chinese, "文件", "File"),
                                       Tr(chinese, "设备", "Device"),
                                       Tr(chinese, "偏差 dB", "Deviation dB")});
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->horizontalHeader()->setStretchLastSection(true);
    FillTable(plan, file);
    layout->addWidget(table_, 3);

    messages_ = new QListWidget(this);
    messages_->setObjectName("FilterImportMessages");
    for (const ImportMessage& m : plan.messages) {
        auto* item = new QListWidgetItem(QString::fromStdString(ImportMessageText(m, chinese)));
        if (IsImportWarning(m))
            item->setForeground(QColor(190, 60, 0));
        messages_->addItem(item);
    }
    layout->addWidget(messages_, 1);

    applyPreamp_ = new QCheckBox(
        Tr(chinese, "将前级增益应用到通道电平", "apply preamp to the channel level"), this);
    applyPreamp_->setObjectName("FilterImportApplyPreamp");
    if (plan.preampDb)
        applyPreamp_->setText(applyPreamp_->text() +
                              QString(" (%1 dB)").arg(*plan.preampDb, 0, 'f', 1));
    applyPreamp_->setVisible(plan.Importable() && plan.preampDb.has_value() &&
                             ChannelHasDbLevel(plan.channel));
    // With nothing to write the messages say why; the table would only list unchanged bands.
    table_->setVisible(plan.Importable());
    layout->addWidget(applyPreamp_);

    auto* buttons = new QDialogButtonBox(this);
    apply_ = buttons->addButton(Tr(chinese, "应用", "Apply"), QDialogButtonBox::AcceptRole);
    apply_->setObjectName("FilterImportApply");
    apply_->setEnabled(plan.Importable());
    QPushButton* cancel =
        buttons->addButton(Tr(chinese, "取消", "Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName("FilterImportCancel");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(760, 640);
}

bool FilterImportDialog::ApplyPreamp() const {
    return !applyPreamp_->isHidden() && applyPreamp_->isChecked();
}

void FilterImportDialog::FillTable(const ImportPlan& plan, const FilterFile& file) {
    const auto addRow = [this](const QString& band, const QString& source, const QString& device,
                               const QString& deviation) {
        const int r = table_->rowCount();
        table_->insertRow(r);
        const QString cells[] = {band, source, device, deviation};
        for (int c = 0; c < 4; ++c)
            table_->setItem(r, c, new QTableWidgetItem(cells[c]));
    };
    if (!plan.Importable())
        return; // nothing will be written: no band to show
    for (const BandPlan& b : plan.bands) {
        const bool used = b.source >= 0;
        addRow(QString::number(b.band),
               used ? SourceText(file.filters[size_t(b.source)])
                    : Tr(chinese_, "（无：0 dB PEQ）", "(none: 0 dB PEQ)"),
               DeviceText(b.device), used ? QString::number(b.maxDeviationDb, 'f', 2) : "-");
    }
    const auto passRow = [&](const std::optional<PassFilter>& p, SourceKind kind, const char* zh,
                             const char* en) {
        if (!p)
            return;
        QString source;
        for (const SourceFilter& f : file.filters)
            if (f.kind == kind && f.on) {
                source = SourceText(f);
                break;
            }
        addRow(Tr(chinese_, zh, en), source, PassText(*p), "-");
    };
    passRow(plan.eq.highPass, SourceKind::HighPass, "高通", "HP");
    passRow(plan.eq.lowPass, SourceKind::LowPass, "低通", "LP");
}

} // namespace dsp
