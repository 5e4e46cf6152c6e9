// dspprobe: whole-program figures of the tuning program, measured from outside as a user
// would feel them. Linux only (it reads /proc of the program it started).
//
//   dspprobe startup PROGRAM [RUNS] [FLOOR]
//       start-up: from starting the process to the main window's first paint ("shown" in the
//       program's --trace output), offscreen; prints the median and the best of RUNS runs.
//       With FLOOR (dspfloor: the same number of plain widgets), its runs alternate with the
//       program's, and its median, the ratio of the medians and the floor's peak resident
//       memory once shown are printed too.
//   dspprobe load tcp|serial PROGRAM SIMULATOR [IDLE_SECONDS] [classic] [tag=NAME] [SIMOPTS]
//       starts the simulator (TCP on 127.0.0.1, or its pseudo-terminal) and the program, and
//       prints the full load's wall time (status "Linking..." to "online", by the program's
//       own clock), the peak resident memory after the load and, when IDLE_SECONDS > 0, the
//       CPU time and the wake-ups per second of the program while online and untouched for
//       that long (the window's own timers included); also the time
//       from the program's start to "online". With "classic" the program runs with
//       --classic-timing and the figures' names end in "_classic"; with "tag=NAME" they end in
//       "_NAME" too. Further options go to the simulator (--baud 115200, --min-gap-ms 40).
//       fell_back_* is 1 when the link said it fell back to the specified pacing.
//
//   dspprobe ctl DSPCTL SIMULATOR [classic]
//       the time of "dspctl backup" over TCP from the simulator, start to exit (with
//       --classic-timing: ctl_backup_classic_ms).
//       While idle, the main (GUI) thread's wake-ups per second are counted too (the
//       scheduler's count of its runs in /proc/PID/task/PID/schedstat).
//
// Output: one "name value" line per figure, for scripts/bench.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <unistd.h>
#include <vector>

namespace {

void Out(const char* name, double value) {
    std::printf("%s %.3f\n", name, value);
    std::fflush(stdout);
}

int Fail(const QString& why) {
    std::fprintf(stderr, "dspprobe: %s\n", qPrintable(why));
    return 1;
}

// Reads lines of a running process until one matches, or the time is up. The matched line.
std::optional<QString> WaitLine(QProcess& p, const QRegularExpression& re, int timeoutMs) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < timeoutMs) {
        while (p.canReadLine()) {
            const QString line = QString::fromUtf8(p.readLine()).trimmed();
            if (re.match(line).hasMatch())
                return line;
        }
        if (p.state() == QProcess::NotRunning)
            return std::nullopt;
        p.waitForReadyRead(50);
    }
    return std::nullopt;
}

// The milliseconds a --trace line starts with.
long long TraceMs(const QString& line) {
    return line.section(' ', 0, 0, QString::SectionSkipEmpty).toLongLong();
}

void Stop(QProcess& p) {
    if (p.state() == QProcess::NotRunning)
        return;
    p.terminate();
    if (!p.waitForFinished(3000)) {
        p.kill();
        p.waitForFinished(3000);
    }
}

// A port on 127.0.0.1 that nobody listens on: the program's TCP search finds nothing there.
QString ClosedPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return QString::number(port);
}

// /proc/PID/status: VmHWM (peak resident set) in kB.
long long PeakRssKb(qint64 pid) {
    QFile f(QStringLiteral("/proc/%1/status").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// CPU time of every thread of the process in seconds: the scheduler's own count in
// /proc/PID/task/*/schedstat (nanoseconds on the CPU), which a program that wakes often for
// a moment is not over- or under-charged by, unlike the tick-sampled times of /proc/PID/stat
// (user + system, used when schedstat is missing).
// Times the main thread of the process has been put on a CPU: each is a wake-up.
double MainThreadRuns(qint64 pid) {
    QFile f(QStringLiteral("/proc/%1/task/%1/schedstat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    return f.readAll().trimmed().split(' ').value(2).toDouble();
}

double CpuSeconds(qint64 pid) {
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    double ns = 0;
    bool any = false;
    for (const QString& t : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile f(tasks.filePath(t + "/schedstat"));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        ns += f.readAll().split(' ').value(0).toDouble();
        any = true;
    }
    if (any)
        return ns / 1e9;
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray all = f.readAll();
    // The command name may hold spaces: the fields counted from the ")" that ends it.
    const QList<QByteArray> fields = all.mid(all.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return -1;
    const double ticks = fields[11].toDouble() + fields[12].toDouble(); // utime, stime
    return ticks / double(sysconf(_SC_CLK_TCK));
}

// Times the threads of the process were put on a CPU: the third field of
// /proc/PID/task/*/schedstat. A thread that sleeps in poll() and wakes for a timer or a socket
// counts one each time it wakes, so the difference over a while is the process's wake-ups.
long long Wakeups(qint64 pid) {
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    long long runs = 0;
    for (const QString& t : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile f(tasks.filePath(t + "/schedstat"));
        if (f.open(QIODevice::ReadOnly))
            runs += f.readAll().trimmed().split(' ').value(2).toLongLong();
    }
    return runs;
}

QProcessEnvironment OffscreenEnv() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    // Settings of the probe's own: a fallback remembered in one run (a pseudo-terminal's path
    // comes back) neither slows a later figure nor stays in the user's settings.
    static QTemporaryDir settings;
    if (settings.isValid())
        env.insert("XDG_CONFIG_HOME", settings.path());
    return env;
}

// Starts a program offscreen and times it to its first paint; -1 when it showed nothing.
// peakKb: when given, the program's peak resident memory 500 ms after the paint.
double TimeToShown(const QString& program, const QStringList& args, long long* peakKb = nullptr) {
    static const QRegularExpression shown(QStringLiteral("^\\d+ ms  shown$"));
    QProcess p;
    p.setProcessEnvironment(OffscreenEnv());
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    p.start(program, args);
    if (!WaitLine(p, shown, 20000)) {
        Stop(p);
        return -1;
    }
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    if (peakKb) {
        QThread::msleep(500);
        *peakKb = PeakRssKb(p.processId());
    }
    Stop(p);
    return ms;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

int StartUp(const QString& program, int runs, const QString& floor) {
    std::vector<double> ms, floorMs;
    long long floorPeakKb = -1;
    for (int i = 0; i < runs; ++i) {
        // No USB polling and nothing at the TCP port: the program only starts and shows.
        const double t =
            TimeToShown(program, {"--no-hid", "--port", ClosedPort(), "--trace", "--no-modal"});
        if (t < 0)
            return Fail(QStringLiteral("%1 showed no main window").arg(program));
        ms.push_back(t);
        if (floor.isEmpty())
            continue;
        const double f = TimeToShown(floor, {}, i + 1 == runs ? &floorPeakKb : nullptr);
        if (f < 0)
            return Fail(QStringLiteral("%1 showed no window").arg(floor));
        floorMs.push_back(f);
    }
    Out("startup_median_ms", Median(ms));
    Out("startup_best_ms", *std::min_element(ms.begin(), ms.end()));
    if (!floor.isEmpty()) {
        Out("floor_startup_median_ms", Median(floorMs));
        Out("startup_floor_ratio", Median(ms) / Median(floorMs));
        Out("floor_peak_rss_kb", double(floorPeakKb));
    }
    return 0;
}

// How a load is measured: the options after IDLE_SECONDS.
struct LoadOptions {
    bool classic = false;  // "classic": the program runs with --classic-timing
    QString tag;           // "tag=NAME": the figures' names end in "_NAME"
    QStringList simulator; // anything else: passed on to the simulator (--baud 115200)
};

LoadOptions ParseLoadOptions(const QStringList& args) {
    LoadOptions o;
    for (const QString& a : args) {
        if (a == "classic")
            o.classic = true;
        else if (a.startsWith("tag="))
            o.tag = a.mid(4);
        else
            o.simulator << a;
    }
    return o;
}

int Load(bool tcp, const QString& program, const QString& simulator, int idleSeconds,
         const LoadOptions& options) {
    const bool classic = options.classic;
    QProcess sim;
    sim.setProcessChannelMode(QProcess::SeparateChannels);
    sim.setStandardErrorFile(QProcess::nullDevice());
    sim.start(simulator, (tcp ? QStringList{"--port", "0"} : QStringList{"--no-tcp", "--pty"}) +
                             options.simulator);
    const auto where = WaitLine(
        sim, QRegularExpression(tcp ? "^listening on 127\\.0\\.0\\.1:\\d+$" : "^/dev/"), 5000);
    if (!where) {
        Stop(sim);
        return Fail(QStringLiteral("the simulator did not start"));
    }
    QStringList args{"--no-hid", "--trace", "--no-modal"};
    if (classic)
        args << "--classic-timing";
    if (tcp)
        args << "--port" << where->section(':', -1);
    else
        args << "--serial" << *where << "--port" << ClosedPort();

    QProcess tool;
    tool.setProcessEnvironment(OffscreenEnv());
    tool.setStandardErrorFile(QProcess::nullDevice());
    tool.start(program, args);
    // A status line on the way says whether the link fell back to the specified pacing.
    bool fellBack = false;
    const auto waitSaying = [&](const QString& pattern, int timeoutMs) {
        const QRegularExpression re(pattern + "|Slow link timing in use");
        std::optional<QString> line;
        while ((line = WaitLine(tool, re, timeoutMs)) && line->contains("Slow link"))
            fellBack = true;
        return line;
    };
    const auto linking = waitSaying("status: Linking\\.\\.\\.$", 30000);
    const auto online = linking ? waitSaying("^\\d+ ms  online$", 60000) : std::nullopt;
    if (!online) {
        Stop(tool);
        Stop(sim);
        return Fail(QStringLiteral("%1 did not link").arg(program));
    }
    const QString kind = QString(tcp ? "tcp" : "serial") + (classic ? "_classic" : "") +
                         (options.tag.isEmpty() ? QString() : "_" + options.tag);
    Out(qPrintable(QStringLiteral("load_%1_ms").arg(kind)),
        double(TraceMs(*online) - TraceMs(*linking)));
    Out(qPrintable(QStringLiteral("online_%1_ms").arg(kind)), double(TraceMs(*online)));
    Out(qPrintable(QStringLiteral("fell_back_%1").arg(kind)), fellBack ? 1 : 0);

    // Let the online step's writes and the first redraws settle before the figures.
    QThread::msleep(1000);
    Out(qPrintable(QStringLiteral("peak_rss_%1_kb").arg(kind)),
        double(PeakRssKb(tool.processId())));
    if (idleSeconds > 0) {
        QElapsedTimer wall;
        const double before = CpuSeconds(tool.processId());
        const long long wokeBefore = Wakeups(tool.processId());
        const double runsBefore = MainThreadRuns(tool.processId());
        wall.start();
        QThread::sleep(idleSeconds);
        const double used = CpuSeconds(tool.processId()) - before;
        const long long woke = Wakeups(tool.processId()) - wokeBefore;
        const double runs = MainThreadRuns(tool.processId()) - runsBefore;
        const double seconds = double(wall.nsecsElapsed()) / 1e9;
        // Still online: a lost link would have printed its message and status.
        tool.waitForReadyRead(10);
        const QString rest = QString::fromUtf8(tool.readAll());
        if (rest.contains("Off Line")) {
            Stop(tool);
            Stop(sim);
            return Fail(QStringLiteral("the link was lost while idle"));
        }
        Out(qPrintable(QStringLiteral("idle_cpu_%1_percent").arg(kind)), 100.0 * used / seconds);
        Out(qPrintable(QStringLiteral("idle_seconds_%1").arg(kind)), seconds);
        Out(qPrintable(QStringLiteral("idle_wakeups_%1_per_s").arg(kind)), double(woke) / seconds);
        if (runsBefore >= 0)
            Out(qPrintable(QStringLiteral("idle_gui_wakeups_%1_per_s").arg(kind)), runs / seconds);
    }
    Stop(tool);
    Stop(sim);
    return 0;
}

// dspctl backup over TCP from the simulator, from starting dspctl to its exit (the link-up,
// the whole read, the file written, the goodbye).
int CtlBackup(const QString& ctl, const QString& simulator, bool classic) {
    QProcess sim;
    sim.setProcessChannelMode(QProcess::SeparateChannels);
    sim.setStandardErrorFile(QProcess::nullDevice());
    sim.start(simulator, {"--port", "0"});
    const auto where =
        WaitLine(sim, QRegularExpression("^listening on 127\\.0\\.0\\.1:\\d+$"), 5000);
    QTemporaryDir dir;
    if (!where || !dir.isValid()) {
        Stop(sim);
        return Fail(QStringLiteral("the simulator did not start"));
    }
    QStringList args{"--port", where->section(':', -1), "backup", dir.filePath("probe.Nddt")};
    if (classic)
        args.prepend("--classic-timing");
    QProcess p;
    p.setProcessEnvironment(OffscreenEnv());
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    p.start(ctl, args);
    const bool done = p.waitForFinished(120000) && p.exitCode() == 0;
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    Stop(p);
    Stop(sim);
    if (!done)
        return Fail(QStringLiteral("%1 backup failed").arg(ctl));
    Out(classic ? "ctl_backup_classic_ms" : "ctl_backup_ms", ms);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList a = QCoreApplication::arguments();
    if (a.size() >= 3 && a[1] == "startup")
        return StartUp(a[2], a.size() > 3 ? std::max(1, a[3].toInt()) : 5, a.value(4));
    if (a.size() >= 5 && a[1] == "load" && (a[2] == "tcp" || a[2] == "serial"))
        return Load(a[2] == "tcp", a[3], a[4], a.size() > 5 ? a[5].toInt() : 0,
                    ParseLoadOptions(a.mid(6)));
    if (a.size() >= 4 && a[1] == "ctl")
        return CtlBackup(a[2], a[3], a.size() > 4 && a[4] == "classic");
    std::fprintf(stderr, "usage: dspprobe startup PROGRAM [RUNS] [FLOOR]\n"
                         "       dspprobe ctl DSPCTL SIMULATOR [classic]\n"
                         "       dspprobe load tcp|serial PROGRAM SIMULATOR [IDLE_SECONDS] "
                         "[classic] [tag=NAME] [SIMULATOR OPTIONS...]\n");
    return 2;
}
