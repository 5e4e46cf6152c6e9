// The automatic EQ applied in the whole program while online with the simulator on a
// pseudo-terminal and the link's real timers: every fitted band value goes through the write
// path to the device, and nothing outside the channel's bands is written.
#include <QLoggingCategory>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "app/LinkView.h"
#include "app/MainWindow.h"
#include "app/TunerApp.h"
#include "autoeq/SyntheticRooms.h"
#include "autoeq/ui/AutoEqDialog.h"
#include "autoeq/ui/AutoEqLauncher.h"
#include "filters/ui/EqFilterMenu.h"
#include "link/Frames.h"
#include "link/io/LinkDriver.h"
#include "measurement/MeasurementText.h"
#include "params/ParamStore.h"
#include "sim/device/DeviceModel.h"
#include "sim/io/SimPty.h"
#include "tests/support/ClosedPort.h"
#include "tests/support/LinkEventLog.h"

using namespace dsp;

class AutoEqOnlineTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QLoggingCategory::setFilterRules("dsptuner.link.debug=false");
        qputenv("PULSE_SERVER", "unix:/nonexistent/dsp-no-audio/native");
    }

    void applySendsTheFittedBandsToTheDevice() {
        QTemporaryDir dir;
        const QString path = dir.filePath("room.txt");
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray::fromStdString(WriteMeasurementText(ModalRoom(7).points, {})));
        }
        sim::DeviceModel model{Variant::A};
        auto pty = std::make_unique<sim::SimPty>(model, sim::FaultConfig{});
        QVERIFY2(pty->Open(), qPrintable(pty->ErrorString()));
        LinkOptions options;
        options.NoHid = true;
        options.SerialPorts << pty->SlavePath();
        options.Port = QString::number(test::ClosedPort());
        TunerProgram program(Variant::A, options);
        QList<LinkMessage> messages;
        program.View().MessageBox = [&messages](QWidget*, const LinkMessage& m) { messages << m; };
        program.Driver().SetSystemSerialPortsListed(false);
        test::LinkEventLog events;
        program.Driver().AddObserver(&events);
        program.Start();
        QTRY_VERIFY_WITH_TIMEOUT(events.online > 0, 15000);
        QTest::qWait(300); // variant A's handshake write goes out after the load

        auto* menu = program.Main().findChild<EqFilterMenu*>("EqFilterMenu");
        QVERIFY(menu);
        model.ClearReceived();
        AutoEqDialog* d = menu->findChild<AutoEqLauncher*>()->Open();
        QVERIFY(d);
        QVERIFY(d->LoadMeasurementFile(path));
        QTRY_VERIFY_WITH_TIMEOUT(!d->Fitting(), 20000);
        const std::vector<ParamWrite> writes = d->Writes();
        QVERIFY(!writes.empty());
        d->ApplyButton()->click();

        for (const ParamWrite& w : writes)
            QTRY_COMPARE_WITH_TIMEOUT(model.Table()[w.address], w.value, 5000);
        for (const sim::DeviceFrame& fr : model.Received())
            if (fr.mode == WRWrite)
                QVERIFY2(fr.section == SecMusic && fr.slot >= 13 && fr.slot < 63,
                         qPrintable(QString("%1:%2").arg(fr.section).arg(fr.slot)));
        QVERIFY(program.Driver().Online());
        QVERIFY(messages.isEmpty());
    }
};

QTEST_MAIN(AutoEqOnlineTest)
#include "AutoEqOnline_test.moc"
