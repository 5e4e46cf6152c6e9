// dspctl report on a known parameter file and on the in-process device: the PDF's text (as
// pdftotext extracts it) holds every channel's band table as the window shows it, the pages
// render, the same input gives the same bytes.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <sstream>

#include "ctl/report/ReportCommand.h"
#include "presets/ParamFile.h"
#include "report/ReportModel.h"
#include "sim/device/DeviceModel.h"
#include "tests/ctl/TickSession.h"
#include "tests/report/ReportFixture.h"

using namespace dsp;

namespace {

const QString kVenue = QStringLiteral(REPORT_DATA_DIR "/venue.Nddt");

struct Run {
    int rc = -1;
    std::string out, err;
    int sessions = 0;
};

Run Report(std::vector<std::string> args, sim::DeviceModel* device = nullptr) {
    Run r;
    std::ostringstream out, err;
    args.insert(args.begin(), "report");
    r.rc = ctl::RunReport(
        args,
        [&](const ctl::CtlOptions& o) -> std::shared_ptr<ctl::Session> {
            ++r.sessions;
            return std::make_shared<test::TickSession>(*device, o.ProgramVariant);
        },
        out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

// Runs a poppler tool; its standard output, with the exit code and errors checked.
QString Tool(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000))
        return "<" + program + " did not finish>";
    const QString err = QString::fromUtf8(p.readAllStandardError());
    if (p.exitCode() != 0 || !err.trimmed().isEmpty())
        return "<" + program + " failed: " + err + ">";
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString PdfText(const QString& pdf) {
    return Tool("pdftotext", {"-layout", pdf, "-"});
}

QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The report model of the fixture, for the rows the PDF must hold.
ReportModel Model(bool chinese = false) {
    ReportSource s;
    s.Chinese = chinese;
    return BuildReport(test::VenueTable(), s);
}

} // namespace

class ReportPdfTest : public QObject {
    Q_OBJECT

private slots:
    // The checked-in file is the fixture's table, so the expectations below follow from it.
    void fixtureFileIsTheVenueTable() {
        const QByteArray file = Bytes(kVenue);
        QVERIFY(!file.isEmpty());
        QCOMPARE(file.toStdString(), ParamFileText(ParamFileKind::WholeDevice, test::VenueTable()));
    }

    void textHoldsEveryBandTableAndOneLineSummaries() {
        QTemporaryDir dir;
        const QString pdf = dir.filePath("venue.pdf");
        const Run r = Report({kVenue.toStdString(), "--out", pdf.toStdString(), "--lang", "en",
                              "--date", "2026-12-13"});
        QCOMPARE(r.rc, 0);
        QCOMPARE(r.sessions, 0); // a file needs no link
        QCOMPARE(r.out, "report: " + pdf.toStdString() + "\n");
        const QString text = PdfText(pdf);
        QVERIFY2(!text.startsWith('<'), qPrintable(text));
        QVERIFY(text.contains("Settings report"));
        QVERIFY(text.contains("venue.Nddt"));
        QVERIFY(text.contains("2026-12-13"));

        int bandRows = 0;
        for (const ReportChannel& ch : Model().Channels) {
            const QString name = QString::fromStdString(ch.Name);
            if (ch.Summarised) {
                // One line: the name and the summary, nothing of the channel elsewhere.
                const QRegularExpression line("^" + QRegularExpression::escape(name) +
                                                  "\\s+EQ flat, bypassed.*$",
                                              QRegularExpression::MultilineOption);
                QVERIFY2(line.match(text).hasMatch(), qPrintable(name));
                continue;
            }
            QVERIFY2(
                text.contains(QRegularExpression("^" + QRegularExpression::escape(name) + "\\b",
                                                 QRegularExpression::MultilineOption)),
                qPrintable(name));
            for (const ReportSet& set : ch.Sets) {
                for (const ReportBand& b : set.Bands) {
                    const QString row =
                        QString("(^|\\s)%1\\s+%2\\s+%3\\s+%4\\s+%5(\\s|$)")
                            .arg(b.Number)
                            .arg(QString::fromStdString(b.Type),
                                 QRegularExpression::escape(QString::fromStdString(b.Frequency)),
                                 QRegularExpression::escape(QString::fromStdString(b.Gain)),
                                 QRegularExpression::escape(QString::fromStdString(b.Q)));
                    QVERIFY2(QRegularExpression(row, QRegularExpression::MultilineOption)
                                 .match(text)
                                 .hasMatch(),
                             qPrintable(name + ": " + row));
                    ++bandRows;
                }
            }
        }
        // Music 10, MIC 1 20, Main L 2 x 10, SUB 10.
        QCOMPARE(bandRows, 60);
        // Values beside the bands, with the window's units.
        for (const char* v : {"12.5ms", "80.3Hz", "Butterworth", "-20dBu", "Sing = Disco"})
            QVERIFY2(text.contains(v), v);
    }

    void pagesRenderOnBothPapers() {
        QTemporaryDir dir;
        struct Case {
            const char* paper;
            const char* size;
        };
        for (const Case c :
             {Case{"a4", "595 x 842 pts (A4)"}, Case{"letter", "612 x 792 pts (letter)"}}) {
            const QString pdf = dir.filePath(QString("r-%1.pdf").arg(c.paper));
            QCOMPARE(Report({kVenue.toStdString(), "--out", pdf.toStdString(), "--paper", c.paper,
                             "--date", "2026-12-13", "--lang", "en"})
                         .rc,
                     0);
            const QString info = Tool("pdfinfo", {pdf});
            QVERIFY2(info.contains(c.size), qPrintable(info));
            const QRegularExpressionMatch pages =
                QRegularExpression("Pages:\\s+(\\d+)").match(info);
            QVERIFY(pages.hasMatch());
            QVERIFY(pages.captured(1).toInt() >= 3);
            const QString prefix = dir.filePath(QString("page-%1").arg(c.paper));
            QCOMPARE(Tool("pdftoppm", {"-r", "30", "-png", pdf, prefix}), QString());
            const QStringList pngs =
                QDir(dir.path()).entryList({QString("page-%1*.png").arg(c.paper)});
            QCOMPARE(pngs.size(), pages.captured(1).toInt());
        }
    }

    void sameInputSameBytes() {
        QTemporaryDir dir;
        QByteArray first;
        for (int i = 0; i < 2; ++i) {
            const QString pdf = dir.filePath(QString("r%1.pdf").arg(i));
            QCOMPARE(Report({kVenue.toStdString(), "--out", pdf.toStdString(), "--date",
                             "2026-12-13", "--lang", "en"})
                         .rc,
                     0);
            const QByteArray bytes = Bytes(pdf);
            QVERIFY(bytes.startsWith("%PDF"));
            if (i == 0)
                first = bytes;
            else
                QVERIFY(bytes == first);
        }
        QVERIFY(first.contains("/CreationDate (D:20261213000000Z)"));
        QVERIFY(!first.contains("uuid:")); // no random document id
    }

    void chineseReport() {
        QTemporaryDir dir;
        const QString pdf = dir.filePath("zh.pdf");
        QCOMPARE(Report({kVenue.toStdString(), "--out", pdf.toStdString(), "--lang", "zh", "--date",
                         "2026-12-13"})
                     .rc,
                 0);
        // The CJK font draws some characters with the glyph of a compatibility character (音 and
        // the radical ⾳ share one glyph), and the extracted text names the first of them;
        // compatibility normalisation gives the characters back.
        const QString text = PdfText(pdf).normalized(QString::NormalizationForm_KC);
        for (const char* t : {"设置报告", "音乐", "主左", "唱歌", "热舞", "均衡平直", "已直通"})
            QVERIFY2(text.contains(QString::fromUtf8(t)), t);
        const ReportModel model = Model(true); // the loop below reads into it: keep it alive
        for (const ReportBand& b : model.Channels[0].Sets[0].Bands)
            QVERIFY(text.contains(QString::fromStdString(b.Frequency)));
    }

    void picturesOnePerChannel() {
        QTemporaryDir dir;
        const QString pngDir = dir.filePath("pictures");
        QCOMPARE(Report({kVenue.toStdString(), "--out", dir.filePath("r.pdf").toStdString(),
                         "--png", pngDir.toStdString(), "--lang", "en"})
                     .rc,
                 0);
        const QStringList files = QDir(pngDir).entryList({"*.png"}, QDir::Files, QDir::Name);
        QCOMPARE(files.size(), 13);
        QCOMPARE(files.first(), QString("01-Music.png"));
        QVERIFY(files.contains("06-Main L.png"));
        const QImage image(QDir(pngDir).filePath("06-Main L.png"));
        QCOMPARE(image.size(), QSize(1600, 600));
    }

    void fromTheDevice() {
        sim::DeviceModel device(Variant::B);
        QTemporaryDir dir;
        const QString pdf = dir.filePath("device.pdf");
        const Run r = Report({"--device", "--variant", "B", "--out", pdf.toStdString(), "--date",
                              "2026-12-13", "--lang", "en"},
                             &device);
        QVERIFY2(r.rc == 0, r.err.c_str());
        QCOMPARE(r.sessions, 1);
        const QString text = PdfText(pdf);
        QVERIFY(text.contains("Out 8"));
        QVERIFY(text.contains("dsptuner8"));
    }

    void usageErrors() {
        QTemporaryDir dir;
        const std::string out = dir.filePath("x.pdf").toStdString();
        const std::vector<std::vector<std::string>> cases = {
            {kVenue.toStdString()},                                       // no --out
            {kVenue.toStdString(), "--out", out, "--paper", "a5"},        // paper
            {kVenue.toStdString(), "--out", out, "--lang", "fr"},         // language
            {kVenue.toStdString(), "--out", out, "--date", "13.12.2026"}, // date
            {kVenue.toStdString(), "--device", "--out", out},             // both sources
            {"--out", out},                                               // no source
            {std::string(REPORT_DATA_DIR "/missing.Nddt"), "--out", out}, // no such file
            {std::string(REPORT_DATA_DIR "/x.EQdt"), "--out", out},       // not whole-device
        };
        for (const auto& args : cases) {
            const Run r = Report(args);
            QCOMPARE(r.rc, 2);
            QVERIFY(!r.err.empty());
            QCOMPARE(r.sessions, 0);
        }
        QVERIFY(!QFile::exists(dir.filePath("x.pdf")));
        // An output that cannot be written.
        const Run r = Report({kVenue.toStdString(), "--out", "/nonexistent-dir/x.pdf"});
        QCOMPARE(r.rc, 2);
        QVERIFY(r.err.find("cannot write") != std::string::npos);
        QVERIFY(ctl::IsReportCommand({"--host", "127.0.0.1", "report", "f.Nddt"}));
        QVERIFY(!ctl::IsReportCommand({"--host", "report", "modes"}));
    }
};

QTEST_MAIN(ReportPdfTest)
#include "ReportPdf_test.moc"
