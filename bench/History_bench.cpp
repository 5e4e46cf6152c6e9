// A/B switch of one output's whole EQ (10 bands, 50 values) in the tuning program as it runs,
// against the simulator's device model behind a fake TCP link that answers each frame within
// `ack_ms`: time from the switch (the key B) to the last value acknowledged, on a fast link
// (each write right after the previous answer) and with classic timing (each on the next
// 20 ms tick after it). The reference in the same run is the other way to get there: the same
// 50 values as 50 separate edits through the write path, one after another without waiting.
#include <QElapsedTimer>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <span>

#include "BenchApp.h"
#include "app/LinkOptions.h"
#include "app/LinkView.h"
#include "app/MainWindow.h"
#include "app/TunerApp.h"
#include "history/ui/HistoryController.h"
#include "link/FrameParser.h"
#include "link/LinkMachine.h"
#include "link/WritePath.h"
#include "link/io/LinkDriver.h"
#include "params/SectionMap.h"
#include "params/SlotLayout.h"
#include "sim/device/DeviceModel.h"
#include "sim/device/FakeDeviceTransport.h"

namespace {

using namespace dsp;
using bench::App;
using bench::RunUntil;

// The program online with the device model on a fake TCP link, answers delivered by the
// millisecond on the GUI thread.
struct AbRig {
    sim::DeviceModel model{Variant::A};
    sim::FakeDeviceTransport device;
    TunerProgram program;
    QTimer pump;
    QElapsedTimer clock;

    AbRig(int ackMs, bool fast)
        : device(model, TransportKind::Tcp, sim::FaultConfig{.delayMs = ackMs}),
          program(Variant::A, Options()) {
        LinkDriver& d = program.Driver();
        program.View().MessageBox = [](QWidget*, const LinkMessage&) {};
        d.SetTcpEnabled(false);
        d.Ports().For(TransportKind::Tcp) = &device;
        device.SetReceiver([this](std::span<const uint8_t> bytes) {
            program.Driver().Run([&](LinkContext& c) { ClientSocket1Read(c, bytes); });
        });
        clock.start();
        pump.setTimerType(Qt::PreciseTimer);
        pump.setInterval(1);
        QObject::connect(&pump, &QTimer::timeout,
                         [this] { device.Advance(int(clock.elapsed() - device.NowMs())); });
        pump.start();
        program.Main().show();
        RunUntil([] { return false; }, 50);
        d.Ports().Transport = TransportKind::Tcp;
        d.Vars().LineFree = true;
        d.DisCheck(ModeOnline);
        // As a link started on a device that answers in time: writes paced by the answers.
        d.Vars().AnswerPaced = fast;
        RunUntil([&] { return Settled(); }, 2000);
    }

    static LinkOptions Options() {
        LinkOptions o;
        o.NoHid = true;
        return o;
    }

    bool Settled() {
        const LinkVars& v = program.Driver().Vars();
        return program.History().Writer().Idle() && v.Queue.Empty() && v.LineFree &&
               device.Pending() == 0;
    }

    // Output 1 (sing)'s EQ: every band's type, frequency, gain and both Qs, one value apart
    // from what the device holds.
    std::vector<std::pair<Address, int32_t>> OtherEq(int shift) {
        std::vector<std::pair<Address, int32_t>> values;
        const ParamTable& t = program.Main().params().DeviceTable;
        for (int b = 0; b < BandCount[SecOut]; ++b)
            for (int i = 0; i < kBandSlots; ++i) {
                const Address a = MakeAddress(SecOut, BandSlot(SecOut, b, i));
                const int32_t v = i == 0 ? (t[a] == 1 ? 2 : 1) : t[a] + shift;
                values.emplace_back(a, v);
            }
        return values;
    }
};

// Time until everything written has been acknowledged.
double TimeToAcknowledged(AbRig& rig, const std::function<void()>& start) {
    QElapsedTimer t;
    t.start();
    start();
    if (!RunUntil([&] { return rig.Settled(); }, 20000))
        return -1;
    return double(t.nsecsElapsed()) / 1e6;
}

void BM_AbSwitchOneOutputEq(benchmark::State& st) {
    App();
    AbRig rig(int(st.range(0)), st.range(1) != 0);
    HistoryController& h = rig.program.History();
    LinkDriver& d = rig.program.Driver();
    h.StoreA();
    for (const auto& [a, v] : rig.OtherEq(3))
        d.Run([&](LinkContext& c) { SendDatatoMCU(c, a, v); });
    RunUntil([&] { return rig.Settled(); }, 5000);
    h.StoreB();
    double switchMs = 0, editsMs = 0;
    int values = 0, n = 0;
    for (auto _ : st) {
        int written = 0;
        const double ms = TimeToAcknowledged(rig, [&] { written = h.SwitchAb(); });
        if (ms < 0 || written != 50) {
            st.SkipWithError("the switch did not write 50 values or was not acknowledged");
            return;
        }
        st.SetIterationTime(ms / 1000);
        switchMs += ms;
        values = written;
        // The reference: the same number of values as separate edits.
        const auto edits = rig.OtherEq(n % 2 == 0 ? 1 : -1);
        editsMs += TimeToAcknowledged(rig, [&] {
            for (const auto& [a, v] : edits)
                d.Run([&](LinkContext& c) { SendDatatoMCU(c, a, v); });
        });
        // Back to the stored state so the next switch has the same difference.
        h.Ab().SetActive(n % 2 == 0 ? AbSlot::A : AbSlot::B);
        TimeToAcknowledged(rig, [&] {
            const ParamTable* s = h.Ab().Get(h.Ab().Active());
            for (const auto& [a, v] : edits)
                d.Run([&](LinkContext& c) { SendDatatoMCU(c, a, (*s)[a]); });
        });
        ++n;
    }
    st.counters["values"] = values;
    st.counters["switch_ms"] = switchMs / n;
    st.counters["edits_ms"] = editsMs / n;
    st.counters["ratio"] = switchMs / editsMs; // switch / separate edits
}
// Acknowledgement delay of the device in milliseconds (at once, and 5 ms: a network module),
// and fast link (1) or classic timing (0).
BENCHMARK(BM_AbSwitchOneOutputEq)
    ->ArgNames({"ack_ms", "fast"})
    ->Args({0, 1})
    ->Args({5, 1})
    ->Args({0, 0})
    ->Args({5, 0})
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

} // namespace
