#pragma once

#include <QTcpSocket>

#include "link/io/TransportsIo.h"

namespace dsp {

// TCP link to the device's network module (ClientSocket1): a non-blocking client socket.
// The device closing or refusing the connection is reported (PeerGone); other socket errors
// are swallowed and show up only as missing answers.
class TcpTransport : public IoTransport {
    Q_OBJECT
public:
    explicit TcpTransport(QObject* parent = nullptr);

    TransportKind Kind() const override { return TransportKind::Tcp; }
    // Connected, or connecting: bytes sent while connecting go out once connected.
    bool Ready() const override;
    void Send(std::span<const uint8_t> bytes) override;

    // TcpBtnClick: drops any connection and connects to host:port without waiting.
    // A port text that is not a port number makes no connection and returns false.
    bool Connect(const QString& host, const QString& portText);
    void Close();
    bool IsConnected() const;

    // "ADDR:PORT" of the last connect.
    QString Where() const { return where_; }

    // Port text to a port number; 0 when it is not one (empty, not a number, out of range).
    static quint16 ParsePort(const QString& portText);

signals:
    // The device closed the connection, or refused it: known at once, no time-out needed.
    void PeerGone(bool refused);

private:
    void OnReadyRead();

    QTcpSocket socket_;
    QString where_;
    // Frames sent while the connection is being made; written once it is established, so
    // the search's hello is not lost to a socket that is not connected yet.
    QByteArray pending_;
};

} // namespace dsp
