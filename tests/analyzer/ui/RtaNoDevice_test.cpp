// The RTA button without any audio device (the server the process is pointed at does not
// exist): a clear message in the window's language, the button stays off, nothing is drawn,
// and the spectrum view beside it behaves as before.

#include <QApplication>
#include <QTest>

#include "analyzer/ui/RtaController.h"
#include "analyzer/ui/RtaLevelMeter.h"
#include "analyzer/ui/RtaPanel.h"
#include "app/MainWindow.h"
#include "eq/graph/EqGraph.h"
#include "forms/kit/Kit.h"
#include "spectrum/SpectrumView.h"

namespace dsp {

class RtaNoDeviceTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { qputenv("PULSE_SERVER", "unix:/nonexistent/dsp-no-audio/native"); }

    void rtaSaysThereIsNoInputAndTheRestIsUnaffected() {
        TForm1 f(Variant::A);
        std::vector<std::pair<std::string, std::string>> messages;
        f.hooks().ShowMessage = [&](std::string_view zh, std::string_view en) {
            messages.emplace_back(zh, en);
        };
        f.show();
        QApplication::processEvents();
        auto* rta = f.findChild<BmpButton*>("RtaBtn");
        QVERIFY(rta);
        rta->click();
        QCOMPARE(messages.size(), std::size_t(1));
        QVERIFY(messages[0].first.starts_with("没检测到可用的音频输入设备"));
        QVERIFY(messages[0].second.starts_with("No usable audio input device was found"));
        QVERIFY(messages[0].second.find("no audio input device") != std::string::npos);
        QVERIFY(!rta->stateOn());
        QVERIFY(!f.Analyzer()->On());
        QVERIFY(!f.findChild<RtaPanel*>("RtaPanel")->isVisible());
        // The generator says the same for the output and plays nothing.
        QVERIFY(!f.Analyzer()->StartGenerator());
        QVERIFY(!f.Analyzer()->Playing());
        QCOMPARE(messages.size(), std::size_t(2));
        QVERIFY(messages[1].second.starts_with("No usable audio output device was found"));
        // The spectrum switch keeps its own behaviour and message.
        f.findChild<BmpButton*>("PinPPBtn")->click();
        QCOMPARE(messages.size(), std::size_t(3));
        QCOMPARE(messages[2].second, std::string("Audio device is not detected"));
        QVERIFY(!f.Spectrum().SpectrumOn());
    }

    // A picture in which the input delivered nothing keeps the level shown for a moment; an
    // input that stays quiet longer reads as silence.
    void levelMeterHoldsThroughALateBuffer() {
        RtaLevelMeter meter;
        meter.SetReading({.rmsDbfs = -20, .peakDbfs = -18, .samples = 4800});
        meter.SetReading({});
        QCOMPARE(meter.Reading().rmsDbfs, -20.0);
        QTest::qWait(350);
        meter.SetReading({});
        QCOMPARE(meter.Reading().rmsDbfs, SilenceDbfs);
    }
};

} // namespace dsp

QTEST_MAIN(dsp::RtaNoDeviceTest)
#include "RtaNoDevice_test.moc"
