#include "sim/device/FakeDeviceTransport.h"

#include <algorithm>

namespace dsp::sim {

namespace {
constexpr size_t kFakeHidOutputReport = kHidReportPayload + 1;
}

FakeDeviceTransport::FakeDeviceTransport(DeviceModel& model, TransportKind kind, FaultConfig faults)
    : kind_(kind), endpoint_(model, kind, faults) {}

size_t FakeDeviceTransport::OutputReportLength() const {
    return kind_ == TransportKind::UsbHid ? kFakeHidOutputReport : 0;
}

void FakeDeviceTransport::Send(std::span<const uint8_t> bytes) {
    if (!connected_)
        return;
    sent_.emplace_back(bytes.begin(), bytes.end());
    Queue(kind_ == TransportKind::UsbHid ? endpoint_.FeedReport(bytes)
                                         : endpoint_.FeedBytes(bytes));
}

void FakeDeviceTransport::Queue(EndpointOutput out) {
    for (Chunk& c : out.chunks) {
        // In order, as on a real line: never before the answer in front of it.
        int64_t due = nowMs_ + c.delayMs;
        if (!queue_.empty())
            due = std::max(due, queue_.back().dueMs);
        queue_.push_back({due, std::move(c.bytes)});
    }
    if (out.close)
        connected_ = false;
}

void FakeDeviceTransport::ReleaseHeld() {
    if (!endpoint_.Holding())
        return;
    if (endpoint_.HeldSerial() != heldSerial_) {
        heldSerial_ = endpoint_.HeldSerial();
        heldSinceMs_ = nowMs_;
        return;
    }
    if (nowMs_ - heldSinceMs_ >= SimEndpoint::kJoinHoldMs)
        Queue(endpoint_.ReleaseHeld());
}

void FakeDeviceTransport::Deliver(std::vector<uint8_t> bytes) {
    if (receiver_)
        receiver_(bytes);
}

int FakeDeviceTransport::Pump() {
    int n = 0;
    // Answers are queued in order with non-decreasing due times.
    while (!queue_.empty() && queue_.front().dueMs <= nowMs_) {
        std::vector<uint8_t> bytes = std::move(queue_.front().bytes);
        queue_.pop_front();
        Deliver(std::move(bytes)); // the receiver may send again, appending to the queue
        ++n;
    }
    return n;
}

int FakeDeviceTransport::Advance(int ms) {
    nowMs_ += ms;
    ReleaseHeld();
    return Pump();
}

int FakeDeviceTransport::PumpAll() {
    int n = 0;
    while (!queue_.empty()) {
        std::vector<uint8_t> bytes = std::move(queue_.front().bytes);
        queue_.pop_front();
        Deliver(std::move(bytes));
        ++n;
    }
    return n;
}

} // namespace dsp::sim
