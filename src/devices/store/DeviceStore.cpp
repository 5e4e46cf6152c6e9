#include "devices/store/DeviceStore.h"

#include <QSettings>

namespace dsp {

namespace {

const QString kArray = QStringLiteral("devices");

} // namespace

std::unique_ptr<QSettings> OpenDeviceSettings() {
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QStringLiteral("dsptuner"), QStringLiteral("dsptuner"));
}

DeviceList LoadDevices(QSettings& settings) {
    DeviceList list;
    const int n = settings.beginReadArray(kArray);
    for (int i = 0; i < n; ++i) {
        settings.setArrayIndex(i);
        SavedDevice d;
        d.Name = settings.value("name").toString().toStdString();
        const bool serial = settings.value("link").toString() == QLatin1String("serial");
        d.LinkKind = serial ? SavedDevice::Kind::Serial : SavedDevice::Kind::Tcp;
        if (serial) {
            d.SerialPath = settings.value("serial").toString().toStdString();
        } else {
            d.Host = settings.value("host").toString().toStdString();
            bool ok = false;
            d.Port = settings.value("port").toString().toInt(&ok);
            if (!ok)
                d.Port = 0; // refused by the list's check
        }
        list.Add(std::move(d)); // a bad or repeated entry is left out
    }
    settings.endArray();
    return list;
}

bool SaveDevices(QSettings& settings, const DeviceList& list) {
    settings.remove(kArray);
    settings.beginWriteArray(kArray, int(list.Items().size()));
    int i = 0;
    for (const SavedDevice& d : list.Items()) {
        settings.setArrayIndex(i++);
        settings.setValue("name", QString::fromStdString(d.Name));
        if (d.LinkKind == SavedDevice::Kind::Serial) {
            settings.setValue("link", QStringLiteral("serial"));
            settings.setValue("serial", QString::fromStdString(d.SerialPath));
        } else {
            settings.setValue("link", QStringLiteral("tcp"));
            settings.setValue("host", QString::fromStdString(d.Host));
            settings.setValue("port", d.Port);
        }
    }
    settings.endArray();
    settings.sync();
    return settings.status() == QSettings::NoError;
}

DeviceList LoadDevices() {
    return LoadDevices(*OpenDeviceSettings());
}

bool SaveDevices(const DeviceList& list) {
    return SaveDevices(*OpenDeviceSettings(), list);
}

} // namespace dsp
