// The processors list through the settings file: what is saved comes back in its order, a
// hand-edited file gives no entry that fails the checks, and the user's own file is the one
// the windows share. Every file lives in a temporary folder.
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "devices/store/DeviceStore.h"

using namespace dsp;

class DeviceStoreTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        // The "user's" settings file lies in the temporary folder too.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir_.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir_.path());
    }

    void roundTrip() {
        DeviceList list;
        SavedDevice a{"venue1", SavedDevice::Kind::Tcp, "192.168.1.20", 8899, {}};
        SavedDevice b{"二楼", SavedDevice::Kind::Serial, {}, 8899, "/dev/ttyUSB0"};
        SavedDevice c{"venue3", SavedDevice::Kind::Tcp, "karaoke.local", 65535, {}};
        QCOMPARE(list.Add(a), DeviceError::None);
        QCOMPARE(list.Add(b), DeviceError::None);
        QCOMPARE(list.Add(c), DeviceError::None);

        const QString path = dir_.filePath("roundtrip.ini");
        {
            QSettings s(path, QSettings::IniFormat);
            QVERIFY(SaveDevices(s, list));
        }
        QSettings s(path, QSettings::IniFormat);
        const DeviceList back = LoadDevices(s);
        QVERIFY(back.Items() == list.Items());

        // Saving a shorter list leaves none of the longer one's entries behind.
        QVERIFY(list.Remove("二楼") == DeviceError::None);
        QVERIFY(list.Remove("venue3") == DeviceError::None);
        QVERIFY(SaveDevices(s, list));
        QSettings again(path, QSettings::IniFormat);
        QVERIFY(LoadDevices(again).Items() == list.Items());
    }

    // A file edited by hand: entries failing the checks or repeating a name are left out.
    void badEntriesAreLeftOut() {
        const QString path = dir_.filePath("edited.ini");
        {
            QSettings s(path, QSettings::IniFormat);
            s.beginWriteArray("devices");
            const struct {
                const char* name;
                const char* link;
                const char* host;
                const char* port;
                const char* serial;
            } rows[] = {
                {"good", "tcp", "10.0.0.1", "8899", ""},
                {"", "tcp", "10.0.0.2", "8899", ""},         // no name
                {"noport", "tcp", "10.0.0.3", "abc", ""},    // port not a number
                {"bigport", "tcp", "10.0.0.4", "70000", ""}, // port out of range
                {"good", "tcp", "10.0.0.5", "8899", ""},     // repeated name
                {"nohost", "tcp", "", "8899", ""},
                {"com", "serial", "", "", "COM4"},
                {"noserial", "serial", "10.0.0.6", "8899", ""},
            };
            int i = 0;
            for (const auto& r : rows) {
                s.setArrayIndex(i++);
                s.setValue("name", QString::fromUtf8(r.name));
                s.setValue("link", r.link);
                s.setValue("host", r.host);
                s.setValue("port", r.port);
                s.setValue("serial", r.serial);
            }
            s.endArray();
        }
        QSettings s(path, QSettings::IniFormat);
        const DeviceList list = LoadDevices(s);
        QCOMPARE(list.Items().size(), size_t(2));
        QCOMPARE(list.Items()[0].Host, std::string("10.0.0.1"));
        QCOMPARE(list.Items()[1].SerialPath, std::string("COM4"));
    }

    // The user's file: the same one every program opens, and it keeps what else lives there.
    void userFileIsShared() {
        {
            auto s = OpenDeviceSettings();
            s->setValue("link/classicTiming/x", true);
        }
        DeviceList list;
        QVERIFY(list.Add({"venue1", SavedDevice::Kind::Tcp, "127.0.0.1", 9000, {}}) ==
                DeviceError::None);
        QVERIFY(SaveDevices(list));
        QVERIFY(OpenDeviceSettings()->fileName().startsWith(dir_.path()));
        QVERIFY(LoadDevices().Items() == list.Items());
        QSettings windowFile(QStringLiteral("dsptuner"), QStringLiteral("dsptuner"));
        QVERIFY(windowFile.value("link/classicTiming/x").toBool());
        QVERIFY(LoadDevices(windowFile).Items() == list.Items());
    }

private:
    QTemporaryDir dir_;
};

QTEST_GUILESS_MAIN(DeviceStoreTest)
#include "DeviceStore_test.moc"
