#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <deque>
#include <functional>

#include "sim/device/SimEndpoint.h"

namespace dsp::sim {

// Carries the answers of one simulated link to the tool with Qt timers: the delay fault,
// and a short gap between the pieces of a split answer so that they arrive as separate reads.
// Like a real line it sends one thing at a time and in order: the pieces of one answer go out
// before any piece of a later one, however the delays fall.
class SimLink : public QObject {
    Q_OBJECT
public:
    static constexpr int kSplitGapMs = 20;

    using Writer = std::function<void(const QByteArray&)>;
    using Closer = std::function<void()>;

    SimLink(DeviceModel& model, TransportKind link, const FaultConfig& faults, Writer write,
            Closer close, QObject* parent = nullptr);

    // Bytes from the tool, as read.
    void Feed(const QByteArray& bytes);
    SimEndpoint& Endpoint() { return endpoint_; }

private:
    struct Pending {
        QByteArray bytes;
        qint64 dueUs; // when the piece goes on the line
    };
    void Dispatch(const EndpointOutput& out);
    void SendDue();
    void ScheduleRelease();

    SimEndpoint endpoint_;
    QElapsedTimer clock_;
    std::deque<Pending> line_; // pieces waiting for their time, in the order they go out
    QTimer lineTimer_;
    bool closing_ = false;
    qint64 lineFreeUs_ = 0;    // at a line speed: when the last byte queued is through
    qint64 lastAnswerUs_ = -1; // when the last piece went out (for the minimum gap)
    Writer write_;
    Closer close_;
};

} // namespace dsp::sim
