#include "analyzer/audio/SignalPlayer.h"

#include <QAudioSink>
#include <QLoggingCategory>

#include <algorithm>
#include <cstring>

#include "analyzer/audio/AudioEndpoints.h"

namespace dsp {

Q_LOGGING_CATEGORY(lcGenerator, "dsp.analyzer.generator")

GeneratorStream::GeneratorStream(const GeneratorSettings& settings, SampleEncoding encoding,
                                 int channels, QObject* parent)
    : QIODevice(parent), generator_(settings), encoding_(encoding), channels_(channels) {}

qint64 GeneratorStream::bytesAvailable() const {
    // An endless stream: always a good amount ready.
    return 1 << 16;
}

qint64 GeneratorStream::readData(char* data, qint64 maxSize) {
    const qint64 frameBytes = BytesPerSample(encoding_) * channels_;
    const qint64 frames = maxSize / frameBytes;
    if (frames <= 0) {
        return 0;
    }
    samples_.resize(static_cast<std::size_t>(frames));
    if (silent_) {
        std::ranges::fill(samples_, 0.0f);
    } else {
        generator_.Render(samples_);
    }
    bytes_.clear();
    EncodeSamples(samples_, encoding_, channels_, bytes_);
    std::memcpy(data, bytes_.data(), bytes_.size());
    return static_cast<qint64>(bytes_.size());
}

SignalPlayer::SignalPlayer(QObject* parent) : QObject(parent) {}

SignalPlayer::~SignalPlayer() {
    Stop();
}

bool SignalPlayer::Start(const QString& outputName, const GeneratorSettings& settings) {
    Stop();
    error_.clear();
    const QAudioDevice device = FindAudioOutput(outputName);
    if (device.isNull()) {
        error_ = outputName.isEmpty()
                     ? QStringLiteral("no audio output device")
                     : QStringLiteral("no audio output named \"%1\"").arg(outputName);
        return false;
    }
    const auto format = ChooseAudioFormat(device);
    if (!format) {
        error_ = QStringLiteral("the output \"%1\" takes no 48 kHz 16-bit, 32-bit or float format")
                     .arg(device.description());
        return false;
    }
    GeneratorSettings s = settings;
    s.sampleRate = AnalyzerSampleRate;
    stream_ = std::make_unique<GeneratorStream>(s, format->encoding, format->channels);
    stream_->open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    sink_ = std::make_unique<QAudioSink>(device, format->qt);
    // 80 ms: four of the periods the sink pulls in (a shorter buffer can starve some back
    // ends, which then never ask for more); Stop drops it anyway.
    sink_->setBufferSize(AnalyzerSampleRate * 2 / 25 * BytesPerSample(format->encoding) *
                         format->channels);
    sink_->start(stream_.get());
    if (sink_->error() != QAudio::NoError || sink_->state() == QAudio::StoppedState) {
        error_ = QStringLiteral("cannot open the output \"%1\"").arg(device.description());
        sink_.reset();
        stream_.reset();
        return false;
    }
    outputName_ = device.description();
    qCInfo(lcGenerator) << "playing" << GeneratorSignalName(s.signal).data() << "at"
                        << EffectiveLevelDb(s) << "dBFS on" << outputName_;
    return true;
}

void SignalPlayer::Stop() {
    if (!sink_) {
        return;
    }
    stream_->Silence();
    sink_->reset(); // drops what the sink still holds
    sink_->stop();
    sink_.reset();
    stream_.reset();
}

} // namespace dsp
