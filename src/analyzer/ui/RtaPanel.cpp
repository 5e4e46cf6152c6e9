#include "analyzer/ui/RtaPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "analyzer/OctaveSmoothing.h"
#include "analyzer/ui/RtaLevelMeter.h"

namespace dsp {

namespace {

// The panel's fixed texts: object name of the control (a label's is its buddy's name with
// "Label"), Chinese, English.
struct PanelText {
    const char* name;
    const char* zh;
    const char* en;
};
constexpr PanelText Texts[] = {
    {"RtaAnalyzerGroup", "实时分析", "Analyzer"},
    {"RtaInputBoxLabel", "输入", "Input"},
    {"RtaFftBoxLabel", "FFT 长度", "FFT length"},
    {"RtaSmoothingBoxLabel", "平滑", "Smoothing"},
    {"RtaAveragingBoxLabel", "平均", "Averaging"},
    {"RtaTimeConstantSpinLabel", "时间常数", "Time constant"},
    {"RtaBlocksSpinLabel", "块数", "Blocks"},
    {"RtaPeakHoldBox", "峰值保持", "Peak hold"},
    {"RtaResetBtn", "复位", "Reset"},
    {"RtaTopSpinLabel", "刻度上限", "Scale top"},
    {"RtaRangeSpinLabel", "刻度范围", "Scale range"},
    {"RtaCalibrationBtn", "校准文件…", "Calibration…"},
    {"RtaCalibrationClearBtn", "清除", "Clear"},
    {"RtaLevelGroup", "输入电平 (RMS / 峰值 dBFS)", "Input level (RMS / peak dBFS)"},
    {"RtaTraceGroup", "曲线", "Traces"},
    {"RtaCaptureBtn", "捕获", "Capture"},
    {"RtaTraceRemoveBtn", "删除", "Remove"},
    {"RtaTraceSaveBtn", "保存…", "Save…"},
    {"RtaTraceLoadBtn", "载入…", "Load…"},
    {"GenGroup", "信号发生器", "Generator"},
    {"GenSignalBoxLabel", "信号", "Signal"},
    {"GenFreqSpinLabel", "频率", "Frequency"},
    {"GenLevelSpinLabel", "电平", "Level"},
    {"GenCapSpinLabel", "电平上限", "Level cap"},
    {"GenOutputBoxLabel", "输出", "Output"},
    {"GenPlayBtn", "播放", "Play"},
    {"GenStopBtn", "停止", "Stop"},
};

struct Choice {
    const char* zh;
    const char* en;
};
constexpr Choice AveragingChoices[] = {
    {"无", "None"}, {"指数", "Exponential"}, {"N 块", "N blocks"}, {"无限 (至复位)", "Infinite"}};
constexpr Choice SignalChoices[] = {{"粉红噪声", "Pink noise"},
                                    {"白噪声", "White noise"},
                                    {"正弦波", "Sine"},
                                    {"对数扫频", "Log sweep"}};

template <class W> W* Named(W* w, const char* name) {
    w->setObjectName(name);
    return w;
}

void AddRow(QFormLayout* form, const char* name, QWidget* field) {
    auto* label = new QLabel;
    label->setObjectName(QString(name) + "Label");
    label->setBuddy(field);
    form->addRow(label, field);
}

} // namespace

RtaPanel::RtaPanel(QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags) {
    setObjectName("RtaPanel");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(6, 6, 6, 6);
    column->addWidget(BuildAnalyzerGroup());
    auto* levelGroup = Named(new QGroupBox, "RtaLevelGroup");
    auto* levelLayout = new QVBoxLayout(levelGroup);
    meter_ = new RtaLevelMeter;
    levelLayout->addWidget(meter_);
    column->addWidget(levelGroup);
    column->addWidget(BuildTraceGroup());
    column->addWidget(BuildGeneratorGroup());
    column->addStretch(1);
    SetLanguage(true);
    UpdateEnabled();
    SetPlaying(false);
}

QWidget* RtaPanel::BuildAnalyzerGroup() {
    auto* group = Named(new QGroupBox, "RtaAnalyzerGroup");
    auto* form = new QFormLayout(group);
    input_ = Named(new QComboBox, "RtaInputBox");
    AddRow(form, "RtaInputBox", input_);
    fft_ = Named(new QComboBox, "RtaFftBox");
    for (int n : AnalyzerFftLengths) {
        fft_->addItem(QString("%1k").arg(n / 1024), n);
    }
    fft_->setCurrentIndex(fft_->findData(AnalyzerDefaultFftLength));
    AddRow(form, "RtaFftBox", fft_);
    smoothing_ = Named(new QComboBox, "RtaSmoothingBox");
    for (int d : SmoothingDenominators) {
        smoothing_->addItem(QString::fromStdString(SmoothingName(d)), d);
    }
    smoothing_->setCurrentIndex(smoothing_->findData(6));
    AddRow(form, "RtaSmoothingBox", smoothing_);
    averaging_ = Named(new QComboBox, "RtaAveragingBox");
    for (std::size_t i = 0; i < std::size(AveragingChoices); ++i) {
        averaging_->addItem({});
    }
    averaging_->setCurrentIndex(int(AveragingMode::Exponential));
    AddRow(form, "RtaAveragingBox", averaging_);
    timeConstant_ = Named(new QDoubleSpinBox, "RtaTimeConstantSpin");
    timeConstant_->setRange(0.1, 30);
    timeConstant_->setSingleStep(0.5);
    timeConstant_->setValue(1.0);
    timeConstant_->setSuffix(" s");
    AddRow(form, "RtaTimeConstantSpin", timeConstant_);
    blocks_ = Named(new QSpinBox, "RtaBlocksSpin");
    blocks_->setRange(2, 256);
    blocks_->setValue(16);
    AddRow(form, "RtaBlocksSpin", blocks_);
    peakHold_ = Named(new QCheckBox, "RtaPeakHoldBox");
    auto* reset = Named(new QPushButton, "RtaResetBtn");
    auto* holdRow = new QHBoxLayout;
    holdRow->addWidget(peakHold_);
    holdRow->addWidget(reset);
    form->addRow(holdRow);
    top_ = Named(new QSpinBox, "RtaTopSpin");
    top_->setRange(-100, 20);
    top_->setValue(0);
    top_->setSuffix(" dBFS");
    AddRow(form, "RtaTopSpin", top_);
    range_ = Named(new QSpinBox, "RtaRangeSpin");
    range_->setRange(20, 160);
    range_->setSingleStep(10);
    range_->setValue(80);
    range_->setSuffix(" dB");
    AddRow(form, "RtaRangeSpin", range_);
    auto* calRow = new QHBoxLayout;
    auto* calibrate = Named(new QPushButton, "RtaCalibrationBtn");
    auto* clear = Named(new QPushButton, "RtaCalibrationClearBtn");
    calRow->addWidget(calibrate);
    calRow->addWidget(clear);
    form->addRow(calRow);
    calibration_ = Named(new QLabel, "RtaCalibrationLabel");
    calibration_->setWordWrap(true);
    form->addRow(calibration_);

    for (QComboBox* box : {fft_, smoothing_, averaging_}) {
        connect(box, &QComboBox::currentIndexChanged, this, [this] {
            UpdateEnabled();
            emit SettingsChanged();
        });
    }
    connect(timeConstant_, &QDoubleSpinBox::valueChanged, this, &RtaPanel::SettingsChanged);
    connect(blocks_, &QSpinBox::valueChanged, this, &RtaPanel::SettingsChanged);
    connect(peakHold_, &QCheckBox::toggled, this, &RtaPanel::SettingsChanged);
    connect(reset, &QPushButton::clicked, this, &RtaPanel::ResetClicked);
    connect(top_, &QSpinBox::valueChanged, this, &RtaPanel::ScaleChanged);
    connect(range_, &QSpinBox::valueChanged, this, &RtaPanel::ScaleChanged);
    connect(input_, &QComboBox::activated, this, &RtaPanel::InputChanged);
    connect(calibrate, &QPushButton::clicked, this, &RtaPanel::CalibrationClicked);
    connect(clear, &QPushButton::clicked, this, &RtaPanel::CalibrationCleared);
    return group;
}

QWidget* RtaPanel::BuildTraceGroup() {
    auto* group = Named(new QGroupBox, "RtaTraceGroup");
    auto* layout = new QVBoxLayout(group);
    auto* captureRow = new QHBoxLayout;
    traceName_ = Named(new QLineEdit, "RtaTraceNameEdit");
    auto* capture = Named(new QPushButton, "RtaCaptureBtn");
    captureRow->addWidget(traceName_, 1);
    captureRow->addWidget(capture);
    layout->addLayout(captureRow);
    traces_ = Named(new QListWidget, "RtaTraceList");
    traces_->setMaximumHeight(84);
    layout->addWidget(traces_);
    auto* buttons = new QHBoxLayout;
    auto* remove = Named(new QPushButton, "RtaTraceRemoveBtn");
    auto* save = Named(new QPushButton, "RtaTraceSaveBtn");
    auto* load = Named(new QPushButton, "RtaTraceLoadBtn");
    for (QPushButton* b : {remove, save, load}) {
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    connect(capture, &QPushButton::clicked, this, &RtaPanel::CaptureClicked);
    connect(remove, &QPushButton::clicked, this, &RtaPanel::RemoveClicked);
    connect(save, &QPushButton::clicked, this, &RtaPanel::SaveClicked);
    connect(load, &QPushButton::clicked, this, &RtaPanel::LoadClicked);
    return group;
}

QWidget* RtaPanel::BuildGeneratorGroup() {
    auto* group = Named(new QGroupBox, "GenGroup");
    auto* form = new QFormLayout(group);
    signal_ = Named(new QComboBox, "GenSignalBox");
    for (std::size_t i = 0; i < std::size(SignalChoices); ++i) {
        signal_->addItem({});
    }
    AddRow(form, "GenSignalBox", signal_);
    freq_ = Named(new QSpinBox, "GenFreqSpin");
    freq_->setRange(10, 23000);
    freq_->setValue(1000);
    freq_->setSuffix(" Hz");
    AddRow(form, "GenFreqSpin", freq_);
    cap_ = Named(new QDoubleSpinBox, "GenCapSpin");
    cap_->setRange(-60, 0);
    cap_->setDecimals(1);
    cap_->setValue(GeneratorDefaultCapDb);
    cap_->setSuffix(" dBFS");
    level_ = Named(new QDoubleSpinBox, "GenLevelSpin");
    level_->setDecimals(1);
    level_->setRange(-90, GeneratorDefaultCapDb);
    level_->setValue(GeneratorDefaultLevelDb);
    level_->setSuffix(" dBFS");
    AddRow(form, "GenLevelSpin", level_);
    AddRow(form, "GenCapSpin", cap_);
    output_ = Named(new QComboBox, "GenOutputBox");
    AddRow(form, "GenOutputBox", output_);
    auto* row = new QHBoxLayout;
    play_ = Named(new QPushButton, "GenPlayBtn");
    stop_ = Named(new QPushButton, "GenStopBtn");
    row->addWidget(play_);
    row->addWidget(stop_);
    form->addRow(row);
    // The level can go no higher than the cap; raising the cap allows more.
    connect(cap_, &QDoubleSpinBox::valueChanged, this,
            [this](double cap) { level_->setMaximum(cap); });
    connect(signal_, &QComboBox::currentIndexChanged, this, &RtaPanel::UpdateEnabled);
    connect(play_, &QPushButton::clicked, this, &RtaPanel::PlayClicked);
    connect(stop_, &QPushButton::clicked, this, &RtaPanel::StopClicked);
    connect(output_, &QComboBox::activated, this, &RtaPanel::OutputChanged);
    return group;
}

AnalyzerSettings RtaPanel::Settings() const {
    AnalyzerSettings s;
    s.fftLength = fft_->currentData().toInt();
    s.smoothing = smoothing_->currentData().toInt();
    s.averaging.mode = static_cast<AveragingMode>(averaging_->currentIndex());
    s.averaging.timeConstantSeconds = timeConstant_->value();
    s.averaging.blocks = blocks_->value();
    s.peakHold = peakHold_->isChecked();
    return s;
}

RtaScale RtaPanel::Scale() const {
    return {double(top_->value()), double(range_->value())};
}

GeneratorSettings RtaPanel::Generator() const {
    GeneratorSettings g;
    g.signal = static_cast<GeneratorSignal>(signal_->currentIndex());
    g.frequencyHz = freq_->value();
    g.levelDb = level_->value();
    g.capDb = cap_->value();
    g.pinkPeriod = fft_->currentData().toInt(); // reads flat with the analyzer's FFT
    return g;
}

QString RtaPanel::InputName() const {
    return input_->currentData().toString();
}

QString RtaPanel::OutputName() const {
    return output_->currentData().toString();
}

namespace {

void FillDevices(QComboBox* box, const QStringList& names, const QString& chosen,
                 const QString& defaultText) {
    box->clear();
    box->addItem(defaultText, QString());
    for (const QString& n : names) {
        box->addItem(n, n);
    }
    const int at = box->findData(chosen);
    box->setCurrentIndex(at < 0 ? 0 : at);
}

} // namespace

void RtaPanel::SetInputs(const QStringList& names, const QString& chosen) {
    FillDevices(input_, names, chosen, Tr("默认输入", "Default input"));
}

void RtaPanel::SetOutputs(const QStringList& names, const QString& chosen) {
    FillDevices(output_, names, chosen, Tr("默认输出", "Default output"));
}

bool RtaPanel::HasOutputs() const {
    return output_->count() > 0;
}

QString RtaPanel::NextTraceName() const {
    const QString typed = traceName_->text().trimmed();
    return typed.isEmpty() ? Tr("曲线 %1", "Trace %1").arg(traceCount_ + 1) : typed;
}

void RtaPanel::SetTraces(const std::vector<RtaTrace>& traces) {
    const int selected = traces_->currentRow();
    traces_->clear();
    for (const RtaTrace& t : traces) {
        auto* item = new QListWidgetItem(QString::fromStdString(t.name));
        item->setForeground(QColor::fromRgba(t.color));
        traces_->addItem(item);
    }
    if (int(traces.size()) > traceCount_) {
        traceName_->clear();
    }
    traceCount_ = std::max(traceCount_, int(traces.size()));
    traces_->setCurrentRow(
        std::min(selected < 0 ? int(traces.size()) - 1 : selected, int(traces.size()) - 1));
}

int RtaPanel::SelectedTrace() const {
    return traces_->currentRow();
}

void RtaPanel::SetCalibrationText(const QString& text) {
    calibrationText_ = text;
    calibration_->setText(text.isEmpty() ? Tr("无校准", "No calibration") : text);
}

void RtaPanel::SetPlaying(bool playing) {
    play_->setEnabled(!playing);
    stop_->setEnabled(playing);
}

void RtaPanel::SetLanguage(bool chinese) {
    chinese_ = chinese;
    for (const PanelText& t : Texts) {
        QWidget* w = findChild<QWidget*>(t.name);
        const QString text = Tr(t.zh, t.en);
        if (auto* label = qobject_cast<QLabel*>(w)) {
            label->setText(text);
        } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
            group->setTitle(text);
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            button->setText(text);
        }
    }
    FillChoiceTexts();
    traceName_->setPlaceholderText(Tr("曲线 %1", "Trace %1").arg(traceCount_ + 1));
    input_->setItemText(0, Tr("默认输入", "Default input"));
    output_->setItemText(0, Tr("默认输出", "Default output"));
    SetCalibrationText(calibrationText_);
    setWindowTitle(Tr("实时分析", "Analyzer (RTA)"));
}

void RtaPanel::FillChoiceTexts() {
    for (int i = 0; i < averaging_->count(); ++i) {
        averaging_->setItemText(i, Tr(AveragingChoices[i].zh, AveragingChoices[i].en));
    }
    for (int i = 0; i < signal_->count(); ++i) {
        signal_->setItemText(i, Tr(SignalChoices[i].zh, SignalChoices[i].en));
    }
    smoothing_->setItemText(0, Tr("无平滑", "raw"));
}

void RtaPanel::UpdateEnabled() {
    const auto mode = static_cast<AveragingMode>(averaging_->currentIndex());
    timeConstant_->setEnabled(mode == AveragingMode::Exponential);
    blocks_->setEnabled(mode == AveragingMode::Blocks);
    freq_->setEnabled(signal_->currentIndex() == int(GeneratorSignal::Sine));
}

} // namespace dsp
