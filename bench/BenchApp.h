#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <functional>

namespace dsp::bench {

// The one QApplication of the benchmark program, offscreen unless a platform is set. It is
// never destroyed: a static one would be torn down by the exit handlers after Qt's own
// thread storage, and its font database clean-up (the window registers application fonts)
// would crash the program at exit.
inline QApplication& App() {
    static int argc = 1;
    static char name[] = "dspbench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// Runs the event loop until `done` holds or `timeoutMs` has passed. Whether it held.
inline bool RunUntil(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    return true;
}

} // namespace dsp::bench
