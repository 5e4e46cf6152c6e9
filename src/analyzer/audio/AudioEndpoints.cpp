#include "analyzer/audio/AudioEndpoints.h"

#include <QMediaDevices>
#include <QSettings>

namespace dsp {

namespace {

constexpr const char* InputKey = "input";
constexpr const char* OutputKey = "output";

// One settings file for every program of the tree (dsptuner, dsptuner8, dspmeasure), so the
// devices chosen in one are the defaults of the others.
QSettings AnalyzerSettingsFile() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, "dsptuner", "analyzer");
}

QStringList NamesOf(const QList<QAudioDevice>& devices, const QAudioDevice& preferred) {
    QStringList names;
    if (!preferred.isNull()) {
        names << preferred.description();
    }
    for (const QAudioDevice& d : devices) {
        if (d.id() != preferred.id()) {
            names << d.description();
        }
    }
    return names;
}

QAudioDevice Find(const QList<QAudioDevice>& devices, const QAudioDevice& preferred,
                  const QString& name) {
    if (name.isEmpty()) {
        return preferred;
    }
    for (const QAudioDevice& d : devices) {
        if (d.description() == name) {
            return d;
        }
    }
    for (const QAudioDevice& d : devices) {
        if (d.description().contains(name, Qt::CaseInsensitive)) {
            return d;
        }
    }
    return {};
}

} // namespace

QStringList AudioInputNames() {
    return NamesOf(QMediaDevices::audioInputs(), QMediaDevices::defaultAudioInput());
}

QStringList AudioOutputNames() {
    return NamesOf(QMediaDevices::audioOutputs(), QMediaDevices::defaultAudioOutput());
}

QAudioDevice FindAudioInput(const QString& name) {
    return Find(QMediaDevices::audioInputs(), QMediaDevices::defaultAudioInput(), name);
}

QAudioDevice FindAudioOutput(const QString& name) {
    return Find(QMediaDevices::audioOutputs(), QMediaDevices::defaultAudioOutput(), name);
}

QString RememberedAudioInput() {
    return AnalyzerSettingsFile().value(InputKey).toString();
}

QString RememberedAudioOutput() {
    return AnalyzerSettingsFile().value(OutputKey).toString();
}

void RememberAudioInput(const QString& name) {
    AnalyzerSettingsFile().setValue(InputKey, name);
}

void RememberAudioOutput(const QString& name) {
    AnalyzerSettingsFile().setValue(OutputKey, name);
}

std::optional<AudioStreamFormat> ChooseAudioFormat(const QAudioDevice& device) {
    if (device.isNull()) {
        return std::nullopt;
    }
    const int own = std::max(1, device.preferredFormat().channelCount());
    const std::pair<QAudioFormat::SampleFormat, SampleEncoding> encodings[] = {
        {QAudioFormat::Float, SampleEncoding::Float},
        {QAudioFormat::Int32, SampleEncoding::Int32},
        {QAudioFormat::Int16, SampleEncoding::Int16}};
    for (int channels : {1, own}) {
        for (const auto& [qtFormat, encoding] : encodings) {
            QAudioFormat f;
            f.setSampleRate(AnalyzerSampleRate);
            f.setChannelCount(channels);
            f.setSampleFormat(qtFormat);
            if (device.isFormatSupported(f)) {
                return AudioStreamFormat{f, encoding, channels};
            }
        }
    }
    return std::nullopt;
}

} // namespace dsp
