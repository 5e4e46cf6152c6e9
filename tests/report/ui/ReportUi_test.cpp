// The report in the window: "Report…" on the System setting sheet (no control of the sheet
// moves; both languages; the PDF holds the window's settings) and the EQ graph's pictures.
#include <QDir>
#include <QImage>
#include <QMenu>
#include <QProcess>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <map>

#include "app/FeatureWindows.h"
#include "app/MainWindow.h"
#include "app/StatusDialog.h"
#include "app/SystemWiring.h"
#include "eq/graph/EqGraph.h"
#include "forms/kit/Kit.h"
#include "report/ui/GraphPictures.h"
#include "report/ui/ReportButton.h"
#include "tests/app/GraphFixture.h"
#include "tests/report/ReportFixture.h"

using namespace dsp;

namespace {

// Geometry of every widget of the System setting sheet, by object name and place in the tree.
std::map<QString, QRect> SheetGeometry(QWidget* sheet) {
    std::map<QString, QRect> out;
    int i = 0;
    for (QWidget* w : sheet->findChildren<QWidget*>())
        if (w->objectName() != "SysReportBtn")
            out[QString("%1#%2").arg(w->objectName()).arg(i++)] =
                QRect(w->mapTo(sheet, QPoint(0, 0)), w->size());
    return out;
}

QString PdfText(const QString& pdf) {
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

void ShowSystemSheet(TForm1& f) {
    f.findChild<QTabWidget*>("AdvPageControl1")->setCurrentIndex(1);
    QApplication::processEvents();
}

} // namespace

class ReportUiTest : public QObject {
    Q_OBJECT

private slots:
    void buttonLeavesTheSheetAsItWas() {
        for (Variant v : {Variant::A, Variant::B}) {
            TForm1 f(v);
            f.show();
            ShowSystemSheet(f);
            QWidget* sheet = f.findChild<QWidget*>("AdvTabSheet2");
            QVERIFY(sheet);
            const auto before = SheetGeometry(sheet);
            ReportButton* report = InstallReportButton(ReportWindowOf(f), nullptr);
            QApplication::processEvents();
            QCOMPARE(SheetGeometry(sheet), before);

            BmpButton* button = report->Button();
            QCOMPARE(button->objectName(), QString("SysReportBtn"));
            QVERIFY(button->isVisible());
            QCOMPARE(button->parentWidget()->objectName(), QString("SysFileGroup"));
            // Inside its group, over no other control.
            const QRect r = button->geometry();
            QVERIFY(button->parentWidget()->rect().contains(r));
            for (QWidget* w : button->parentWidget()->findChildren<QWidget*>(
                     QString(), Qt::FindDirectChildrenOnly))
                if (w != button && w->isVisible())
                    QVERIFY2(!w->geometry().intersects(r), qPrintable(w->objectName()));
            if (qEnvironmentVariableIsSet("REPORT_SHOTS"))
                f.grab().save(qEnvironmentVariable("REPORT_SHOTS") +
                              (v == Variant::A ? "/system_a.png" : "/system_b.png"));
        }
    }

    void buttonFollowsTheLanguage() {
        TForm1 f(Variant::A);
        TForm2 status;
        SystemPage* sys = InstallSystemPage(f, &status, nullptr);
        sys->Lang().Translate(0);
        ReportButton* report = InstallReportButton(ReportWindowOf(f), nullptr);
        QCOMPARE(report->Button()->text(), QString("Report…"));
        sys->Lang().Translate(1);
        QCOMPARE(report->Button()->text(), QString("报告…"));
        sys->Lang().Translate(0);
        QCOMPARE(report->Button()->text(), QString("Report…"));
    }

    void savesTheWindowsSettings() {
        TForm1 f(Variant::A);
        f.params().DeviceTable = test::VenueTable();
        f.pageState().UiLanguage = 0;
        ReportButton* report = InstallReportButton(ReportWindowOf(f), nullptr);
        QTemporaryDir dir;
        const QString pdf = dir.filePath("Grand Hall.pdf");
        QString why;
        QVERIFY2(report->SaveTo(pdf, &why), qPrintable(why));
        const QString text = PdfText(pdf);
        QVERIFY(text.contains("Grand Hall")); // the venue from the file's name
        QVERIFY(text.contains("Offline"));
        QVERIFY(
            QRegularExpression("3\\s+PEQ\\s+1000Hz\\s+-3\\.0dB\\s+1\\.00").match(text).hasMatch());
        QVERIFY(!report->SaveTo(dir.filePath("no/such/folder/x.pdf"), &why));
        QVERIFY(!why.isEmpty());
    }

    void graphPictures() {
        TForm1 f(Variant::A);
        for (const testing::GraphPage& p : testing::kGraphPages)
            testing::FlatChannel(f.params().ViewTable, p.section);
        testing::SetBand(f.params().ViewTable, SecMusic, 2, PEQ, 204, 150, 16);
        f.show();
        QApplication::processEvents();
        testing::ShowGraphPage(f, testing::kGraphPages[0]);
        EqGraph& graph = *f.EqGraph();
        QTemporaryDir dir;

        QString why;
        const QString png = dir.filePath("eq.png");
        QVERIFY2(SaveGraphPng(graph, png, &why), qPrintable(why));
        const QImage image(png);
        QCOMPARE(image.size(), graph.size() * 2);

        const std::string svg = GraphSvgOf(graph);
        QVERIFY(svg.rfind("<?xml", 0) == 0);
        QVERIFY(svg.find("<path") != std::string::npos);
        QVERIFY(svg.find(">1KHz<") != std::string::npos);
        QVERIFY(svg.find(">-24dB<") != std::string::npos);
        // Ten band points and the two filter markers of the music page.
        size_t circles = 0;
        for (size_t at = svg.find("<circle"); at != std::string::npos;
             at = svg.find("<circle", at + 1))
            ++circles;
        QCOMPARE(circles, size_t(12));
        QCOMPARE(GraphSvgOf(graph), svg); // the same graph, the same text
        QVERIFY(SaveGraphSvg(graph, dir.filePath("eq.svg"), &why));
        QVERIFY(QFileInfo(dir.filePath("eq.svg")).size() == qint64(svg.size()));
        if (qEnvironmentVariableIsSet("REPORT_SHOTS")) {
            QFile::copy(png, qEnvironmentVariable("REPORT_SHOTS") + "/graph.png");
            QFile::copy(dir.filePath("eq.svg"),
                        qEnvironmentVariable("REPORT_SHOTS") + "/graph.svg");
        }

        QMenu menu;
        AddGraphPictureActions(&menu, &graph, false);
        QStringList texts;
        for (QAction* a : menu.actions())
            texts << a->text();
        QCOMPARE(texts, QStringList({"Save graph as PNG…", "Save graph as SVG…"}));
        QMenu zh;
        AddGraphPictureActions(&zh, &graph, true);
        QCOMPARE(zh.actions().first()->text(), QString("曲线图另存为 PNG…"));
    }
};

QTEST_MAIN(ReportUiTest)
#include "ReportUi_test.moc"
