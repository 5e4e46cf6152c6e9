#pragma once

// A private PulseAudio daemon in which what is played comes back as the default input: a null
// sink (the default output) whose monitor, remapped to an ordinary source, is the default
// source. It listens only on a socket in its own temporary runtime folder, so tests running
// at the same time cannot meet it, and it is stopped with the object.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

namespace dsp::test {

class LoopPulseServer {
public:
    ~LoopPulseServer() { Stop(); }

    bool Start() {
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
        QFile script(root + "/default.pa");
        // The monitor itself is not offered as an input by the audio library; the remapped
        // source carries the same samples as an ordinary input.
        if (!script.open(QIODevice::WriteOnly) ||
            script.write("load-module module-null-sink sink_name=loop rate=48000 "
                         "format=float32le channels=1\n"
                         "load-module module-remap-source master=loop.monitor source_name=back\n"
                         "set-default-sink loop\n"
                         "set-default-source back\n") < 0) {
            error_ = "cannot write the server's script";
            return false;
        }
        script.close();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* var :
             {"HOME", "XDG_RUNTIME_DIR", "PULSE_RUNTIME_PATH", "PULSE_STATE_PATH"}) {
            env.insert(var, root);
        }
        env.remove("PULSE_SERVER");
        env.remove("DBUS_SESSION_BUS_ADDRESS");
        process_.setProcessEnvironment(env);
        process_.setProcessChannelMode(QProcess::MergedChannels);
        process_.start(exe, {"--daemonize=no", "--exit-idle-time=-1", "--system=false", "-n",
                             "--use-pid-file=no", "--log-target=stderr", "-L",
                             "module-native-protocol-unix auth-anonymous=1 socket=" + socket_, "-F",
                             script.fileName()});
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
            error_ = "pulseaudio opened no socket";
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

    QByteArray Address() const { return "unix:" + socket_.toLocal8Bit(); }
    QString Error() const { return error_; }

private:
    QTemporaryDir dir_{QDir::tempPath() + "/dsp-analyzer-pulse-XXXXXX"};
    QProcess process_;
    QString socket_;
    QString error_;
};

} // namespace dsp::test
