#pragma once

#include <QString>
#include <memory>

#include "devices/DeviceList.h"

class QSettings;

namespace dsp {

// The processors list in the user's settings file, the one file the tuning windows and dspctl
// share: organisation "dsptuner", application "dsptuner" (where dsptuner also remembers the
// devices that need the classic pacing). The list is the array "devices/…" with the keys
// name, link ("tcp" or "serial"), host, port and serial.
//
// Loading never adds anything the user did not enter: entries that fail CheckDevice or repeat
// an earlier name (a hand-edited file) are left out.

// The user's settings file.
std::unique_ptr<QSettings> OpenDeviceSettings();

DeviceList LoadDevices(QSettings& settings);
// Writes the whole list over the one stored. False when the file cannot be written (the
// reason is QSettings::status()).
bool SaveDevices(QSettings& settings, const DeviceList& list);

// The same on the user's settings file.
DeviceList LoadDevices();
bool SaveDevices(const DeviceList& list);

} // namespace dsp
