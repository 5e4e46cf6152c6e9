// dspctl: the command-line companion of the tuning tool. It drives the same link machine,
// write path and parameter files as the window, over TCP, a serial port or USB HID.
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QSettings>
#include <csignal>
#include <iostream>
#include <memory>
#include <vector>

#include "ctl/CtlRun.h"
#include "ctl/ProgressPrinter.h"
#include "ctl/report/ReportCommand.h"
#include "link/io/PacingMemory.h"

using namespace dsp::ctl;

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // The report draws with Qt Gui (fonts, PDF writer); it needs no screen.
    const bool report = IsReportCommand(args);
    if (report && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QCoreApplication> app;
    if (report)
        app = std::make_unique<QGuiApplication>(argc, argv);
    else
        app = std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication::setApplicationName("dspctl");
#ifdef _WIN32
    // File names go on as UTF-8; Windows hands main() its arguments in the ANSI code page.
    args.clear();
    for (const QString& a : QCoreApplication::arguments().mid(1))
        args.push_back(a.toStdString());
#endif
    // Frame dumps of the link only when asked for through QT_LOGGING_RULES.
    if (qEnvironmentVariableIsEmpty("QT_LOGGING_RULES"))
        QLoggingCategory::setFilterRules(QStringLiteral("dsptuner.link.debug=false"));

#ifdef SIGXFSZ
    // A write beyond the file-size limit (ulimit -f) then fails like a full disk, so the
    // backup removes its FILE.part and says why, instead of the program being killed.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    ProgressPrinter progress(stderr, ProgressPrinter::IsTerminal(stderr));
    // Devices that needed the specified pacing: remembered where the window remembers them.
    std::vector<std::unique_ptr<QSettings>> settings; // one per session, alive until exit
    const SessionFactory makeSession = [&progress, &settings](const CtlOptions& o) {
        auto session = std::make_shared<DriverSession>(o.ProgramVariant, o.Target);
        settings.push_back(dsp::TunerSettings(o.ProgramVariant));
        session->Driver().SetPacingMemory(dsp::PacingMemory(settings.back().get()));
        progress.Attach(session->Events());
        return std::shared_ptr<Session>(std::move(session));
    };
    if (report)
        return RunReport(args, makeSession, std::cout, std::cerr);
    return RunCtl(args, makeSession, std::cout, std::cerr);
}
