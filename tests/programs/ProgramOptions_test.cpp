// --help, --version and unknown options of every program, run as the user runs them. The
// Qt platform is one that does not exist, so a program that made a window (or even a
// QApplication) before answering would fail instead of printing.
#include <QProcess>
#include <QTest>

namespace {

struct Row {
    const char* program;
    QStringList args;
    int exitCode;
    std::string printed; // on stdout for exit 0, on stderr otherwise
    const char* locale = "C";
};

QString ProgramPath(const char* name) {
    return QStringLiteral(DSP_BIN_DIR "/") + QString::fromLatin1(name);
}

} // namespace

class ProgramOptionsTest : public QObject {
    Q_OBJECT
private slots:
    void options_data() {
        QTest::addColumn<int>("row");
        for (int i = 0; i < int(Rows().size()); ++i) {
            const Row& r = Rows()[size_t(i)];
            QTest::newRow(qPrintable(QString::fromLatin1(r.program) + ' ' + r.args.join(' ') + ' ' +
                                     r.locale))
                << i;
        }
    }

    void options() {
        QFETCH(int, row);
        const Row& r = Rows()[size_t(row)];
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "no-such-platform");
        env.insert("LC_ALL", r.locale);
        env.insert("LANG", r.locale);
        p.setProcessEnvironment(env);
        p.start(ProgramPath(r.program), r.args);
        QVERIFY2(p.waitForFinished(10000), "did not end: a window or a port was opened");
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        const QString err = QString::fromUtf8(p.readAllStandardError());
        QCOMPARE(p.exitCode(), r.exitCode);
        const QString& where = r.exitCode == 0 ? out : err;
        QVERIFY2(where.contains(QString::fromStdString(r.printed)), qPrintable(out + err));
    }

private:
    static const std::vector<Row>& Rows() {
        static const std::vector<Row> rows = [] {
            std::vector<Row> v;
            for (const char* program : {"dsptuner", "dsptuner8", "dspsim", "dspctl", "dspmeasure"})
                v.push_back(
                    {program, {"--version"}, 0, std::string(program) + " " + DSP_VERSION_TEXT});
            const std::vector<Row> more = {
                {"dsptuner", {"--help"}, 0, "Usage: dsptuner [options]"},
                {"dsptuner", {"--port", "9", "-h"}, 0, "--classic-timing"},
                {"dsptuner", {"--help"}, 0, "用法: dsptuner [选项]", "zh_CN.UTF-8"},
                {"dsptuner8", {"--help"}, 0, "Usage: dsptuner8 [options]"},
                {"dsptuner8", {"-h"}, 0, "用法: dsptuner8", "zh_TW.UTF-8"},
                {"dspsim", {"--help"}, 0, "--drop-every"},
                {"dspsim", {"-h"}, 0, "--pty"},
                {"dspsim", {"--bogus"}, 1, "Unknown option 'bogus'"},
                {"dspctl", {"--help"}, 0, "devices add NAME"},
                {"dspctl", {"modes", "-h"}, 0, "Usage: dspctl"},
                {"dspctl", {"--help"}, 0, "用法: dspctl", "zh_CN.UTF-8"},
                {"dspctl", {"--lang", "en", "--help"}, 0, "Usage: dspctl", "zh_CN.UTF-8"},
                {"dspctl", {"--bogus"}, 2, "unknown option --bogus"},
                {"dspctl", {"-x", "modes"}, 2, "unknown option -x"},
                {"dspmeasure", {"--help"}, 0, "usage: dspmeasure"},
                {"dspmeasure", {"--bogus"}, 2, "unknown command \"--bogus\""},
            };
            v.insert(v.end(), more.begin(), more.end());
            return v;
        }();
        return rows;
    }
};

QTEST_GUILESS_MAIN(ProgramOptionsTest)
#include "ProgramOptions_test.moc"
