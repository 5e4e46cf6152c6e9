#pragma once

// A private PulseAudio daemon for tests that need a sound server and no sound card. It listens
// only on a socket in its own temporary runtime folder, so tests running at the same time
// cannot meet it, and it is stopped with the object.

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

namespace dsp::test {

class PrivatePulseServer {
public:
    ~PrivatePulseServer() { Stop(); }

    // Starts the daemon with the given modules (each loaded with -L) and start-up script and
    // waits for its socket. On failure Error() says why.
    bool Start(const QStringList& modules, const QByteArray& script) {
        const QString exe = QStandardPaths::findExecutable("pulseaudio");
        if (exe.isEmpty()) {
            error_ = "pulseaudio is not installed";
            return false;
        }
        if (!dir_.isValid()) {
            error_ = "no temporary folder";
            return false;
        }
        const QString root = dir_.path();
        socket_ = root + "/native";
        QFile file(root + "/default.pa");
        if (!file.open(QIODevice::WriteOnly) || file.write(script) < 0) {
            error_ = "cannot write " + file.fileName();
            return false;
        }
        file.close();

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* var :
             {"HOME", "XDG_RUNTIME_DIR", "PULSE_RUNTIME_PATH", "PULSE_STATE_PATH"}) {
            env.insert(var, root);
        }
        env.remove("PULSE_SERVER");
        env.remove("DBUS_SESSION_BUS_ADDRESS");
        process_.setProcessEnvironment(env);
        process_.setProcessChannelMode(QProcess::MergedChannels);
        QStringList args{"--daemonize=no",    "--exit-idle-time=-1", "--system=false", "-n",
                         "--use-pid-file=no", "--log-target=stderr"};
        for (const QString& module :
             modules +
                 QStringList{"module-native-protocol-unix auth-anonymous=1 socket=" + socket_}) {
            args << "-L" << module;
        }
        args << "-F" << file.fileName();
        process_.start(exe, args);
        if (!process_.waitForStarted(5000)) {
            error_ = "pulseaudio did not start: " + process_.errorString();
            return false;
        }
        QElapsedTimer waited;
        waited.start();
        while (!QFile::exists(socket_) && waited.elapsed() < 10000) {
            if (process_.state() != QProcess::Running) {
                error_ = "pulseaudio exited: " + QString::fromLocal8Bit(process_.readAll());
                return false;
            }
            QThread::msleep(20);
        }
        if (!QFile::exists(socket_)) {
            error_ = "pulseaudio opened no socket: " + QString::fromLocal8Bit(process_.readAll());
            Stop();
            return false;
        }
        return true;
    }

    void Stop() {
        if (process_.state() != QProcess::NotRunning) {
            process_.terminate();
            if (!process_.waitForFinished(5000)) {
                process_.kill();
                process_.waitForFinished(2000);
            }
        }
    }

    // The value for PULSE_SERVER that reaches this daemon.
    QByteArray Address() const { return "unix:" + socket_.toLocal8Bit(); }
    QString Error() const { return error_; }
    QByteArray Log() { return process_.readAll(); }

private:
    QTemporaryDir dir_{QDir::tempPath() + "/dsp-pulse-XXXXXX"};
    QProcess process_;
    QString socket_;
    QString error_;
};

} // namespace dsp::test
