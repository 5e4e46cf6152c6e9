#include "link/io/TcpTransport.h"

#include "link/io/IoLog.h"

namespace dsp {

TcpTransport::TcpTransport(QObject* parent) : IoTransport(parent), socket_(this) {
    connect(&socket_, &QTcpSocket::readyRead, this, &TcpTransport::OnReadyRead);
    connect(&socket_, &QAbstractSocket::connected, this, [this] {
        if (pending_.isEmpty())
            return;
        socket_.write(pending_);
        pending_.clear();
    });
    connect(&socket_, &QAbstractSocket::errorOccurred, this, [this](auto error) {
        qCDebug(lcLink) << "tcp error" << error << socket_.errorString();
        if (error == QAbstractSocket::RemoteHostClosedError)
            emit PeerGone(false);
        else if (error == QAbstractSocket::ConnectionRefusedError)
            emit PeerGone(true);
        // Other errors: the link notices a dead socket by its time-outs.
    });
}

bool TcpTransport::Ready() const {
    const auto s = socket_.state();
    return s == QAbstractSocket::ConnectedState || s == QAbstractSocket::ConnectingState ||
           s == QAbstractSocket::HostLookupState;
}

bool TcpTransport::IsConnected() const {
    return socket_.state() == QAbstractSocket::ConnectedState;
}

quint16 TcpTransport::ParsePort(const QString& portText) {
    bool ok = false;
    const uint port = portText.trimmed().toUInt(&ok);
    return ok && port > 0 && port <= 65535 ? quint16(port) : 0;
}

bool TcpTransport::Connect(const QString& host, const QString& portText) {
    socket_.abort();
    pending_.clear();
    const quint16 port = ParsePort(portText);
    if (port == 0) {
        qCDebug(lcLink) << "tcp: no connection, port text is not a number:" << portText;
        return false;
    }
    where_ = host.trimmed() + ':' + QString::number(port);
    qCDebug(lcLink) << "tcp connect" << host << port;
    socket_.connectToHost(host.trimmed(), port);
    return true;
}

void TcpTransport::Close() {
    socket_.abort();
    pending_.clear();
}

void TcpTransport::Send(std::span<const uint8_t> bytes) {
    if (!Ready())
        return; // not connected: the frame is dropped
    qCDebug(lcLink) << "tcp tx"
                    << QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                  qsizetype(bytes.size()))
                           .toHex(' ');
    const char* data = reinterpret_cast<const char*>(bytes.data());
    if (socket_.state() != QAbstractSocket::ConnectedState) {
        pending_.append(data, qsizetype(bytes.size()));
        return;
    }
    socket_.write(data, qint64(bytes.size()));
}

void TcpTransport::OnReadyRead() {
    const QByteArray bytes = socket_.readAll();
    if (bytes.isEmpty())
        return;
    qCDebug(lcLink) << "tcp rx" << bytes.toHex(' ');
    emit BytesReceived(bytes);
}

} // namespace dsp
