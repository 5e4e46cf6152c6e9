#include "link/io/SerialTransport.h"

#include <QSerialPortInfo>
#include <chrono>
#include <future>
#include <mutex>

#include "link/io/IoLog.h"

namespace dsp {

namespace {

QStringList ListSystemPorts() {
    QStringList names;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        names << info.portName();
    return names;
}

// A listing started ahead, and when.
struct AheadListing {
    std::mutex lock;
    std::future<QStringList> names;
    std::chrono::steady_clock::time_point started;
};

AheadListing& Ahead() {
    static AheadListing ahead;
    return ahead;
}

constexpr auto kAheadFresh = std::chrono::seconds(1);

} // namespace

SerialTransport::SerialTransport(QObject* parent) : IoTransport(parent), port_(this) {
    connect(&port_, &QSerialPort::readyRead, this, &SerialTransport::OnReadyRead);
    connect(&port_, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError e) {
        if (e != QSerialPort::NoError)
            qCDebug(lcLink) << "serial error" << e << port_.errorString();
        // The port went away (cable pulled, device gone): close it, or the notifier keeps
        // firing the same error in a busy loop. Queued, as the port is inside its own call.
        if (e == QSerialPort::ResourceError)
            QMetaObject::invokeMethod(
                this, [this] { port_.close(); }, Qt::QueuedConnection);
    });
}

QStringList SerialTransport::SystemPortNames() {
    AheadListing& ahead = Ahead();
    std::future<QStringList> names;
    std::chrono::steady_clock::time_point started;
    {
        const std::lock_guard<std::mutex> hold(ahead.lock);
        names = std::move(ahead.names);
        started = ahead.started;
    }
    if (names.valid()) {
        QStringList listed = names.get();
        if (std::chrono::steady_clock::now() - started < kAheadFresh)
            return listed;
    }
    return ListSystemPorts();
}

void SerialTransport::ListSystemPortsAhead() {
    AheadListing& ahead = Ahead();
    const std::lock_guard<std::mutex> hold(ahead.lock);
    if (ahead.names.valid())
        return;
    ahead.started = std::chrono::steady_clock::now();
    ahead.names = std::async(std::launch::async, ListSystemPorts);
}

QStringList SerialTransport::PortNames() const {
    return WithAddedPorts(SystemPortNames());
}

QStringList SerialTransport::WithAddedPorts(QStringList names) const {
    for (const QString& name : added_) {
        if (!names.contains(name))
            names << name;
    }
    return names;
}

void SerialTransport::AddPortName(const QString& name) {
    if (!name.isEmpty() && !added_.contains(name))
        added_ << name;
}

bool SerialTransport::Open(const QString& name) {
    Close();
    port_.setPortName(name);
    if (!port_.open(QIODevice::ReadWrite)) {
        qCDebug(lcLink) << "serial open failed" << name << port_.errorString();
        return false;
    }
    // Line settings after opening; a setting a port cannot take (a pseudo-terminal has no
    // modem lines) is ignored like the opening errors.
    port_.setBaudRate(QSerialPort::Baud115200);
    port_.setDataBits(QSerialPort::Data8);
    port_.setParity(QSerialPort::NoParity);
    port_.setStopBits(QSerialPort::OneStop);
    port_.setFlowControl(QSerialPort::NoFlowControl);
    port_.setDataTerminalReady(true);
    port_.setRequestToSend(true);
    port_.clearError();
    qCDebug(lcLink) << "serial open" << name;
    return true;
}

void SerialTransport::Close() {
    if (port_.isOpen())
        port_.close();
}

void SerialTransport::Send(std::span<const uint8_t> bytes) {
    if (!port_.isOpen())
        return;
    const QByteArray frame(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    qCDebug(lcLink) << "serial tx" << frame.toHex(' ');
    port_.write(frame);
}

void SerialTransport::OnReadyRead() {
    const QByteArray bytes = port_.readAll();
    if (bytes.isEmpty())
        return;
    qCDebug(lcLink) << "serial rx" << bytes.toHex(' ');
    emit BytesReceived(bytes);
}

} // namespace dsp
