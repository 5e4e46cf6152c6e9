// The automatic EQ dialog in the whole program, offline: opened from the EQ graph's menu in
// either language, a fit of a synthetic room read from a measurement text previews a lower
// error, "Apply" puts exactly the fitted bands on the channel of the page shown (and nothing
// anywhere else), "Cancel" and an unreadable measurement write nothing.
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

#include "analyzer/ui/RtaController.h"
#include "app/LinkOptions.h"
#include "app/MainWindow.h"
#include "app/PageControllers.h"
#include "app/TunerApp.h"
#include "autoeq/AutoEq.h"
#include "autoeq/SyntheticRooms.h"
#include "autoeq/ui/AutoEqDialog.h"
#include "autoeq/ui/AutoEqLauncher.h"
#include "filters/DeviceBand.h"
#include "filters/ui/EqFilterMenu.h"
#include "filters/ui/FilterPreviewPlot.h"
#include "measurement/MeasurementText.h"
#include "params/PageState.h"
#include "params/ParamStore.h"
#include "tests/app/GraphFixture.h"
#include "tests/support/ClosedPort.h"

using namespace dsp;
using namespace dsp::testing;

namespace {

constexpr int kFitTimeoutMs = 20000;

QString WriteFile(const QTemporaryDir& dir, const char* name, const std::string& text) {
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(text.data(), qint64(text.size()));
    return path;
}

bool FitDone(AutoEqDialog* d) {
    return !d->Fitting();
}

void Shot(QWidget* w, const char* name) {
    if (!qEnvironmentVariableIsEmpty("DSP_SHOTS")) // look at it: DSP_SHOTS=folder
        w->grab().save(qEnvironmentVariable("DSP_SHOTS") + "/" + name);
}

} // namespace

class AutoEqDialogTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QLoggingCategory::setFilterRules("dsptuner.link.debug=false");
        qputenv("PULSE_SERVER", "unix:/nonexistent/dsp-no-audio/native");
        QVERIFY(dir_.isValid());
        room_ = ModalRoom(3).points;
        roomPath_ = WriteFile(dir_, "room.txt", WriteMeasurementText(room_, {"modal room 3"}));
    }

    void init() {
        LinkOptions options;
        options.NoHid = true;
        options.Port = QString::number(test::ClosedPort());
        program_ = std::make_unique<TunerProgram>(Variant::A, options);
        TForm1& f = program_->Main();
        f.show(); // offline: the link is never started
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        menu_ = f.findChild<EqFilterMenu*>("EqFilterMenu");
        QVERIFY(menu_);
        launcher_ = menu_->findChild<AutoEqLauncher*>();
        QVERIFY(launcher_);
    }

    void cleanup() { program_.reset(); }

    // A trace kept by the analyzer is the measurement the dialog starts from; without one the
    // dialog waits for a file.
    void analyzerTraceIsTheMeasurement() {
        TForm1& f = program_->Main();
        RtaController* rta = f.Analyzer();
        QVERIFY(rta);
        AutoEqDialog* empty = launcher_->Open();
        QVERIFY(empty);
        QVERIFY(!empty->Fitting() && !empty->Result());
        empty->reject();
        QTRY_VERIFY(!f.findChild<AutoEqDialog*>("AutoEqDialog"));

        QVERIFY(rta->LoadTrace(roomPath_));
        QCOMPARE(rta->Traces().size(), size_t(1));
        AutoEqDialog* d = launcher_->Open();
        QVERIFY(d);
        QTRY_VERIFY_WITH_TIMEOUT(FitDone(d), kFitTimeoutMs);
        QVERIFY(d->Result());
        QVERIFY(d->Result()->rmsAfterDb < d->Result()->rmsBeforeDb);
        QVERIFY(d->MeasurementEdit()->text().contains(
            QString::fromStdString(rta->Traces().front().name)));
        d->reject();
    }

    void menuItemOpensTheDialogInEitherLanguage() {
        TForm1& f = program_->Main();
        for (int lang : {0, 1}) {
            f.pageState().UiLanguage = lang;
            std::unique_ptr<QMenu> m(menu_->BuildMenu(&f));
            QAction* item = m->findChild<QAction*>("AutoEqItem");
            QVERIFY(item);
            QCOMPARE(item->text(), lang ? QString("自动均衡…") : QString("Auto EQ…"));
            QVERIFY(item->isEnabled());
            item->trigger();
            auto* d = f.findChild<AutoEqDialog*>("AutoEqDialog");
            QVERIFY(d);
            QVERIFY(d->isVisible());
            QCOMPARE(d->ApplyButton()->text(), lang ? QString("应用") : QString("Apply"));
            QVERIFY(d->windowTitle().startsWith(lang ? "自动均衡" : "Auto EQ"));
            // Nothing to apply before a measurement is chosen.
            QVERIFY(!d->ApplyButton()->isEnabled());
            QCOMPARE(d->BandsBox()->value(), 10); // the music input's band count
            d->reject();
            QTRY_VERIFY(!f.findChild<AutoEqDialog*>("AutoEqDialog"));
        }
        // An output in automatic mode is locked.
        ShowGraphPage(f, kGraphPages[4]);
        f.pageState().ManualMode = 0;
        std::unique_ptr<QMenu> m(menu_->BuildMenu(&f));
        QVERIFY(!m->findChild<QAction*>("AutoEqItem")->isEnabled());
    }

    // A fit applied to the page shown: the channel's first bands are the fitted ones, the rest
    // of the budget flat, the bands above the budget and every other channel untouched.
    void applyWritesTheFittedBands_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("section");
        QTest::addColumn<int>("budget"); // 0: the default (the channel's band count)
        QTest::addColumn<int>("lang");
        QTest::newRow("music, all bands") << 0 << int(SecMusic) << 0 << 0;
        QTest::newRow("center disco, 5 bands") << 4 << 12 << 5 << 1;
    }
    void applyWritesTheFittedBands() {
        QFETCH(int, page);
        QFETCH(int, section);
        QFETCH(int, budget);
        QFETCH(int, lang);
        TForm1& f = program_->Main();
        PageState& ps = f.pageState();
        ps.UiLanguage = lang;
        ShowGraphPage(f, kGraphPages[page]);
        if (section == 12) {
            ps.ManualMode = 1;
            ps.SingDisco = 1;
            ps.OutputSection = 12;
        }
        const EqChannel channel = *EqChannelOfSection(section);
        const ParamTable before = f.params().DeviceTable;
        const ChannelEq old = ReadChannelEq(before, channel);

        AutoEqDialog* d = launcher_->Open();
        QVERIFY(d);
        if (budget)
            d->BandsBox()->setValue(budget);
        QVERIFY(d->LoadMeasurementFile(roomPath_));
        QVERIFY(d->Fitting());
        QTRY_VERIFY_WITH_TIMEOUT(FitDone(d), kFitTimeoutMs);
        QVERIFY(d->Result());
        const AutoEqResult& r = *d->Result();
        QVERIFY2(r.rmsAfterDb < r.rmsBeforeDb,
                 qPrintable(QString("%1 -> %2").arg(r.rmsBeforeDb).arg(r.rmsAfterDb)));
        QVERIFY(d->RmsLabel()->text().contains(QString::number(r.rmsAfterDb, 'f', 2)));
        QCOMPARE(d->Plot()->Lines().size(), size_t(3)); // measurement, target, predicted
        QCOMPARE(d->Table()->rowCount(), int(r.bands.size()));
        QVERIFY(d->ApplyButton()->isEnabled());

        // The same fit made here: what the dialog shows is the fitter's answer.
        AutoEqOptions o;
        o.bandBudget = budget ? budget : channel.bandCount;
        const AutoEqResult expected = FitAutoEq(room_, o);
        QCOMPARE(r.bands.size(), expected.bands.size());
        QVERIFY(!r.bands.empty() && int(r.bands.size()) <= o.bandBudget);
        Shot(d, lang ? "autoeq-zh.png" : "autoeq.png");
        d->ApplyButton()->click();
        QApplication::processEvents();

        // The view table holds the page shown under the page's own section.
        EqChannel viewChannel = channel;
        viewChannel.section = kGraphPages[page].section;
        for (const auto& [t, ch] : {std::pair{&f.params().DeviceTable, channel},
                                    std::pair{&f.params().ViewTable, viewChannel}}) {
            const ChannelEq now = ReadChannelEq(*t, ch);
            for (int b = 0; b < channel.bandCount; ++b) {
                const DeviceBand& got = now.bands[size_t(b)];
                if (size_t(b) < expected.bands.size()) {
                    const AutoEqBand& e = expected.bands[size_t(b)];
                    const DeviceBand want{int(e.type), e.freqIndex, e.gainRaw, e.qIndex};
                    QVERIFY2(got == want,
                             qPrintable(QString("band %1: %2 %3 %4 %5, want %6 %7 %8 %9")
                                            .arg(b + 1)
                                            .arg(got.type)
                                            .arg(got.freqIndex)
                                            .arg(got.gainRaw)
                                            .arg(got.qIndex)
                                            .arg(want.type)
                                            .arg(want.freqIndex)
                                            .arg(want.gainRaw)
                                            .arg(want.qIndex)));
                } else if (b < o.bandBudget) {
                    QCOMPARE(got.gainRaw, kGainRawZero);
                } else {
                    QVERIFY(got == old.bands[size_t(b)]); // kept for manual use
                }
            }
        }
        for (int s = 0; s < kSectionCount; ++s) // nothing lands on another channel or set
            if (s != section)
                for (int k = 0; k < kSlotCount; ++k)
                    QCOMPARE(f.params().DeviceTable.At(s, k), before.At(s, k));
        // The graph shows the new bands.
        QCOMPARE(f.EqGraph()->Bands().bands[0].freq,
                 float(DeviceBand{PEQ, expected.bands[0].freqIndex, 120, 16}.FreqHz()));
    }

    void optionsRefitAndCutOnlyNeverBoosts() {
        AutoEqDialog* d = launcher_->Open();
        QVERIFY(d->LoadMeasurementFile(roomPath_));
        QTRY_VERIFY_WITH_TIMEOUT(FitDone(d), kFitTimeoutMs);
        d->CutOnlyBox()->setChecked(true);
        d->BandsBox()->setValue(4);
        QVERIFY(d->Fitting());
        QVERIFY(!d->ApplyButton()->isEnabled()); // the preview shown is outdated
        QTRY_VERIFY_WITH_TIMEOUT(FitDone(d), kFitTimeoutMs);
        QVERIFY(d->Result());
        QVERIFY(!d->Result()->bands.empty() && d->Result()->bands.size() <= 4);
        for (const AutoEqBand& b : d->Result()->bands)
            QVERIFY(b.gainRaw <= kGainRawZero);
        d->reject();
    }

    // The target chosen is the one fitted: a tilt or a file falls from bass to treble.
    void targetTiltAndFile() {
        const auto fall = [](const AutoEqResult& r) {
            return r.curve.front().targetDb - r.curve.back().targetDb;
        };
        AutoEqDialog* d = launcher_->Open();
        QVERIFY(d->LoadMeasurementFile(roomPath_));
        QTRY_VERIFY_WITH_TIMEOUT(FitDone(d), kFitTimeoutMs);
        QVERIFY(std::abs(fall(*d->Result())) < 0.01); // flat
        d->TargetBox()->setCurrentIndex(AutoEqDialog::TargetTilt);
        d->TiltBox()->setValue(-2);
        QTRY_VERIFY_WITH_TIMEOUT(FitDone(d), kFitTimeoutMs);
        // -2 dB a decade over 40 Hz - 16 kHz (2.6 decades)
        QVERIFY2(std::abs(fall(*d->Result()) - 5.2) < 0.1,
                 qPrintable(QString::number(fall(*d->Result()))));
        Shot(d, "autoeq-tilt.png");
        const QString target =
            WriteFile(dir_, "target.txt", "* house curve\n20 3\n1000 0\n20000 -3\n");
        QVERIFY(d->LoadTargetFile(target));
        QCOMPARE(d->TargetBox()->currentIndex(), int(AutoEqDialog::TargetFile));
        QTRY_VERIFY_WITH_TIMEOUT(FitDone(d), kFitTimeoutMs);
        QVERIFY2(std::abs(fall(*d->Result()) - 5.0) < 0.5,
                 qPrintable(QString::number(fall(*d->Result()))));
        d->reject();
    }

    // Closed while the fit runs (the dialog waits for it and drops it) or after it: nothing
    // is written either way.
    void cancelWritesNothing() {
        const ParamStore& params = program_->Main().params();
        const ParamTable device = params.DeviceTable;
        const ParamTable view = params.ViewTable;
        for (const bool waitForFit : {false, true}) {
            QPointer<AutoEqDialog> d = launcher_->Open();
            QVERIFY(d->LoadMeasurementFile(roomPath_));
            if (waitForFit) {
                QTRY_VERIFY_WITH_TIMEOUT(FitDone(d), kFitTimeoutMs);
                QVERIFY(d->ApplyButton()->isEnabled());
            } else {
                QVERIFY(d->Fitting());
            }
            d->findChild<QPushButton*>("AutoEqCancel")->click();
            QTRY_VERIFY(d.isNull()); // deleted on close
            QTest::qWait(50);
            QCOMPARE(params.DeviceTable, device);
            QCOMPARE(params.ViewTable, view);
        }
    }

    // A bad row names its line; a fit shown before is dropped, so Apply has nothing to write.
    void badMeasurementFileShowsItsLine_data() {
        QTest::addColumn<int>("lang");
        QTest::addColumn<QString>("expected");
        QTest::newRow("en") << 0 << "bad.txt: line 3: not a number: 200 loud";
        QTest::newRow("zh") << 1 << "bad.txt：第 3 行：不是数字：200 loud";
    }
    void badMeasurementFileShowsItsLine() {
        QFETCH(int, lang);
        QFETCH(QString, expected);
        program_->Main().pageState().UiLanguage = lang;
        const QString bad = WriteFile(dir_, "bad.txt", "* room\n100 80\n200 loud\n400 81\n");
        const ParamTable before = program_->Main().params().DeviceTable;
        AutoEqDialog* d = launcher_->Open();
        QVERIFY(d->LoadMeasurementFile(roomPath_));
        QTRY_VERIFY_WITH_TIMEOUT(FitDone(d), kFitTimeoutMs);
        QVERIFY(!d->LoadMeasurementFile(bad));
        QCOMPARE(d->MessageLabel()->text(), expected);
        QVERIFY(d->MessageLabel()->isVisibleTo(d));
        QVERIFY(!d->Result());
        QVERIFY(!d->ApplyButton()->isEnabled());
        QVERIFY(d->Writes().empty());
        QVERIFY(d->Plot()->Lines().empty());
        Shot(d, lang ? "autoeq-bad-zh.png" : "autoeq-bad.png");
        d->accept(); // even forced, nothing is written
        QApplication::processEvents();
        QCOMPARE(program_->Main().params().DeviceTable, before);
    }

private:
    QTemporaryDir dir_;
    std::vector<MeasurementPoint> room_;
    QString roomPath_;
    std::unique_ptr<TunerProgram> program_;
    EqFilterMenu* menu_ = nullptr;
    AutoEqLauncher* launcher_ = nullptr;
};

QTEST_MAIN(AutoEqDialogTest)
#include "AutoEqDialog_test.moc"
