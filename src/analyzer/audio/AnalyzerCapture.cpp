#include "analyzer/audio/AnalyzerCapture.h"

#include <QAudioSource>
#include <QLoggingCategory>

#include "analyzer/audio/AudioEndpoints.h"

namespace dsp {

Q_LOGGING_CATEGORY(lcAnalyzer, "dsp.analyzer")

AnalyzerCapture::AnalyzerCapture(QObject* parent) : QObject(parent), timer_(this) {
    qRegisterMetaType<dsp::AnalyzerFrame>();
    qRegisterMetaType<dsp::LevelReading>();
    timer_.setInterval(100);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &AnalyzerCapture::Publish);
}

AnalyzerCapture::~AnalyzerCapture() {
    // The audio back end may run a nested event loop while its source closes: the frame
    // timer must not deliver a frame to listeners that are already gone.
    timer_.stop();
    StopSource();
}

bool AnalyzerCapture::Start(const QString& inputName, const AnalyzerSettings& settings) {
    Stop();
    error_.clear();
    const QAudioDevice device = FindAudioInput(inputName);
    if (device.isNull()) {
        error_ = inputName.isEmpty() ? QStringLiteral("no audio input device")
                                     : QStringLiteral("no audio input named \"%1\"").arg(inputName);
        return false;
    }
    const auto format = ChooseAudioFormat(device);
    if (!format) {
        error_ = QStringLiteral("the input \"%1\" takes no 48 kHz 16-bit, 32-bit or float format")
                     .arg(device.description());
        return false;
    }
    AnalyzerSettings s = settings;
    s.sampleRate = AnalyzerSampleRate;
    ApplySettings(s);
    decoder_ = SampleDecoder(format->encoding, format->channels);
    source_ = std::make_unique<QAudioSource>(device, format->qt);
    // 20 ms of buffering: the level meter and the picture follow the sound closely.
    source_->setBufferSize(AnalyzerSampleRate / 50 * decoder_.BytesPerFrame());
    io_ = source_->start();
    if (!io_ || source_->error() != QAudio::NoError) {
        error_ = QStringLiteral("cannot open the input \"%1\"").arg(device.description());
        source_.reset();
        return false;
    }
    connect(io_, &QIODevice::readyRead, this, &AnalyzerCapture::ReadInput);
    connect(source_.get(), &QAudioSource::stateChanged, this, [this](QAudio::State state) {
        if (source_ && state == QAudio::StoppedState && source_->error() != QAudio::NoError) {
            error_ = QStringLiteral("the input stopped with an error");
            StopSource();
            emit Failed(error_);
        }
    });
    inputName_ = device.description();
    qCInfo(lcAnalyzer) << "analyzing" << inputName_ << format->qt;
    timer_.start();
    return true;
}

void AnalyzerCapture::Stop() {
    timer_.stop();
    StopSource();
}

void AnalyzerCapture::StopSource() {
    if (source_) {
        source_->disconnect(this);
        if (io_) {
            io_->disconnect(this);
        }
        source_->stop();
        source_.reset();
    }
    io_ = nullptr;
}

AnalyzerEngine& AnalyzerCapture::Engine() {
    if (!engine_) {
        engine_.emplace(settings_);
        engine_->SetCalibration(calibration_);
    }
    return *engine_;
}

void AnalyzerCapture::ApplySettings(const AnalyzerSettings& settings) {
    settings_ = settings;
    engine_.reset();
}

void AnalyzerCapture::SetCalibration(const CalibrationCurve& curve) {
    calibration_ = curve;
    if (engine_)
        engine_->SetCalibration(curve);
}

void AnalyzerCapture::ResetAverage() {
    if (engine_)
        engine_->Reset();
}

void AnalyzerCapture::Feed(std::span<const float> samples) {
    meter_.Add(samples);
    Engine().Push(samples);
}

void AnalyzerCapture::ReadInput() {
    if (!io_) {
        return;
    }
    const QByteArray data = io_->readAll();
    samples_.clear();
    decoder_.Decode({reinterpret_cast<const std::uint8_t*>(data.constData()),
                     static_cast<std::size_t>(data.size())},
                    samples_);
    Feed(samples_);
}

void AnalyzerCapture::Publish() {
    emit FrameReady(Engine().Frame(), meter_.Take());
}

} // namespace dsp
