// An import applied in the whole program while online with the simulator on a pseudo-terminal
// and the link's real timers: every band value goes through the write path to the device, and
// nothing else is written.
#include <QLoggingCategory>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "app/LinkView.h"
#include "app/MainWindow.h"
#include "app/TunerApp.h"
#include "filters/FilterImport.h"
#include "filters/ui/EqFilterMenu.h"
#include "filters/ui/FilterImportDialog.h"
#include "link/Frames.h"
#include "link/io/LinkDriver.h"
#include "params/ParamStore.h"
#include "sim/device/DeviceModel.h"
#include "sim/io/SimPty.h"
#include "tests/support/ClosedPort.h"

using namespace dsp;

class EqFilterOnlineTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QLoggingCategory::setFilterRules("dsptuner.link.debug=false");
        qputenv("PULSE_SERVER", "unix:/nonexistent/dsp-no-audio/native");
    }

    void applyWritesTheBandsToTheDevice() {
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
        QSignalSpy online(&program.Driver(), &LinkDriver::WentOnline);
        program.Start();
        QVERIFY(online.wait(15000));
        QTest::qWait(300); // variant A's handshake write goes out after the load

        TForm1& form1 = program.Main();
        auto* menu = form1.findChild<EqFilterMenu*>("EqFilterMenu");
        QVERIFY(menu);
        model.ClearReceived();
        FilterImportDialog* d =
            menu->PreviewImport(QString(FILTERS_DATA_DIR) + "/parametric_eq.txt");
        QVERIFY(d);
        d->ApplyButton()->click();

        QFile f(QString(FILTERS_DATA_DIR) + "/parametric_eq.txt");
        QVERIFY(f.open(QIODevice::ReadOnly));
        const ImportPlan plan =
            PlanImport(ReadFilterText(f.readAll().toStdString()), *EqChannelOfSection(SecMusic));
        for (const ParamWrite& w : plan.Writes())
            QTRY_COMPARE_WITH_TIMEOUT(model.Table()[w.address], w.value, 5000);
        for (const sim::DeviceFrame& fr : model.Received())
            if (fr.mode == WRWrite)
                QVERIFY2(fr.section == SecMusic && fr.slot >= 13 && fr.slot < 63,
                         qPrintable(QString("%1:%2").arg(fr.section).arg(fr.slot)));
        QVERIFY(program.Driver().Online());
        QVERIFY(messages.isEmpty());
    }
};

QTEST_MAIN(EqFilterOnlineTest)
#include "EqFilterOnline_test.moc"
