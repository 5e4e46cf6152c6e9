#include "analyzer/ui/RtaController.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFile>
#include <QFileInfo>

#include "analyzer/audio/AnalyzerCapture.h"
#include "analyzer/audio/AudioEndpoints.h"
#include "analyzer/audio/SignalPlayer.h"
#include "analyzer/ui/RtaLevelMeter.h"
#include "analyzer/ui/RtaPanel.h"
#include "eq/graph/EqGraphPlot.h"
#include "forms/kit/Buttons.h"
#include "measurement/MeasurementText.h"

namespace dsp {

RtaController::RtaController(QWidget* window, EqGraphPlot* plot, QAbstractButton* button,
                             Hooks hooks)
    : window_(window), plot_(plot), button_(button), hooks_(std::move(hooks)) {
    worker_.setObjectName("RtaWorker");
    context_ = new QObject;
    capture_ = new AnalyzerCapture;
    player_ = new SignalPlayer;
    context_->moveToThread(&worker_);
    capture_->moveToThread(&worker_);
    player_->moveToThread(&worker_);
    worker_.start();
    connect(capture_, &AnalyzerCapture::FrameReady, this, &RtaController::OnFrame);
    connect(capture_, &AnalyzerCapture::Failed, this, [this](const QString& error) {
        Message("音频输入出错，实时分析已停止", "The audio input failed; the analyzer stopped",
                error);
        SetOn(false);
    });

    // A tool window from the start: made a window afterwards, it would be set up twice.
    panel_ = new RtaPanel(window, Qt::Tool);
    panel_->hide();
    connect(panel_, &RtaPanel::SettingsChanged, this, &RtaController::ApplySettings);
    connect(panel_, &RtaPanel::ScaleChanged, this, [this] {
        overlay_.SetScale(panel_->Scale());
        Repaint();
    });
    connect(panel_, &RtaPanel::ResetClicked, this,
            [this] { OnWorker([c = capture_] { c->ResetAverage(); }); });
    connect(panel_, &RtaPanel::InputChanged, this, [this] {
        RememberAudioInput(panel_->InputName());
        RestartInput();
    });
    connect(panel_, &RtaPanel::OutputChanged, this,
            [this] { RememberAudioOutput(panel_->OutputName()); });
    connect(panel_, &RtaPanel::CalibrationClicked, this, [this] {
        const QString path = hooks_.OpenFile
                                 ? hooks_.OpenFile(panel_->Tr("校准文件", "Calibration file"),
                                                   "*.txt *.cal *.frd *.*")
                                 : QString();
        if (!path.isEmpty())
            LoadCalibration(path);
    });
    connect(panel_, &RtaPanel::CalibrationCleared, this, [this] {
        calibration_ = {};
        OnWorker([c = capture_, cal = calibration_] { c->SetCalibration(cal); });
        panel_->SetCalibrationText({});
    });
    connect(panel_, &RtaPanel::CaptureClicked, this, &RtaController::CaptureTrace);
    connect(panel_, &RtaPanel::RemoveClicked, this, [this] {
        const int i = panel_->SelectedTrace();
        if (i >= 0 && i < int(traces_.size())) {
            traces_.erase(traces_.begin() + i);
            panel_->SetTraces(traces_);
            overlay_.SetTraces(traces_);
            Repaint();
        }
    });
    connect(panel_, &RtaPanel::SaveClicked, this, [this] {
        const int i = panel_->SelectedTrace();
        if (i < 0 || i >= int(traces_.size()) || !hooks_.SaveFile)
            return;
        const QString path = hooks_.SaveFile(panel_->Tr("保存曲线", "Save trace"), "*.txt");
        if (!path.isEmpty())
            SaveTrace(i, path);
    });
    connect(panel_, &RtaPanel::LoadClicked, this, [this] {
        const QString path = hooks_.OpenFile ? hooks_.OpenFile(panel_->Tr("载入曲线", "Load trace"),
                                                               "*.txt *.frd *.*")
                                             : QString();
        if (!path.isEmpty())
            LoadTrace(path);
    });
    connect(panel_, &RtaPanel::PlayClicked, this, &RtaController::StartGenerator);
    connect(panel_, &RtaPanel::StopClicked, this, &RtaController::StopGenerator);

    overlay_.SetScale(panel_->Scale());
    if (button_)
        connect(button_, &QAbstractButton::clicked, this, [this] { SetOn(!on_); });
    window_->installEventFilter(this);
}

RtaController::~RtaController() {
    OnWorker([c = capture_, p = player_] {
        p->Stop();
        c->Stop();
        delete p;
        delete c;
    });
    worker_.quit();
    worker_.wait();
    delete context_;
    if (plot_) {
        plot_->SetUnderlay({});
        plot_->update();
    }
}

void RtaController::OnWorker(const std::function<void()>& f) {
    QMetaObject::invokeMethod(context_, f, Qt::BlockingQueuedConnection);
}

bool RtaController::eventFilter(QObject* watched, QEvent* event) {
    // The generator never outlives the window.
    if (watched == window_ && event->type() == QEvent::Close)
        StopGenerator();
    return QObject::eventFilter(watched, event);
}

void RtaController::SyncLanguage() {
    const bool chinese = hooks_.Chinese ? hooks_.Chinese() : true;
    if (chinese != panel_->Chinese())
        panel_->SetLanguage(chinese);
}

void RtaController::Message(const char* zh, const char* en, const QString& detail) {
    if (!hooks_.ShowMessage)
        return;
    const QString suffix = detail.isEmpty() ? QString() : "\n" + detail;
    hooks_.ShowMessage(QString::fromUtf8(zh) + suffix, QString::fromUtf8(en) + suffix);
}

bool RtaController::SetOn(bool on) {
    SyncLanguage();
    if (on == on_) {
        ShowButtonState();
        return true;
    }
    if (on) {
        panel_->SetInputs(AudioInputNames(), RememberedAudioInput());
        panel_->SetOutputs(AudioOutputNames(), RememberedAudioOutput());
        bool started = false;
        QString error;
        const QString input = panel_->InputName();
        const AnalyzerSettings settings = panel_->Settings();
        OnWorker([&] {
            started = capture_->Start(input, settings);
            error = capture_->Error();
        });
        if (!started) {
            Message("没检测到可用的音频输入设备", "No usable audio input device was found", error);
            on_ = false;
            ShowButtonState();
            return false;
        }
        on_ = true;
        overlay_.SetFrame({});
        if (plot_)
            plot_->SetUnderlay([this](QPainter& p) {
                if (plot_)
                    overlay_.Paint(p, plot_->width(), plot_->height());
            });
        panel_->show();
        panel_->raise();
    } else {
        on_ = false;
        OnWorker([c = capture_] { c->Stop(); });
        if (plot_)
            plot_->SetUnderlay({});
        panel_->hide();
    }
    ShowButtonState();
    Repaint();
    return true;
}

void RtaController::ShowButtonState() {
    if (auto* b = qobject_cast<BmpButton*>(button_))
        b->setState(on_);
}

bool RtaController::Playing() const {
    return playing_;
}

void RtaController::RestartInput() {
    if (!on_)
        return;
    SetOn(false);
    SetOn(true);
}

void RtaController::ApplySettings() {
    const AnalyzerSettings s = panel_->Settings();
    OnWorker([c = capture_, s] { c->ApplySettings(s); });
    overlay_.SetFrame({});
    Repaint();
    // Pink noise repeats every FFT length so that it reads flat: a new length restarts it.
    if (playing_ && playingPinkPeriod_ != 0 && playingPinkPeriod_ != s.fftLength)
        StartGenerator();
}

void RtaController::OnFrame(const AnalyzerFrame& frame, const LevelReading& level) {
    if (!on_)
        return;
    SyncLanguage();
    overlay_.SetFrame(frame);
    panel_->LevelMeter()->SetReading(level);
    Repaint();
}

void RtaController::Repaint() {
    if (plot_)
        plot_->update();
}

void RtaController::CaptureTrace() {
    if (overlay_.Frame().hz.empty())
        return;
    if (int(traces_.size()) >= RtaMaxTraces) {
        Message("最多保留 5 条曲线，请先删除一条", "At most 5 traces are kept; remove one first");
        return;
    }
    const AnalyzerFrame& f = overlay_.Frame();
    traces_.push_back({panel_->NextTraceName().toStdString(), f.hz, f.db, NextTraceColor(traces_)});
    panel_->SetTraces(traces_);
    overlay_.SetTraces(traces_);
    Repaint();
}

bool RtaController::SaveTrace(int index, const QString& path) {
    if (index < 0 || index >= int(traces_.size()))
        return false;
    const RtaTrace& t = traces_[size_t(index)];
    std::vector<MeasurementPoint> points;
    for (size_t i = 0; i < t.hz.size(); ++i)
        points.push_back({t.hz[i], t.db[i], 0, false});
    const AnalyzerSettings s = panel_->Settings();
    const std::string text =
        WriteMeasurementText(points, {" " + t.name,
                                      " dsptuner analyzer, fft " + std::to_string(s.fftLength) +
                                          ", smoothing " + SmoothingName(s.smoothing),
                                      " Freq(Hz) dBFS"});
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(text.data(), qint64(text.size())) != qint64(text.size())) {
        Message("曲线无法保存", "The trace cannot be saved", path);
        return false;
    }
    return true;
}

bool RtaController::LoadTrace(const QString& path) {
    if (int(traces_.size()) >= RtaMaxTraces) {
        Message("最多保留 5 条曲线，请先删除一条", "At most 5 traces are kept; remove one first");
        return false;
    }
    QFile file(path);
    const QByteArray data = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    const MeasurementText m =
        ReadMeasurementText(std::string_view(data.constData(), size_t(data.size())));
    if (m.points.empty()) {
        const QString detail = m.errors.empty() ? path
                                                : QString::fromStdString(DescribeMeasurementError(
                                                      m.errors.front(), panel_->Chinese()));
        Message("测量文件无法读取", "The measurement file cannot be read", detail);
        return false;
    }
    RtaTrace t{QFileInfo(path).completeBaseName().toStdString(), {}, {}, NextTraceColor(traces_)};
    for (const MeasurementPoint& p : m.points) {
        t.hz.push_back(p.freqHz);
        t.db.push_back(p.levelDb);
    }
    traces_.push_back(std::move(t));
    panel_->SetTraces(traces_);
    overlay_.SetTraces(traces_);
    Repaint();
    return true;
}

bool RtaController::LoadCalibration(const QString& path) {
    QFile file(path);
    const QByteArray data = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    const CalibrationParse parsed =
        ParseCalibration(std::string_view(data.constData(), size_t(data.size())));
    if (!parsed.error.empty()) {
        Message("校准文件无法读取", "The calibration file cannot be read",
                path + ": " + QString::fromStdString(parsed.error));
        return false;
    }
    calibration_ = parsed.curve;
    OnWorker([c = capture_, cal = calibration_] { c->SetCalibration(cal); });
    QString text = QFileInfo(path).fileName();
    if (calibration_.sensitivityDb)
        text +=
            panel_->Tr("，灵敏度 %1 dB", ", sensitivity %1 dB").arg(*calibration_.sensitivityDb);
    panel_->SetCalibrationText(text);
    return true;
}

bool RtaController::StartGenerator() {
    SyncLanguage();
    if (!panel_->HasOutputs()) // the generator may be started before the analyzer was on
        panel_->SetOutputs(AudioOutputNames(), RememberedAudioOutput());
    bool started = false;
    QString error;
    const QString output = panel_->OutputName();
    const GeneratorSettings g = panel_->Generator();
    OnWorker([&] {
        started = player_->Start(output, g);
        error = player_->Error();
    });
    if (!started) {
        Message("没检测到可用的音频输出设备", "No usable audio output device was found", error);
        return false;
    }
    playing_ = true;
    playingPinkPeriod_ = g.signal == GeneratorSignal::PinkNoise ? g.pinkPeriod : 0;
    panel_->SetPlaying(true);
    return true;
}

void RtaController::StopGenerator() {
    OnWorker([p = player_] { p->Stop(); });
    playing_ = false;
    panel_->SetPlaying(false);
}

} // namespace dsp
