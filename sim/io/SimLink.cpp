#include "sim/io/SimLink.h"

#include <QPointer>
#include <QTimer>
#include <algorithm>

#include "sim/io/SimLog.h"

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
    const int minGap = endpoint_.Faults().minGapMs;
    if (minGap > 0 && lastAnswerUs_ >= 0 &&
        clock_.nsecsElapsed() / 1000 - lastAnswerUs_ < qint64(minGap) * 1000) {
        qCDebug(lcSim) << "ignored: less than" << minGap << "ms after the last answer";
        return;
    }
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
    const qint64 gapUs = endpoint_.Faults().splitSize > 0 ? kSplitGapMs * 1000 : 0;
    const int baud = endpoint_.Faults().baud;
    const qint64 now = clock_.nsecsElapsed() / 1000;
    for (const Chunk& c : out.chunks) {
        // Never before the piece in front of it has gone out (plus the split gap), never
        // before its delay; at a line speed, its last byte arrives its bytes' time later.
        qint64 due = now + qint64(c.delayMs) * 1000;
        if (!line_.empty())
            due = std::max(due, line_.back().dueUs + gapUs);
        if (baud > 0) {
            due = std::max(due, lineFreeUs_) + qint64(c.bytes.size()) * 10 * 1000000 / baud;
            lineFreeUs_ = due;
        }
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
    const qint64 now = clock_.nsecsElapsed() / 1000;
    while (!line_.empty() && line_.front().dueUs <= now) {
        qCDebug(lcSim) << "tx" << line_.front().bytes.toHex(' ');
        write_(line_.front().bytes);
        line_.pop_front();
        lastAnswerUs_ = now;
    }
    if (!line_.empty()) {
        lineTimer_.start(int((line_.front().dueUs - now + 999) / 1000));
        return;
    }
    if (closing_) {
        closing_ = false;
        close_();
    }
}

} // namespace dsp::sim
