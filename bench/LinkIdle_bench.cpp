// Wake-ups per second of the link left online and untouched, against the simulator in this
// process over TCP on 127.0.0.1 (the simulator's answers to the keep-alive are counted too):
// the process's threads put on a CPU (the third field of /proc/self/task/*/schedstat) while
// the event loop waits. The reference in the same run: an event loop with one free-running
// 20 ms timer and nothing else, as the online phase used to run.
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <benchmark/benchmark.h>

#include "BenchApp.h"
#include "link/io/LinkDriver.h"
#include "sim/device/DeviceModel.h"
#include "sim/io/SimTcpServer.h"

namespace {

using namespace dsp;

long long Runs() {
    const QDir tasks(QStringLiteral("/proc/self/task"));
    long long runs = 0;
    for (const QString& t : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile f(tasks.filePath(t + "/schedstat"));
        if (f.open(QIODevice::ReadOnly))
            runs += f.readAll().trimmed().split(' ').value(2).toLongLong();
    }
    return runs;
}

// Wake-ups per second while the event loop waits for `ms`.
double WakeupsPerSecond(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    const long long before = Runs();
    loop.exec();
    return double(Runs() - before) * 1000.0 / ms;
}

void BM_IdleOnlineLinkWakeups(benchmark::State& st) {
    bench::App();
    sim::DeviceModel model(Variant::A);
    sim::SimTcpServer server(model, {});
    if (!server.Listen(0)) {
        st.SkipWithError("the simulator did not listen");
        return;
    }
    ParamStore store;
    store.ResetDeviceTable();
    PageState page;
    LinkDriver driver(store, page, Variant::A);
    driver.SetSystemSerialPortsListed(false);
    driver.SetTcpEndpoint("127.0.0.1", QString::number(server.Port()));
    driver.LinkButton(true);
    const auto idle = [&] {
        const LinkVars& v = driver.Vars();
        return v.LinkState == 2 && v.LineFree && v.Queue.Empty();
    };
    QEventLoop wait;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (idle())
            wait.quit();
    });
    poll.start(50);
    QTimer::singleShot(20000, &wait, &QEventLoop::quit);
    wait.exec();
    poll.stop();
    if (!idle()) {
        st.SkipWithError("the link did not come online");
        return;
    }
    double link = 0, reference = 0;
    for (auto _ : st) {
        link = WakeupsPerSecond(int(st.range(0)));
        // The reference, without the link: one free-running 20 ms timer.
        driver.LinkButton(false);
        QTimer ticking;
        ticking.setTimerType(Qt::PreciseTimer);
        QObject::connect(&ticking, &QTimer::timeout, [] {});
        ticking.start(LinkTimers::kHoldInterval);
        reference = WakeupsPerSecond(int(st.range(0)));
    }
    st.counters["link_per_s"] = link;
    st.counters["ticking_20ms_per_s"] = reference;
    st.counters["ratio"] = link / reference;
}
// Milliseconds of idle per measurement; one measurement (the link is unlinked after it).
BENCHMARK(BM_IdleOnlineLinkWakeups)->Arg(5000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
