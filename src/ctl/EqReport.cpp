#include <cstdio>

#include "ctl/EqCommands.h"
#include "filters/FilterText.h"
#include "params/CNumberText.h"

namespace dsp::ctl {

namespace {

const char* TypeName(int type) {
    static const char* const names[] = {"BYPSS", "PEQ", "LSEQ", "HSEQ"};
    return type >= 0 && type <= 3 ? names[type] : "?";
}

const char* PassName(int type) {
    static const char* const names[] = {"Bypass", "Bessel", "Butterworth"};
    return type >= 0 && type <= 2 ? names[type] : "?";
}

// "." whatever the C library's locale: dspctl runs with the user's (set by Qt on Linux), and a
// "," would break the JSON.
std::string Fixed(double v, int decimals) {
    return PrintFixed(v, decimals);
}

std::string JsonString(std::string_view s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += char(c);
        }
    }
    return out + "\"";
}

int SourceLine(const FilterFile& file, int source) {
    return source >= 0 ? file.filters[size_t(source)].line : 0;
}

void PassJson(const std::optional<PassFilter>& p, std::ostream& out) {
    if (!p) {
        out << "null";
        return;
    }
    out << "{\"type\": " << JsonString(PassName(p->type)) << ", \"freq_index\": " << p->freqIndex
        << ", \"freq_hz\": " << DeviceBand{PEQ, p->freqIndex, 120, 16}.FreqHz() << "}";
}

} // namespace

void PrintImportText(const ImportPlan& plan, const FilterFile& file, Variant variant,
                     const std::optional<PreampLevel>& preamp, std::ostream& out) {
    out << EqChannelName(variant, plan.channel.section) << ": " << plan.imported
        << " filter(s) imported, " << plan.channel.bandCount
        << " bands; largest deviation from the file's curve " << Fixed(plan.maxDeviationDb, 2)
        << " dB (20 Hz - 20 kHz)\n";
    out << "band  type    freq Hz   gain dB  Q/slope  line  deviation dB\n";
    for (const BandPlan& b : plan.bands) {
        char row[160];
        const int line = SourceLine(file, b.source);
        std::snprintf(row, sizeof row, "%4d  %-5s  %8s  %7s  %7s  %4s  %s\n", b.band,
                      TypeName(b.device.type), Fixed(b.device.FreqHz(), 1).c_str(),
                      GainText(b.device.gainRaw).c_str(), Fixed(b.device.QValue(), 2).c_str(),
                      line ? std::to_string(line).c_str() : "-",
                      b.source >= 0 ? Fixed(b.maxDeviationDb, 2).c_str() : "-");
        out << row;
    }
    for (const auto& [name, p] :
         {std::pair{"high-pass", plan.eq.highPass}, std::pair{"low-pass", plan.eq.lowPass}})
        if (p)
            out << name << ": " << PassName(p->type) << " "
                << Fixed(DeviceBand{PEQ, p->freqIndex, 120, 16}.FreqHz(), 1) << " Hz\n";
    for (const ImportMessage& m : plan.messages) {
        if (preamp && m.kind == ImportMessageKind::Preamp)
            continue;
        out << (IsImportWarning(m) ? "warning: " : "note: ") << ImportMessageText(m, false) << "\n";
    }
    if (preamp)
        out << (preamp->clamped ? "warning: " : "note: ") << "preamp " << *plan.preampDb
            << " dB applied to the channel level: " << Fixed(preamp->previousRaw / 2.0 - 10, 1)
            << " -> " << Fixed(preamp->write.value / 2.0 - 10, 1) << " dB"
            << (preamp->clamped ? " (limited to -10 ... +10 dB)" : "") << "\n";
}

void PrintImportJson(const ImportPlan& plan, const FilterFile& file, Variant variant,
                     const std::optional<PreampLevel>& preamp, bool written, std::ostream& out) {
    out << "{\"channel\": " << JsonString(EqChannelName(variant, plan.channel.section))
        << ", \"section\": " << plan.channel.section << ", \"bands\": [";
    for (size_t i = 0; i < plan.bands.size(); ++i) {
        const BandPlan& b = plan.bands[i];
        const DeviceBand& d = b.device;
        out << (i ? ", " : "") << "{\"band\": " << b.band
            << ", \"type\": " << JsonString(TypeName(d.type)) << ", \"freq_index\": " << d.freqIndex
            << ", \"freq_hz\": " << d.FreqHz() << ", \"gain_raw\": " << d.gainRaw
            << ", \"gain_db\": " << GainText(d.gainRaw) << ", \"q_index\": " << d.qIndex
            << ", \"q\": " << Fixed(d.QValue(), 2) << ", \"line\": ";
        if (b.source >= 0)
            out << SourceLine(file, b.source)
                << ", \"deviation_db\": " << Fixed(b.maxDeviationDb, 3);
        else
            out << "null, \"deviation_db\": null";
        out << "}";
    }
    out << "], \"high_pass\": ";
    PassJson(plan.eq.highPass, out);
    out << ", \"low_pass\": ";
    PassJson(plan.eq.lowPass, out);
    out << ", \"dropped\": [";
    for (size_t i = 0; i < plan.dropped.size(); ++i) {
        const SourceFilter& f = file.filters[size_t(plan.dropped[i])];
        out << (i ? ", " : "") << "{\"line\": " << f.line << ", \"text\": " << JsonString(f.text)
            << "}";
    }
    out << "], \"warnings\": [";
    bool first = true;
    for (const ImportMessage& m : plan.messages) {
        if (!IsImportWarning(m) || m.kind == ImportMessageKind::Dropped ||
            (preamp && m.kind == ImportMessageKind::Preamp))
            continue;
        out << (first ? "" : ", ") << JsonString(ImportMessageText(m, false));
        first = false;
    }
    out << "], \"notes\": [";
    first = true;
    for (const ImportMessage& m : plan.messages) {
        if (IsImportWarning(m))
            continue;
        out << (first ? "" : ", ") << JsonString(ImportMessageText(m, false));
        first = false;
    }
    out << "], \"preamp_db\": ";
    if (plan.preampDb)
        out << *plan.preampDb;
    else
        out << "null";
    out << ", \"preamp_applied\": ";
    if (preamp)
        out << "{\"section\": " << SectionOf(preamp->write.address)
            << ", \"slot\": " << SlotOf(preamp->write.address)
            << ", \"raw_before\": " << preamp->previousRaw
            << ", \"raw_after\": " << preamp->write.value
            << ", \"clamped\": " << (preamp->clamped ? "true" : "false") << "}";
    else
        out << "null";
    out << ", \"max_deviation_db\": " << Fixed(plan.maxDeviationDb, 3)
        << ", \"written\": " << (written ? "true" : "false") << "}\n";
}

} // namespace dsp::ctl
