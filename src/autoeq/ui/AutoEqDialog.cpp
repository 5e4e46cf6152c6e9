#include "autoeq/ui/AutoEqDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

#include "autoeq/AutoEqStatusText.h"
#include "eq/EqGeometry.h"
#include "filters/FilterText.h"
#include "filters/ui/FilterPreviewPlot.h"
#include "forms/kit/TextLook.h"
#include "measurement/MeasurementText.h"
#include "presets/ui/DialogFolder.h"

namespace dsp {

namespace {

// A measurement text of 1/48-octave rows is a few tens of kilobytes.
constexpr qint64 kMaxMeasurementBytes = 16 << 20;
// Bad rows listed in the message before "…".
constexpr int kShownLineErrors = 3;
// Option changes are gathered this long before the fit is redone.
constexpr int kRefitDelayMs = 150;

QColor MeasurementColor() {
    return QColor(0, 90, 220);
}
QColor TargetColor() {
    return QColor(0, 150, 60);
}
QColor PredictedColor() {
    return FilterPreviewPlot::DeviceColor();
}

const char* TypeName(AutoEqBandType t) {
    return t == AutoEqBandType::Peak ? "PEQ" : t == AutoEqBandType::LowShelf ? "LSEQ" : "HSEQ";
}

DeviceBand ToDeviceBand(const AutoEqBand& b) {
    return DeviceBand{int(b.type), b.freqIndex, b.gainRaw, b.qIndex};
}

// The level the preview puts at 0 dB: the target's mean over the fitted range, so that the
// curves sit on the graph's scale whatever the measurement's absolute level.
double ReferenceDb(const AutoEqResult& r) {
    double sum = 0;
    for (const AutoEqCurvePoint& p : r.curve)
        sum += p.targetDb;
    return r.curve.empty() ? 0 : sum / double(r.curve.size());
}

} // namespace

AutoEqDialog::AutoEqDialog(const EqChannel& channel, const QString& channelName, bool chinese,
                           QPixmap grid, QWidget* parent)
    : QDialog(parent), channel_(channel), chinese_(chinese) {
    setObjectName("AutoEqDialog");
    setWindowTitle(Tr("自动均衡 – %1", "Auto EQ – %1").arg(channelName));
    BuildControls();
    plot_->SetGrid(std::move(grid));
    refitTimer_ = new QTimer(this);
    refitTimer_->setSingleShot(true);
    refitTimer_->setInterval(kRefitDelayMs);
    connect(refitTimer_, &QTimer::timeout, this, &AutoEqDialog::StartFit);
    ShowResult();
}

AutoEqDialog::~AutoEqDialog() {
    if (worker_) {
        // The fit takes about a second at most; its result is no longer wanted.
        disconnect(worker_, nullptr, this, nullptr);
        worker_->wait();
        delete worker_;
    }
}

QString AutoEqDialog::Tr(const char* zh, const char* en) const {
    return QString::fromUtf8(chinese_ ? zh : en);
}

void AutoEqDialog::BuildControls() {
    auto* layout = new QVBoxLayout(this);
    auto* options = new QGridLayout;
    options->setColumnStretch(1, 1);
    options->setColumnStretch(4, 1);
    options->setHorizontalSpacing(8);

    // Measurement and target files, each with its button.
    measurement_ = new QLineEdit(this);
    measurement_->setObjectName("AutoEqMeasurement");
    measurement_->setReadOnly(true);
    measurement_->setPlaceholderText(Tr("选择测量文件", "choose a measurement file"));
    auto* browse = new QPushButton(Tr("浏览…", "Browse…"), this);
    browse->setObjectName("AutoEqBrowse");
    connect(browse, &QPushButton::clicked, this, &AutoEqDialog::ChooseMeasurement);
    options->addWidget(new QLabel(Tr("测量：", "Measurement:"), this), 0, 0);
    options->addWidget(measurement_, 0, 1, 1, 4);
    options->addWidget(browse, 0, 5);

    target_ = new QComboBox(this);
    target_->setObjectName("AutoEqTarget");
    target_->addItems({Tr("平直", "flat"), Tr("倾斜", "tilt"), Tr("目标文件", "target file")});
    tilt_ = new QDoubleSpinBox(this);
    tilt_->setObjectName("AutoEqTilt");
    tilt_->setRange(-6, 6);
    tilt_->setSingleStep(0.5);
    tilt_->setDecimals(1);
    tilt_->setValue(-1);
    tilt_->setSuffix(Tr(" dB/十倍频程", " dB/decade"));
    targetFile_ = new QLineEdit(this);
    targetFile_->setObjectName("AutoEqTargetFile");
    targetFile_->setReadOnly(true);
    targetFile_->setPlaceholderText(
        Tr("选择目标文件（未选时为平直）", "choose a target file (flat until then)"));
    targetBrowse_ = new QPushButton(Tr("浏览…", "Browse…"), this);
    targetBrowse_->setObjectName("AutoEqTargetBrowse");
    connect(targetBrowse_, &QPushButton::clicked, this, &AutoEqDialog::ChooseTarget);
    auto* targetRow = new QHBoxLayout;
    targetRow->addWidget(target_);
    targetRow->addWidget(tilt_);
    targetRow->addWidget(targetFile_, 4);
    targetRow->addStretch(1);
    options->addWidget(new QLabel(Tr("目标：", "Target:"), this), 1, 0);
    options->addLayout(targetRow, 1, 1, 1, 4);
    options->addWidget(targetBrowse_, 1, 5);

    // Range and band limits.
    const auto hzBox = [this](const char* name, int value) {
        auto* box = new QSpinBox(this);
        box->setObjectName(name);
        box->setRange(20, 20000);
        box->setValue(value);
        box->setSuffix(" Hz");
        return box;
    };
    low_ = hzBox("AutoEqLow", 40);
    high_ = hzBox("AutoEqHigh", 16000);
    auto* rangeRow = new QHBoxLayout;
    rangeRow->addWidget(low_);
    rangeRow->addWidget(new QLabel("–", this));
    rangeRow->addWidget(high_);
    rangeRow->addStretch(1);
    options->addWidget(new QLabel(Tr("范围：", "Range:"), this), 2, 0);
    options->addLayout(rangeRow, 2, 1);

    bands_ = new QSpinBox(this);
    bands_->setObjectName("AutoEqBands");
    bands_->setRange(1, channel_.bandCount);
    bands_->setValue(channel_.bandCount);
    bands_->setSuffix(QString(" / %1").arg(channel_.bandCount));
    bands_->setToolTip(Tr("拟合第 1 至 N 个频段；其余频段保持不变",
                          "Bands 1 to N are fitted; the bands above are left as they are"));
    options->addWidget(new QLabel(Tr("频段数：", "Bands:"), this), 2, 3);
    options->addWidget(bands_, 2, 4, Qt::AlignLeft);

    maxBoost_ = new QDoubleSpinBox(this);
    maxBoost_->setObjectName("AutoEqMaxBoost");
    maxBoost_->setRange(0, 12);
    maxBoost_->setSingleStep(0.5);
    maxBoost_->setDecimals(1);
    maxBoost_->setValue(3);
    maxBoost_->setSuffix(" dB");
    options->addWidget(new QLabel(Tr("最大提升：", "Max boost:"), this), 3, 0);
    options->addWidget(maxBoost_, 3, 1, Qt::AlignLeft);
    cutOnly_ = new QCheckBox(Tr("仅衰减", "cut only"), this);
    cutOnly_->setObjectName("AutoEqCutOnly");
    options->addWidget(cutOnly_, 3, 3, 1, 2);
    layout->addLayout(options);

    plot_ = new FilterPreviewPlot(this);
    plot_->setObjectName("AutoEqPlot");
    layout->addWidget(plot_, 3);

    auto* status = new QHBoxLayout;
    legend_ = new QLabel(this);
    legend_->setObjectName("AutoEqLegend");
    legend_->setText(QString("<span style='color:%1'>——— %2</span> &nbsp;&nbsp; "
                             "<span style='color:%3'>- - - %4</span> &nbsp;&nbsp; "
                             "<span style='color:%5'>——— %6</span>")
                         .arg(MeasurementColor().name(), Tr("测量", "measurement"),
                              TargetColor().name(), Tr("目标", "target"), PredictedColor().name(),
                              Tr("预测", "predicted")));
    status->addWidget(legend_);
    status->addStretch(1);
    busy_ = new QProgressBar(this);
    busy_->setObjectName("AutoEqBusy");
    busy_->setRange(0, 0); // no steps: it only shows that the fit is running
    busy_->setMaximumWidth(120);
    busy_->setTextVisible(false);
    status->addWidget(busy_);
    rms_ = new QLabel(this);
    rms_->setObjectName("AutoEqRms");
    status->addWidget(rms_);
    layout->addLayout(status);

    message_ = new QLabel(this);
    message_->setObjectName("AutoEqMessage");
    message_->setWordWrap(true);
    message_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    kit::SetForeground(*message_, QColor(190, 30, 0)); // problems only: hidden while empty
    layout->addWidget(message_);

    table_ = new QTableWidget(this);
    table_->setObjectName("AutoEqTable");
    table_->setColumnCount(5);
    table_->setHorizontalHeaderLabels({Tr("频段", "Band"), Tr("类型", "Type"),
                                       Tr("频率", "Frequency"), Tr("增益", "Gain"),
                                       Tr("Q / 斜率", "Q / slope")});
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    layout->addWidget(table_, 2);

    auto* buttons = new QDialogButtonBox(this);
    apply_ = buttons->addButton(Tr("应用", "Apply"), QDialogButtonBox::AcceptRole);
    apply_->setObjectName("AutoEqApply");
    QPushButton* cancel = buttons->addButton(Tr("取消", "Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName("AutoEqCancel");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    connect(target_, &QComboBox::currentIndexChanged, this, &AutoEqDialog::OptionsChanged);
    // Picking "target file" by hand asks for the file when none has been read yet.
    connect(target_, &QComboBox::activated, this, [this](int index) {
        if (index == TargetFile && targetPoints_.empty())
            ChooseTarget();
    });
    for (QDoubleSpinBox* box : {tilt_, maxBoost_})
        connect(box, &QDoubleSpinBox::valueChanged, this, &AutoEqDialog::OptionsChanged);
    for (QSpinBox* box : {low_, high_, bands_})
        connect(box, &QSpinBox::valueChanged, this, &AutoEqDialog::OptionsChanged);
    connect(cutOnly_, &QCheckBox::toggled, this, &AutoEqDialog::OptionsChanged);
    resize(820, 700);
}

bool AutoEqDialog::Fitting() const {
    return worker_ != nullptr || refitTimer_->isActive();
}

bool AutoEqDialog::ReadPoints(const QString& path, std::vector<MeasurementPoint>& points) {
    const QString name = QFileInfo(path).fileName();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || f.size() > kMaxMeasurementBytes) {
        ShowProblem(Tr("无法读取文件 %1", "Cannot read the file %1").arg(name));
        return false;
    }
    const QByteArray bytes = f.readAll();
    const MeasurementText text =
        ReadMeasurementText(std::string_view(bytes.constData(), size_t(bytes.size())));
    if (!text.errors.empty()) {
        QStringList lines;
        for (size_t i = 0; i < text.errors.size() && i < size_t(kShownLineErrors); ++i)
            lines << name + Tr("：", ": ") +
                         QString::fromStdString(DescribeMeasurementError(text.errors[i], chinese_));
        if (text.errors.size() > size_t(kShownLineErrors))
            lines << Tr("…另有 %1 行无法读取", "… and %1 more lines that cannot be read")
                         .arg(text.errors.size() - size_t(kShownLineErrors));
        ShowProblem(lines.join('\n'));
        return false;
    }
    if (text.points.size() < 2) {
        ShowProblem(name +
                    Tr(" 中的频率/电平行少于两行", " holds fewer than two frequency/level rows"));
        return false;
    }
    points = text.points;
    return true;
}

bool AutoEqDialog::LoadMeasurementFile(const QString& path) {
    std::vector<MeasurementPoint> points;
    if (!ReadPoints(path, points)) {
        // A file that cannot be used leaves nothing behind that Apply could write.
        const QString problem = message_->text();
        SetMeasurement(QFileInfo(path).fileName(), {});
        ShowProblem(problem);
        return false;
    }
    SetMeasurement(QFileInfo(path).fileName(), points);
    return true;
}

void AutoEqDialog::SetMeasurement(const QString& name,
                                  const std::vector<MeasurementPoint>& points) {
    points_ = points;
    measurement_->setText(name);
    result_.reset();
    refitTimer_->stop();
    ShowProblem(QString());
    if (points_.empty())
        ShowResult();
    else
        StartFit();
}

bool AutoEqDialog::LoadTargetFile(const QString& path) {
    std::vector<MeasurementPoint> points;
    if (!ReadPoints(path, points))
        return false;
    targetPoints_ = points;
    targetFile_->setText(QFileInfo(path).fileName());
    if (target_->currentIndex() == TargetFile)
        OptionsChanged();
    else
        target_->setCurrentIndex(TargetFile); // refits through OptionsChanged
    return true;
}

void AutoEqDialog::ChooseMeasurement() {
    const QString path = QFileDialog::getOpenFileName(
        this, Tr("选择测量文件", "Choose a measurement"), DialogStart(),
        Tr("测量文本 (*.txt *.frd *.csv);;所有文件 (*)",
           "Measurement text (*.txt *.frd *.csv);;All files (*)"));
    RememberDialogChoice(path);
    if (!path.isEmpty())
        LoadMeasurementFile(path);
}

void AutoEqDialog::ChooseTarget() {
    const QString path =
        QFileDialog::getOpenFileName(this, Tr("选择目标文件", "Choose a target"), DialogStart(),
                                     Tr("频率/电平文本 (*.txt *.frd *.csv);;所有文件 (*)",
                                        "Frequency/level text (*.txt *.frd *.csv);;All files (*)"));
    RememberDialogChoice(path);
    if (!path.isEmpty())
        LoadTargetFile(path);
}

AutoEqOptions AutoEqDialog::Options() const {
    AutoEqOptions o;
    switch (target_->currentIndex()) {
    case TargetTilt:
        o.target.tiltDbPerDecade = tilt_->value();
        break;
    case TargetFile:
        o.target.curve = targetPoints_;
        break;
    default:
        break;
    }
    o.lowHz = low_->value();
    o.highHz = high_->value();
    o.bandBudget = bands_->value();
    o.maxBoostDb = maxBoost_->value();
    o.cutOnly = cutOnly_->isChecked();
    return o;
}

void AutoEqDialog::OptionsChanged() {
    if (points_.empty()) {
        UpdateButtons();
        return;
    }
    // The preview shown no longer matches the options: nothing is applied until the new fit.
    result_.reset();
    refitTimer_->start();
    UpdateButtons();
}

void AutoEqDialog::StartFit() {
    refitTimer_->stop();
    if (worker_) {
        refitPending_ = true; // the running fit's options are outdated: fit again after it
        return;
    }
    auto result = std::make_shared<AutoEqResult>();
    worker_ = QThread::create(
        [points = points_, options = Options(), result] { *result = FitAutoEq(points, options); });
    connect(worker_, &QThread::finished, this, [this, result] {
        worker_->deleteLater();
        worker_ = nullptr;
        if (refitPending_) {
            refitPending_ = false;
            StartFit();
            return;
        }
        FitDone(*result);
    });
    worker_->start();
    UpdateButtons();
}

void AutoEqDialog::FitDone(const AutoEqResult& result) {
    if (result.status == AutoEqStatus::Ok) {
        result_ = result;
        ShowProblem(QString());
    } else {
        result_.reset();
        ShowProblem(QString::fromStdString(DescribeAutoEqStatus(result.status, chinese_)));
    }
    ShowResult();
    emit fitFinished();
}

void AutoEqDialog::ShowProblem(const QString& text) {
    message_->setText(text);
    message_->setVisible(!text.isEmpty());
}

void AutoEqDialog::ShowResult() {
    std::vector<PreviewLine> lines;
    if (result_) {
        const AutoEqResult& r = *result_;
        const double ref = ReferenceDb(r);
        QPolygonF measured;
        for (const MeasurementPoint& p : points_)
            measured << QPointF(GridPosition(p.freqHz), p.levelDb - ref);
        QPolygonF target;
        QPolygonF predicted;
        for (const AutoEqCurvePoint& p : r.curve) {
            const double pos = GridPosition(p.freqHz);
            target << QPointF(pos, p.targetDb - ref);
            predicted << QPointF(pos, p.predictedDb - ref);
        }
        lines.push_back({measured, QPen(MeasurementColor(), 1.5)});
        lines.push_back({target, QPen(TargetColor(), 2, Qt::DashLine)});
        lines.push_back({predicted, QPen(PredictedColor(), 2)});
        rms_->setText(
            Tr("RMS 误差：拟合前 %1 dB，拟合后 %2 dB", "RMS error: %1 dB before, %2 dB after")
                .arg(r.rmsBeforeDb, 0, 'f', 2)
                .arg(r.rmsAfterDb, 0, 'f', 2));
    } else {
        rms_->setText(points_.empty() ? Tr("请选择测量", "Choose a measurement") : QString());
    }
    plot_->SetLines(std::move(lines));
    FillTable();
    UpdateButtons();
}

void AutoEqDialog::FillTable() {
    table_->setRowCount(0);
    if (!result_)
        return;
    int row = 0;
    for (const AutoEqBand& b : result_->bands) {
        const DeviceBand d = ToDeviceBand(b);
        table_->insertRow(row);
        const QString cells[] = {
            QString::number(row + 1), TypeName(b.type),
            QString("%1 Hz").arg(d.FreqHz(), 0, 'f', d.FreqHz() < 1000 ? 1 : 0),
            QString::fromStdString(GainText(d.gainRaw)) + " dB",
            (d.IsShelf() ? "S " : "Q ") + QString::number(d.QValue(), 'f', 2)};
        for (int c = 0; c < 5; ++c)
            table_->setItem(row, c, new QTableWidgetItem(cells[c]));
        ++row;
    }
}

void AutoEqDialog::UpdateButtons() {
    const bool working = Fitting();
    busy_->setVisible(working);
    if (working)
        rms_->setText(Tr("正在拟合…", "Fitting…"));
    apply_->setEnabled(!working && result_.has_value() && !result_->bands.empty());
    // Only the target's own setting is shown: the tilt, or the file and its button.
    tilt_->setVisible(target_->currentIndex() == TargetTilt);
    targetFile_->setVisible(target_->currentIndex() == TargetFile);
    targetBrowse_->setVisible(target_->currentIndex() == TargetFile);
    maxBoost_->setEnabled(!cutOnly_->isChecked());
}

ChannelEq AutoEqDialog::Bands() const {
    ChannelEq eq;
    if (!result_)
        return eq;
    for (const AutoEqBand& b : result_->bands)
        eq.bands.push_back(ToDeviceBand(b));
    for (int band = int(eq.bands.size()); band < bands_->value(); ++band)
        eq.bands.push_back(ResetBand(channel_, band));
    return eq;
}

std::vector<ParamWrite> AutoEqDialog::Writes() const {
    if (!result_ || result_->bands.empty())
        return {};
    return ChannelEqWrites(channel_, Bands());
}

} // namespace dsp
