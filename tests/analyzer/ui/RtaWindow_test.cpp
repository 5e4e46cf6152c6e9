// The analyzer in the main window, end to end through a private PulseAudio loop (what the
// generator plays comes back as the input): the RTA button, the panel, the live trace under
// the EQ curve, traces kept, saved and loaded, the generator stopped by Stop and by closing
// the window. With DSP_SHOTS=folder it also saves pictures of the window and the panel in
// English and Chinese. Skipped only when the audio server cannot be started.

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "../../app/GraphFixture.h"
#include "../audio/LoopPulseServer.h"
#include "analyzer/ui/RtaController.h"
#include "analyzer/ui/RtaLevelMeter.h"
#include "analyzer/ui/RtaOverlay.h"
#include "analyzer/ui/RtaPanel.h"
#include "app/MainWindow.h"
#include "app/StatusDialog.h"
#include "app/SystemWiring.h"
#include "eq/graph/EqGraph.h"
#include "forms/kit/Kit.h"
#include "params/PageState.h"

namespace dsp {

namespace {

void Click(QWidget* root, const char* name) {
    auto* b = root->findChild<QAbstractButton*>(name);
    QVERIFY2(b, name);
    b->click();
}

void Shot(QWidget* w, const QString& name) {
    const QString dir = qEnvironmentVariable("DSP_SHOTS");
    if (!dir.isEmpty()) {
        QApplication::processEvents();
        w->grab().save(dir + "/" + name + ".png");
    }
}

// Pixels of the plot close to a colour.
int CountNear(const QImage& img, QColor c, int tolerance) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            const QColor p = img.pixelColor(x, y);
            n += std::abs(p.red() - c.red()) + std::abs(p.green() - c.green()) +
                     std::abs(p.blue() - c.blue()) <=
                 tolerance;
        }
    }
    return n;
}

} // namespace

class RtaWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        if (!server_.Start()) {
            QSKIP(qPrintable("audio server cannot start: " + server_.Error()));
        }
        qputenv("PULSE_SERVER", server_.Address());
    }

    void analyzerShowsTheGeneratorUnderTheCurve() {
        TForm1 f(Variant::A);
        TForm2 status;
        SystemPage* sys = InstallSystemPage(f, &status, nullptr);
        QStringList messages;
        f.hooks().ShowMessage = [&](std::string_view, std::string_view en) {
            messages << QString::fromUtf8(en.data(), qsizetype(en.size()));
        };
        // A channel with some shape: a lift at 100 Hz, a cut at 1 kHz, a lift at 5 kHz.
        ParamTable& view = f.params().ViewTable;
        testing::FlatChannel(view, SecMusic);
        testing::SetBand(view, SecMusic, 0, PEQ, 110, 150, 16);
        testing::SetBand(view, SecMusic, 2, PEQ, 210, 90, 30);
        testing::SetBand(view, SecMusic, 4, PEQ, 280, 140, 20);
        f.show();
        sys->Lang().Translate(0);
        QCOMPARE(f.pageState().UiLanguage, 0);
        f.RedrawEQ(kAllBands, f.pageState().CurrentSection);
        QApplication::processEvents();
        const QImage before = f.EqGraph()->Image1()->grab().toImage();
        const int curveBefore = CountNear(before, QColor(255, 102, 0), 60);
        QVERIFY(curveBefore > 100);

        auto* rta = f.findChild<BmpButton*>("RtaBtn");
        QVERIFY(rta);
        rta->click();
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join("; ")));
        QVERIFY(rta->stateOn());
        auto* panel = f.findChild<RtaPanel*>("RtaPanel");
        QVERIFY(panel && panel->isVisible());
        Click(panel, "GenPlayBtn");
        QVERIFY(!panel->findChild<QPushButton*>("GenPlayBtn")->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(std::abs(panel->LevelMeter()->Reading().rmsDbfs - (-20)) < 0.5,
                                 5000);
        QTest::qWait(1500);

        // The live trace is drawn, and the curve is still all there above it.
        const QImage on = f.EqGraph()->Image1()->grab().toImage();
        QVERIFY(CountNear(on, RtaOverlay::LiveColor, 40) > 100);
        QVERIFY2(CountNear(on, QColor(255, 102, 0), 60) >= curveBefore * 95 / 100,
                 qPrintable(QString::number(CountNear(on, QColor(255, 102, 0), 60))));
        QVERIFY(f.EqGraph()->PointImage(0)->isVisible());
        Shot(&f, "rta_window_en");
        Shot(panel, "rta_panel_en");

        // Traces: captured, saved as measurement text, loaded back.
        Click(panel, "RtaCaptureBtn");
        auto* list = panel->findChild<QListWidget*>("RtaTraceList");
        QCOMPARE(list->count(), 1);
        QCOMPARE(list->item(0)->text(), QString("Trace 1"));
        QTemporaryDir dir;
        auto* controller = f.Analyzer();
        QVERIFY(controller);
        QVERIFY(controller->SaveTrace(0, dir.filePath("room.txt")));
        QVERIFY(controller->LoadTrace(dir.filePath("room.txt")));
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->item(1)->text(), QString("room"));
        QCOMPARE(controller->Traces()[1].hz.size(), controller->Traces()[0].hz.size());

        // Chinese.
        sys->Lang().Translate(1);
        QTest::qWait(300);
        QCOMPARE(f.pageState().UiLanguage, 1);
        QCOMPARE(rta->text(), QString("实时分析"));
        QCOMPARE(panel->findChild<QPushButton*>("GenStopBtn")->text(), QString("停止"));
        Shot(&f, "rta_window_zh");
        Shot(panel, "rta_panel_zh");

        // Stop, then switching off removes the trace from the plot.
        Click(panel, "GenStopBtn");
        QVERIFY(!controller->Playing());
        QVERIFY(panel->findChild<QPushButton*>("GenPlayBtn")->isEnabled());
        rta->click();
        QVERIFY(!rta->stateOn());
        QVERIFY(!panel->isVisible());
        QApplication::processEvents();
        const QImage off = f.EqGraph()->Image1()->grab().toImage();
        QCOMPARE(CountNear(off, RtaOverlay::LiveColor, 40), 0);
    }

    void closingTheWindowStopsTheGenerator() {
        TForm1 f(Variant::B);
        f.show();
        auto* controller = f.Analyzer();
        QVERIFY(controller);
        f.findChild<BmpButton*>("RtaBtn")->click();
        QVERIFY(controller->On());
        QVERIFY(controller->StartGenerator());
        QVERIFY(controller->Playing());
        if (!qEnvironmentVariableIsEmpty("DSP_SHOTS")) {
            QTest::qWait(1500);
            Shot(&f, "rta_window8");
        }
        f.close();
        QVERIFY(!controller->Playing());
    }

private:
    test::LoopPulseServer server_;
};

} // namespace dsp

QTEST_MAIN(dsp::RtaWindowTest)
#include "RtaWindow_test.moc"
