#pragma once

#include <QAudioDevice>
#include <QAudioFormat>
#include <QString>
#include <QStringList>

#include <optional>

#include "analyzer/SampleDecode.h"

namespace dsp {

// The analyzer's and generator's sample rate.
inline constexpr int AnalyzerSampleRate = 48000;

// Names (descriptions) of the system's audio inputs or outputs; the default one first.
QStringList AudioInputNames();
QStringList AudioOutputNames();

// The input or output of that name (exact, else the first whose name contains it, ignoring
// case); the default one for an empty name; a null device when there is none.
QAudioDevice FindAudioInput(const QString& name);
QAudioDevice FindAudioOutput(const QString& name);

// The input and output chosen in the window, kept in the user's settings ("" = default).
QString RememberedAudioInput();
QString RememberedAudioOutput();
void RememberAudioInput(const QString& name);
void RememberAudioOutput(const QString& name);

// The format to open a device with at 48 kHz: float, else 32-bit (24-bit devices deliver it),
// else 16-bit; mono when the device takes it, else its own channel count. Never 8-bit: none
// when the device takes none of these.
struct AudioStreamFormat {
    QAudioFormat qt;
    SampleEncoding encoding = SampleEncoding::Float;
    int channels = 1;
};
std::optional<AudioStreamFormat> ChooseAudioFormat(const QAudioDevice& device);

} // namespace dsp
