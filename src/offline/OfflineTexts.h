#pragma once

#include <QString>

namespace dsp {

// A text of offline editing in Chinese and English.
struct OfflineText {
    const char* Chinese;
    const char* English;
    QString In(bool chinese) const { return QString::fromUtf8(chinese ? Chinese : English); }
};

// The pop-up menu item of the file list and its object name.
constexpr const char* kEditOfflineItemName = "EditOfflineMenuItem";
constexpr OfflineText kEditOfflineItem = {"离线编辑", "Edit offline"};

// "Offline: venue1" and "Offline: venue1 (modified)" in the status at the right of the
// button bar.
QString OfflineStatusText(const QString& name, bool modified, bool chinese);

// Opening a file for editing refused while a device is linked or a link is being made.
constexpr OfflineText kUnlinkFirst = {"请先断开设备，未联机时才能离线编辑。",
                                      "Unlink first: a file is edited offline only while no "
                                      "device is linked."};
// Questions before offline edits not saved are dropped.
QString DropEditsQuestion(const QString& name, bool chinese);
QString CloseWithEditsQuestion(const QString& name, bool chinese);

// The sync dialog.
constexpr OfflineText kSyncTitle = {"设备与离线编辑不同", "Device and offline edits differ"};
QString SyncIntroText(const QString& name, int count, bool chinese);
constexpr OfflineText kSyncSendMine = {"发送我的参数到设备", "Send mine to the device"};
constexpr OfflineText kSyncKeepDevice = {"保留设备的参数", "Keep the device's"};
constexpr OfflineText kSyncColumnSend = {"发送", "Send"};
constexpr OfflineText kSyncColumnChannel = {"通道", "Channel"};
constexpr OfflineText kSyncColumnParameter = {"参数", "Parameter"};
constexpr OfflineText kSyncColumnDevice = {"设备值", "Device"};
constexpr OfflineText kSyncColumnMine = {"本机值", "Mine"};
constexpr OfflineText kSyncRowsHint = {"只发送勾选的行；未勾选的行保留设备的值。",
                                       "Only the ticked rows are sent; the others keep the "
                                       "device's values."};

} // namespace dsp
