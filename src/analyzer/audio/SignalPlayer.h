#pragma once

#include <QIODevice>
#include <QObject>
#include <QPointer>
#include <QString>

#include <atomic>
#include <memory>
#include <vector>

#include "analyzer/SampleDecode.h"
#include "analyzer/SignalGenerator.h"

class QAudioSink;

namespace dsp {

// The audio sink pulls the test signal from this device; Silence() makes every later read
// zeros at once (Stop uses it so that whatever the sink still asks for is silent).
class GeneratorStream : public QIODevice {
    Q_OBJECT
public:
    GeneratorStream(const GeneratorSettings& settings, SampleEncoding encoding, int channels,
                    QObject* parent = nullptr);

    void Silence() { silent_ = true; }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    SignalGenerator generator_;
    SampleEncoding encoding_;
    int channels_;
    std::atomic<bool> silent_{false};
    std::vector<float> samples_;
    std::vector<std::uint8_t> bytes_;
};

// Plays the generator's signal on an audio output until Stop (or destruction). Stop silences
// the output within a few tens of milliseconds: the sink's buffer is kept short (80 ms), and
// Stop turns the stream to zeros before it drops what is buffered.
class SignalPlayer : public QObject {
    Q_OBJECT
public:
    explicit SignalPlayer(QObject* parent = nullptr);
    ~SignalPlayer() override;

    // Starts playing on the named output (empty: the default). On failure returns false and
    // Error() says why in English.
    bool Start(const QString& outputName, const GeneratorSettings& settings);
    void Stop();
    bool Playing() const { return sink_ != nullptr; }
    QString Error() const { return error_; }
    QString OutputName() const { return outputName_; }

private:
    std::unique_ptr<QAudioSink> sink_;
    std::unique_ptr<GeneratorStream> stream_;
    QString error_;
    QString outputName_;
};

} // namespace dsp
