#include "link/io/PacingMemory.h"

#include <QSettings>
#include <QUrl>

namespace dsp {

QString PacingMemory::Key(const QString& device) {
    // A device name holds '/' (serial ports) and ':', which settings keys treat specially.
    return QStringLiteral("link/classicTiming/") +
           QString::fromLatin1(QUrl::toPercentEncoding(device));
}

bool PacingMemory::NeedsClassic(const QString& device) const {
    return settings_ && settings_->value(Key(device), false).toBool();
}

void PacingMemory::RememberClassic(const QString& device) {
    if (!settings_)
        return;
    settings_->setValue(Key(device), true);
    settings_->sync();
}

std::unique_ptr<QSettings> TunerSettings(Variant variant) {
    return std::make_unique<QSettings>(QStringLiteral("dsptuner"),
                                       variant == Variant::A ? QStringLiteral("dsptuner")
                                                             : QStringLiteral("dsptuner8"));
}

} // namespace dsp
