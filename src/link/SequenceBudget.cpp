#include "link/SequenceBudget.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "link/LinkMachine.h"

namespace dsp {

namespace {

constexpr int kFirstNameStep = 30;
constexpr int kSecondNameStep = 37;
constexpr int kLastSectionStep = 25; // sections 26 to 29 are skipped
constexpr int kStageTicks = 31 + 21; // a request that goes through its time-out to its repeat
constexpr int kFailTicks = 100;
constexpr int kStepItems[] = {0x1E00, 0x1E01, 0x1E02, 0x1E03, 0x1E04, 0x1E05,
                              0x1E15, 0x1E20, 0x1E21, 0x1E22, 0x1E14, 0x1E17};

int SectionRequests(int step, bool hid) {
    return hid ? LastPacket(step) + 1 : 1;
}

} // namespace

int SequenceRequests(int first, int total, int mode, bool hid) {
    // Over USB HID the first packet goes out twice: once when the sequence starts, once at
    // the first advance.
    int n = hid ? 1 : 0;
    if (mode == 2) {
        for (int s = first; s <= total; ++s)
            n += SectionRequests(s, hid);
        return n;
    }
    for (int step = first; step < total; ++step) {
        if (step < kFirstNameStep)
            n += step <= kLastSectionStep ? SectionRequests(step, hid) : 0;
        else if (step == kFirstNameStep)
            n += ModeCount;
        else if (step == kSecondNameStep)
            n += ModeCount + 1; // name 0 is asked for twice
        else
            n += 1;
    }
    if (mode == 1)
        n += SectionRequests(kLastSectionStep, hid); // the read-back of section 25
    return n;
}

int SequenceBudgetTicks(int requests) {
    const int retries = std::max(kBudgetMinRetries, requests / kBudgetRequestsPerRetry);
    return 3 * requests + retries * kStageTicks + kFailTicks;
}

void StartSequenceBudget(LinkContext& ctx) {
    LinkVars& v = ctx.Vars;
    const bool hid = ctx.Ports.Transport == TransportKind::UsbHid;
    v.SequenceTicks = 0;
    v.SequenceBudget =
        SequenceBudgetTicks(SequenceRequests(v.StepPos, v.StepTotal, v.StepMode, hid));
}

bool SequenceBudgetSpent(LinkContext& ctx, int tickMs) {
    LinkVars& v = ctx.Vars;
    if (v.SequenceBudget <= 0 || ++v.SequenceTicks <= v.SequenceBudget)
        return false;
    const bool hid = ctx.Ports.Transport == TransportKind::UsbHid;
    const long seconds = std::lround(double(v.SequenceTicks) * tickMs / 1000.0);
    LinkFailure f;
    f.English = "no progress for " + std::to_string(seconds) + " s at " + StepWhere(v, hid, false);
    f.Chinese = std::to_string(seconds) + " 秒无进展，停在" + StepWhere(v, hid, true);
    v.SequenceBudget = 0;
    v.StepState = 0;
    LinkFailed(ctx, f);
    return true;
}

std::string StepWhere(const LinkVars& v, bool hid, bool chinese) {
    const int step = v.StepPos;
    if (step < kFirstNameStep || (v.StepMode != 0 && step >= v.StepTotal)) {
        const int section = step < kFirstNameStep ? step : kLastSectionStep;
        std::string where = (chinese ? "参数段 " : "section ") + std::to_string(section);
        if (hid) {
            const int packet = v.PacketIndex > 0 ? v.PacketIndex - 1 : 0;
            where += (chinese ? " 数据包 " : " packet ") + std::to_string(packet);
        }
        return where;
    }
    if (step == kFirstNameStep || step == kSecondNameStep) {
        const int bank = step == kFirstNameStep ? 1 : 2;
        const int name = v.NameIndex > 0 ? v.NameIndex - 1 : 0;
        if (chinese)
            return "第 " + std::to_string(bank) + " 组模式名 " + std::to_string(name);
        return "mode name " + std::to_string(name) + " of bank " + std::to_string(bank);
    }
    char item[8];
    const int index = step - kFirstNameStep;
    std::snprintf(item, sizeof item, "0x%04X",
                  index < int(std::size(kStepItems)) ? kStepItems[index] : 0);
    return (chinese ? "系统项 " : "system item ") + std::string(item);
}

} // namespace dsp
