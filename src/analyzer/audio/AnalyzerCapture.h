#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <memory>
#include <optional>
#include <vector>

#include "analyzer/AnalyzerEngine.h"
#include "analyzer/Levels.h"
#include "analyzer/SampleDecode.h"

class QAudioSource;
class QIODevice;

namespace dsp {

// Records an audio input into an analyzer and hands out a picture of it at a steady rate.
// Lives on whatever thread owns it (the window moves it to a worker thread; dspmeasure keeps
// it on its main thread): the audio, the transforms and the timer all run there.
class AnalyzerCapture : public QObject {
    Q_OBJECT
public:
    explicit AnalyzerCapture(QObject* parent = nullptr);
    ~AnalyzerCapture() override;

    // Opens the named input (empty: the default) and starts. On failure returns false and
    // Error() says why in English (the window shows its own text).
    bool Start(const QString& inputName, const AnalyzerSettings& settings);
    void Stop();
    bool Running() const { return source_ != nullptr; }
    QString Error() const { return error_; }
    QString InputName() const { return inputName_; }

    // New settings take effect at once and restart the average.
    void ApplySettings(const AnalyzerSettings& settings);
    void SetCalibration(const CalibrationCurve& curve);
    void ResetAverage();
    // Milliseconds between pictures (100 = 10 a second).
    void SetUpdateInterval(int ms) { timer_.setInterval(ms); }

    // The picture now (for callers that poll instead of waiting for FrameReady).
    AnalyzerFrame CurrentFrame() { return Engine().Frame(); }

    // Feeds samples as if recorded (the benchmark and tests drive the analyzer with it).
    void Feed(std::span<const float> samples);

signals:
    void FrameReady(const dsp::AnalyzerFrame& frame, const dsp::LevelReading& level);
    // The input stopped with an error after a good start.
    void Failed(const QString& error);

private:
    void ReadInput();
    void Publish();
    void StopSource();
    // The engine, made with the settings in force when first needed: its transform tables
    // are not worth building for a window whose analyzer is never opened.
    AnalyzerEngine& Engine();

    AnalyzerSettings settings_;
    std::optional<AnalyzerEngine> engine_;
    CalibrationCurve calibration_;
    LevelMeter meter_;
    SampleDecoder decoder_;
    std::vector<float> samples_;
    std::unique_ptr<QAudioSource> source_;
    QPointer<QIODevice> io_;
    QTimer timer_;
    QString error_;
    QString inputName_;
};

} // namespace dsp

Q_DECLARE_METATYPE(dsp::AnalyzerFrame)
Q_DECLARE_METATYPE(dsp::LevelReading)
