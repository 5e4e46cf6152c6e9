#include "link/WritePath.h"

#include "link/Frames.h"
#include "link/LinkMachine.h"
#include "params/SectionMap.h"
#include "params/SlotLayout.h"

namespace dsp {

namespace {

void ArmFollowUp(LinkContext& ctx, Address device) {
    ctx.Vars.PendingAction = CommandFollowUp(device);
    if (device == kAddrRecall1 || device == kAddrRecall2) {
        LinkLabelWindow(ctx, kTextLoading);
        ctx.Vars.LinkState = 0;
        ctx.Vars.MissCount = 0;
    }
}

} // namespace

Address MapAddress(const LinkContext& ctx, Address view) {
    return MapAddress(view, ctx.ProgramVariant, ctx.Page, ctx.Store.DeviceTable);
}

int CommandFollowUp(Address device) {
    switch (device) {
    case kAddrRecall1:
        return 2;
    case kAddrNameWrite1:
        return 3;
    case kAddrNameWrite2:
        return 23;
    case kAddrRecall2:
        return 22;
    default:
        return 0;
    }
}

Address StoreValue(LinkContext& ctx, Address view, int32_t value, int32_t* before) {
    ctx.Store.ViewTable[view] = value;
    const Address device = MapAddress(ctx, view);
    // Page selections outside their ranges would point past the table: store nothing more.
    if (IsValidAddress(device)) {
        if (before)
            *before = ctx.Store.DeviceTable[device];
        ctx.Store.DeviceTable[device] = value;
    }
    return device;
}

void SendDatatoMCU(LinkContext& ctx, Address view, int32_t value) {
    if (!IsValidAddress(view))
        return;
    int32_t before = value;
    const Address device = StoreValue(ctx, view, value, &before);
    if (view == MakeAddress(SecMusic, 0))
        ctx.Hooks.SetMusicGainEnabled(MusicGainEnabled(ctx.Store.DeviceTable));
    if (!IsValidAddress(device))
        return;
    // A control's own edit (not a page being loaded from the tables) is offered to the undo
    // history.
    if (ctx.Recorder && !ctx.Page.Refreshing && before != value)
        ctx.Recorder->ValueStored(device, before, value);
    SendStoredValue(ctx, device, value);
}

void SendDeviceValue(LinkContext& ctx, Address device, int32_t value) {
    if (!IsValidAddress(device))
        return;
    ctx.Store.DeviceTable[device] = value;
    SendStoredValue(ctx, device, value);
}

void SendStoredValue(LinkContext& ctx, Address device, int32_t value) {
    LinkVars& v = ctx.Vars;
    if (ctx.Page.SuppressSend || v.LinkState != 2)
        return;
    // The idle ticks that passed before this edit count before it resets them.
    ctx.Endpoints.HoldTicksUpToNow();
    v.IdleTicks = 0;
    if (!v.LineFree || !v.Queue.Empty()) {
        v.Queue.QueuePut(device, value);
        return;
    }
    v.StepState = 0;
    ArmFollowUp(ctx, device);
    v.Queue.Reset();
    v.Queue.QueuePut(device, value);
    v.Queue.QueueTake();
    SendData(ctx.Ports, WRWrite, device, static_cast<uint16_t>(value));
    v.LineFree = false;
    v.WriteUnconfirmed = true;
}

void SendEQDatatoMCU(LinkContext& ctx, Address view, int32_t value) {
    SendDatatoMCU(ctx, view, value);
    ctx.Vars.LineFree = false;
}

bool SendNextQueued(LinkContext& ctx) {
    LinkVars& v = ctx.Vars;
    if (!v.LineFree || v.Queue.Empty())
        return false;
    v.MissCount = 0;
    v.IdleTicks = 0;
    const int pos = v.Queue.QueueTake();
    SendData(ctx.Ports, WRWrite, v.Queue.AddressAt(pos),
             static_cast<uint16_t>(v.Queue.ValueAt(pos)));
    v.LineFree = false;
    v.WriteUnconfirmed = true;
    return true;
}

void ResendLastWrite(LinkContext& ctx) {
    const SendQueue& q = ctx.Vars.Queue;
    SendData(ctx.Ports, WRWrite, q.AddressAt(q.QueueReadPos),
             static_cast<uint16_t>(q.ValueAt(q.QueueReadPos)));
}

void RebuildView(LinkContext& ctx) {
    ParamTable& view = ctx.Store.ViewTable;
    const ParamTable& device = ctx.Store.DeviceTable;
    for (int s : ViewSections) {
        for (int t = 0; t < SlotCount[s]; ++t) {
            const Address d = MapAddress(ctx, MakeAddress(s, t));
            if (IsValidAddress(d))
                view.At(s, t) = device[d];
        }
    }
    ctx.Hooks.SetMusicGainEnabled(MusicGainEnabled(device));

    if (ctx.ProgramVariant == Variant::A) {
        const int singDisco = SingOrDisco(ctx.Page);
        for (int b : {5, 13, 17}) {
            view.At(b + 2, kOutDelay) = device.At(b + 2 + singDisco, kOutDelay);
            view.At(b + 2, kOutMute) = device.At(b + 2 + singDisco, kOutMute);
        }
        for (int b : {5, 13, 17}) {
            if (b <= ctx.Page.OutputSection && ctx.Page.OutputSection <= b + 3) {
                ctx.Hooks.RebindRightChannel(b + 2);
                break;
            }
        }
    }
    ctx.Hooks.RebindAuxGains();
}

} // namespace dsp
