#include "sim/SimLink.h"

#include <QPointer>
#include <QTimer>
#include <algorithm>

#include "sim/SimLog.h"

Q_LOGGING_CATEGORY(lcSim, "dspsim", QtInfoMsg)

namespace dsp::sim {

SimLink::SimLink(DeviceModel& model, TransportKind link, const FaultConfig& faults, Writer write,
                 Closer close, QObject* parent)
    : QObject(parent), endpoint_(model, link, faults), write_(std::move(write)),
      close_(std::move(close)) {
    clock_.start();
    lineTimer_.setSingleShot(true);
    connect(&lineTimer_, &QTimer::timeout, this, &SimLink::SendDue);
}

void SimLink::Feed(const QByteArray& bytes) {
    qCDebug(lcSim) << "rx" << bytes.toHex(' ');
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.constData());
    Dispatch(endpoint_.FeedBytes(std::span(data, size_t(bytes.size()))));
    ScheduleRelease();
}

void SimLink::ScheduleRelease() {
    if (!endpoint_.Holding())
        return;
    const int serial = endpoint_.HeldSerial();
    QTimer::singleShot(SimEndpoint::kJoinHoldMs, this, [this, serial] {
        if (endpoint_.Holding() && endpoint_.HeldSerial() == serial)
            Dispatch(endpoint_.ReleaseHeld());
    });
}

void SimLink::Dispatch(const EndpointOutput& out) {
    const int gap = endpoint_.Faults().splitSize > 0 ? kSplitGapMs : 0;
    const qint64 now = clock_.elapsed();
    for (const Chunk& c : out.chunks) {
        // Never before the piece in front of it (plus the split gap), never before its delay.
        qint64 due = now + c.delayMs;
        if (!line_.empty())
            due = std::max(due, line_.back().dueMs + gap);
        line_.push_back(
            {QByteArray(reinterpret_cast<const char*>(c.bytes.data()), qsizetype(c.bytes.size())),
             due});
    }
    if (out.close && !closing_) {
        closing_ = true;
        qCInfo(lcSim) << "closing the link after" << endpoint_.FramesReceived() << "frames";
    }
    SendDue();
}

void SimLink::SendDue() {
    const qint64 now = clock_.elapsed();
    while (!line_.empty() && line_.front().dueMs <= now) {
        qCDebug(lcSim) << "tx" << line_.front().bytes.toHex(' ');
        write_(line_.front().bytes);
        line_.pop_front();
    }
    if (!line_.empty()) {
        lineTimer_.start(int(line_.front().dueMs - now));
        return;
    }
    if (closing_) {
        closing_ = false;
        close_();
    }
}

} // namespace dsp::sim
