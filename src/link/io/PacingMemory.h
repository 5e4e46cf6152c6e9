#pragma once

#include <QString>
#include <memory>

#include "params/Variant.h"

class QSettings;

namespace dsp {

// Devices that need the specified (classic) pacing, remembered in the user's settings: a
// device whose answer-paced load met a time-out or a bad answer starts its next link with the
// specified pacing. A device is named by its link: "tcp:ADDR:PORT", "serial:PORT", "usb".
class PacingMemory {
public:
    // settings: where to remember; null remembers nothing (tests, dspctl without settings).
    explicit PacingMemory(QSettings* settings = nullptr) : settings_(settings) {}

    bool NeedsClassic(const QString& device) const;
    void RememberClassic(const QString& device);

private:
    static QString Key(const QString& device);
    QSettings* settings_;
};

// The user settings of the tuning program of a variant (organisation "dsptuner", application
// "dsptuner" or "dsptuner8"), where the window keeps its pacing memory; dspctl uses the same,
// so a device that needed the specified pacing in one needs it in the other.
std::unique_ptr<QSettings> TunerSettings(Variant variant);

} // namespace dsp
