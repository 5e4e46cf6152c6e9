// The EQ graph's filter menu and the import preview in the whole program, offline: a right
// press on an empty spot opens the menu (on a point it stays the Q gesture), the preview shows
// the file against the device, "Apply" puts the bands into the tables and onto the page, and
// an export reads back as the same raw values.
#include <QCheckBox>
#include <QListWidget>
#include <QLoggingCategory>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "app/LinkOptions.h"
#include "app/MainWindow.h"
#include "app/PageControllers.h"
#include "app/TunerApp.h"
#include "eq/graph/EqGraph.h"
#include "eq/graph/EqGraphPlot.h"
#include "filters/FilterImport.h"
#include "filters/ui/EqFilterMenu.h"
#include "filters/ui/FilterImportDialog.h"
#include "params/PageState.h"
#include "params/ParamStore.h"
#include "tests/app/GraphFixture.h"
#include "tests/support/ClosedPort.h"

using namespace dsp;
using namespace dsp::testing;

namespace {

QString Fixture(const char* name) {
    return QString(FILTERS_DATA_DIR) + "/" + name;
}

ImportPlan PlanOf(const char* name, int section) {
    QFile f(Fixture(name));
    f.open(QIODevice::ReadOnly);
    const QByteArray b = f.readAll();
    return PlanImport(ReadFilterText(std::string_view(b.constData(), size_t(b.size()))),
                      *EqChannelOfSection(section));
}

QMenu* OpenMenu() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<QMenu*>(w);
            m && m->objectName() == "EqFilterPopupMenu" && m->isVisible())
            return m;
    return nullptr;
}

void CloseMenus() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<QMenu*>(w))
            m->close();
    QApplication::processEvents();
}

} // namespace

class EqFilterMenuTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QLoggingCategory::setFilterRules("dsptuner.link.debug=false");
        qputenv("PULSE_SERVER", "unix:/nonexistent/dsp-no-audio/native");
    }

    void init() {
        LinkOptions options;
        options.NoHid = true;
        options.Port = QString::number(test::ClosedPort());
        program_ = std::make_unique<TunerProgram>(Variant::A, options);
        TForm1& f = program_->Main();
        f.show(); // offline: the link is never started
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        program_->Pages().Session().ShowMessageHook = [this](std::string_view,
                                                             std::string_view en) {
            messages_ << QString::fromUtf8(en.data(), qsizetype(en.size()));
        };
        messages_.clear();
        menu_ = f.findChild<EqFilterMenu*>("EqFilterMenu");
        QVERIFY(menu_);
    }

    void cleanup() {
        CloseMenus();
        program_.reset();
    }

    void rightPressOnAnEmptySpotOpensTheMenu() {
        TForm1& f = program_->Main();
        EqGraph& g = *f.EqGraph();
        for (int lang : {0, 1}) {
            f.pageState().UiLanguage = lang;
            SendMouse(g.Image1(), QEvent::MouseButtonPress, QPoint(5, 5), Qt::RightButton,
                      Qt::RightButton);
            QMenu* m = OpenMenu();
            QVERIFY(m);
            const QList<QAction*> items = m->actions();
            QCOMPARE(items.size(), 6); // filters, Auto EQ, a separator, the graph's pictures
            QCOMPARE(items[0]->text(), lang ? QString("导入滤波器…") : QString("Import filters…"));
            QCOMPARE(items[1]->text(), lang ? QString("导出滤波器…") : QString("Export filters…"));
            QCOMPARE(items[2]->text(), lang ? QString("自动均衡…") : QString("Auto EQ…"));
            QVERIFY(items[0]->isEnabled() && items[1]->isEnabled() && items[2]->isEnabled());
            QVERIFY(items[3]->isSeparator());
            QCOMPARE(items[4]->text(),
                     lang ? QString("曲线图另存为 PNG…") : QString("Save graph as PNG…"));
            QCOMPARE(items[5]->text(),
                     lang ? QString("曲线图另存为 SVG…") : QString("Save graph as SVG…"));
            CloseMenus();
        }
        // A right press on a point is the Q gesture and opens nothing.
        QWidget* point = g.PointImage(1);
        SendMouse(point, QEvent::MouseButtonPress, QPoint(3, 3), Qt::RightButton, Qt::RightButton);
        QVERIFY(!OpenMenu());
        QVERIFY(g.QAdjustMode());
        SendMouse(point, QEvent::MouseButtonRelease, QPoint(3, 3), Qt::RightButton, Qt::NoButton);
    }

    void importPreviewsAndApplies() {
        TForm1& f = program_->Main();
        f.pageState().UiLanguage = 0;
        // The file's preamp goes on the music input gain only when ticked.
        f.params().DeviceTable.At(SecMusic, 0) = f.params().ViewTable.At(SecMusic, 0) = 30;
        FilterImportDialog* d = menu_->PreviewImport(Fixture("eq_config.txt"));
        QVERIFY(d);
        QVERIFY(d->isVisible());
        QVERIFY(d->ApplyPreampBox()->isVisible());
        QVERIFY(!d->ApplyPreamp());
        d->ApplyPreampBox()->setChecked(true);
        QCOMPARE(d->Table()->rowCount(), 12); // 10 bands, high-pass, low-pass
        QCOMPARE(d->Table()->item(0, 1)->text(), QString("ON PK Fc 50 Hz Gain -3.0 dB Q 10.00"));
        QCOMPARE(d->Table()->item(0, 2)->text(), QString("PEQ  49.6 Hz  -3.0 dB  Q 10.10"));
        QVERIFY(d->Messages()->count() > 5);
        QVERIFY(d->ApplyButton()->isEnabled());
        if (!qEnvironmentVariableIsEmpty("DSP_SHOTS")) // look at it: DSP_SHOTS=folder
            d->grab().save(qEnvironmentVariable("DSP_SHOTS") + "/filter-import.png");
        d->ApplyButton()->click();
        QApplication::processEvents();

        const ImportPlan plan = PlanOf("eq_config.txt", SecMusic);
        for (const ParamWrite& w : plan.Writes()) {
            QCOMPARE(f.params().DeviceTable[w.address], w.value);
            QCOMPARE(f.params().ViewTable[w.address], w.value);
        }
        QCOMPARE(f.params().DeviceTable.At(SecMusic, 0), 30 - 13); // -6.5 dB
        // The graph and the page show the new bands.
        QCOMPARE(f.EqGraph()->Bands().bands[0].freq, 49.6f);
        QCOMPARE(f.EqGraph()->Bands().bands[2].type, int(LSEQ));
        QCOMPARE(f.findChild<QWidget*>("MusFreEdit1")->property("text").toString(),
                 QString("49.6Hz"));
    }

    void importOntoAnOutputsDiscoSet() {
        TForm1& f = program_->Main();
        PageState& page = f.pageState();
        ShowGraphPage(f, kGraphPages[4]);
        page.ManualMode = 1;
        page.SingDisco = 1;
        page.OutputSection = 12; // Center, disco
        QCOMPARE(menu_->CurrentChannel()->section, 12);
        const ParamTable before = f.params().DeviceTable;
        FilterImportDialog* d = menu_->PreviewImport(Fixture("parametric_eq.txt"));
        QVERIFY(d);
        QVERIFY(!d->ApplyPreampBox()->isVisibleTo(d)); // an output's level is in percent
        d->ApplyButton()->click();
        QApplication::processEvents();
        const ImportPlan plan = PlanOf("parametric_eq.txt", 12);
        for (const ParamWrite& w : plan.Writes())
            QCOMPARE(f.params().DeviceTable[w.address], w.value);
        for (int s : {5, 6, 11}) // nothing lands on another output or set
            for (int k = 0; k < kSlotCount; ++k)
                QCOMPARE(f.params().DeviceTable.At(s, k), before.At(s, k));
    }

    void nothingImportableCannotBeApplied() {
        const ParamTable before = program_->Main().params().DeviceTable;
        program_->Main().pageState().UiLanguage = 1;
        FilterImportDialog* d = menu_->PreviewImport(Fixture("unimportable.txt"));
        QVERIFY(d);
        QVERIFY(!d->ApplyButton()->isEnabled());
        QCOMPARE(d->ApplyButton()->text(), QString("应用"));
        QCOMPARE(d->Table()->rowCount(), 0);
        if (!qEnvironmentVariableIsEmpty("DSP_SHOTS"))
            d->grab().save(qEnvironmentVariable("DSP_SHOTS") + "/filter-import-zh.png");
        d->reject();
        QVERIFY(menu_->PreviewImport(Fixture("missing.txt")) == nullptr);
        QCOMPARE(messages_, QStringList{"Cannot read the file"});
        QCOMPARE(program_->Main().params().DeviceTable, before);
    }

    void exportReadsBackAsTheSameValues() {
        TForm1& f = program_->Main();
        FilterImportDialog* d = menu_->PreviewImport(Fixture("rew_padded_crlf.txt"));
        d->ApplyButton()->click();
        QApplication::processEvents();
        QTemporaryDir dir;
        const QString path = dir.filePath("music.txt");
        QVERIFY(menu_->ExportTo(path, FilterTextFormat::FilterSettings));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        const ImportPlan again =
            PlanImport(ReadFilterText(text.toStdString()), *EqChannelOfSection(SecMusic));
        const ChannelEq shown =
            ReadChannelEq(f.params().DeviceTable, *EqChannelOfSection(SecMusic));
        QVERIFY(again.eq.bands == shown.bands);
        // Bypassed crossovers are not written, so they are left as they are.
        QVERIFY(!again.eq.highPass || again.eq.highPass == shown.highPass);
        QVERIFY(!again.eq.lowPass || again.eq.lowPass == shown.lowPass);
    }

    void auxiliaryPageOffersNothing() {
        TForm1& f = program_->Main();
        ShowGraphPage(f, kGraphPages[6]);
        QVERIFY(!menu_->CurrentChannel());
        std::unique_ptr<QMenu> m(menu_->BuildMenu(&f));
        QVERIFY(!m->findChild<QAction*>("ImportFiltersItem")->isEnabled());
        QVERIFY(!m->findChild<QAction*>("ExportFiltersItem")->isEnabled());
        QVERIFY(!m->findChild<QAction*>("AutoEqItem")->isEnabled());
        // A picture of the graph can be taken on any page.
        QVERIFY(m->findChild<QAction*>("SaveGraphPngAction")->isEnabled());
        QVERIFY(m->findChild<QAction*>("SaveGraphSvgAction")->isEnabled());
    }

private:
    std::unique_ptr<TunerProgram> program_;
    EqFilterMenu* menu_ = nullptr;
    QStringList messages_;
};

QTEST_MAIN(EqFilterMenuTest)
#include "EqFilterMenu_test.moc"
