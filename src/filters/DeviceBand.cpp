#include "filters/DeviceBand.h"

#include <algorithm>

#include "params/EqDefaults.h"
#include "params/ScaleTables.h"

namespace dsp {

namespace {

int Clamp(int v, int lo, int hi) {
    return std::clamp(v, lo, hi);
}

int QLastOf(int type) {
    return type == LSEQ || type == HSEQ ? kShelfQLast : kQCount - 1;
}

} // namespace

double DeviceBand::FreqHz() const {
    return FrequencyTable[size_t(Clamp(freqIndex, 0, kFrequencyCount - 1))];
}

double DeviceBand::GainDb() const {
    return GainDbOf(gainRaw);
}

double DeviceBand::QValue() const {
    return QTable[size_t(Clamp(qIndex, 0, kQCount - 1))];
}

void PrintTo(const DeviceBand& b, std::ostream* os) {
    static const char* const names[] = {"BYPSS", "PEQ", "LSEQ", "HSEQ"};
    *os << (b.type >= 0 && b.type <= 3 ? names[b.type] : "type?") << " f=" << b.freqIndex
        << " g=" << b.gainRaw << " q=" << b.qIndex;
}

void PrintTo(const PassFilter& p, std::ostream* os) {
    *os << "type=" << p.type << " f=" << p.freqIndex;
}

void PrintTo(const ChannelEq& eq, std::ostream* os) {
    for (size_t i = 0; i < eq.bands.size(); ++i) {
        *os << "\n  " << i + 1 << ": ";
        PrintTo(eq.bands[i], os);
    }
    if (eq.highPass) {
        *os << "\n  HP ";
        PrintTo(*eq.highPass, os);
    }
    if (eq.lowPass) {
        *os << "\n  LP ";
        PrintTo(*eq.lowPass, os);
    }
}

double GainDbOf(int gainRaw) {
    return gainRaw / 5.0 - 24.0;
}

DeviceBand ResetBand(const EqChannel& channel, int band) {
    const int eqClass = EqClassOfSection(channel.section);
    DeviceBand b;
    b.type = DefaultBandValue(eqClass, band, kBandType);
    b.freqIndex = DefaultBandValue(eqClass, band, kBandFreq);
    b.gainRaw = DefaultBandValue(eqClass, band, kBandGain);
    b.qIndex = DefaultBandValue(eqClass, band, kBandQ);
    return b;
}

ChannelEq ReadChannelEq(const ParamTable& device, const EqChannel& channel) {
    ChannelEq eq;
    const auto at = [&](int slot) { return device.At(channel.section, slot); };
    for (int i = 0; i < channel.bandCount; ++i) {
        DeviceBand b;
        b.type = at(channel.Slot(i, kBandType));
        b.freqIndex = at(channel.Slot(i, kBandFreq));
        b.gainRaw = at(channel.Slot(i, kBandGain));
        b.qIndex = at(channel.Slot(i, b.IsShelf() ? kBandShelfQ : kBandQ));
        eq.bands.push_back(b);
    }
    if (channel.pass) {
        eq.highPass = PassFilter{at(channel.pass->hpType), at(channel.pass->hpFreq)};
        eq.lowPass = PassFilter{at(channel.pass->lpType), at(channel.pass->lpFreq)};
    }
    return eq;
}

std::vector<ParamWrite> ChannelEqWrites(const EqChannel& channel, const ChannelEq& eq) {
    std::vector<ParamWrite> out;
    const auto put = [&](int slot, int value) {
        out.push_back({MakeAddress(channel.section, slot), value});
    };
    const int n = std::min<int>(channel.bandCount, int(eq.bands.size()));
    for (int i = 0; i < n; ++i) {
        const DeviceBand& b = eq.bands[size_t(i)];
        const int type = Clamp(b.type, BYPSS, HSEQ);
        put(channel.Slot(i, kBandType), type);
        put(channel.Slot(i, kBandFreq), Clamp(b.freqIndex, 0, kFrequencyCount - 1));
        put(channel.Slot(i, kBandGain), Clamp(b.gainRaw, 0, kGainRawMax));
        put(channel.Slot(i, b.IsShelf() ? kBandShelfQ : kBandQ), Clamp(b.qIndex, 0, QLastOf(type)));
    }
    if (channel.pass) {
        const auto putPass = [&](const std::optional<PassFilter>& f, int typeSlot, int freqSlot) {
            if (!f)
                return;
            put(typeSlot, Clamp(f->type, kPassBypass, kPassButterworth));
            put(freqSlot, Clamp(f->freqIndex, 0, kFrequencyCount - 1));
        };
        putPass(eq.highPass, channel.pass->hpType, channel.pass->hpFreq);
        putPass(eq.lowPass, channel.pass->lpType, channel.pass->lpFreq);
    }
    return out;
}

void ApplyWrites(ParamTable& device, const std::vector<ParamWrite>& writes) {
    for (const ParamWrite& w : writes)
        if (IsValidAddress(w.address))
            device[w.address] = w.value;
}

} // namespace dsp
