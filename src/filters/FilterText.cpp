#include "filters/FilterText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "params/ScaleTables.h"

namespace dsp {

namespace {

std::string FreqText(int index) {
    return std::string(FrequencyTexts[size_t(std::clamp(index, 0, kFrequencyCount - 1))]);
}

std::string QText(int index) {
    return std::string(QTexts[size_t(std::clamp(index, 0, kQCount - 1))]);
}

std::string Pad(std::string s, size_t width, bool left = false) {
    if (s.size() >= width)
        return s;
    const std::string fill(width - s.size(), ' ');
    return left ? fill + s : s + fill;
}

// The fields of one filter line after "Filter N: ".
struct LineFields {
    bool on = true;
    std::string type; // "PK", "LSC 12 dB", "HP", ...
    std::string fc;   // frequency text, no unit
    std::string gain; // empty for crossovers
    std::string q;    // empty when the type has none
};

LineFields BandFields(const DeviceBand& b) {
    LineFields f;
    f.fc = FreqText(b.freqIndex);
    f.gain = GainText(b.gainRaw);
    if (b.IsShelf()) {
        f.type = std::string(b.type == LSEQ ? "LSC " : "HSC ") + SlopeDbText(b.qIndex) + " dB";
    } else {
        f.on = b.type == PEQ;
        f.type = "PK";
        f.q = QText(b.qIndex);
    }
    return f;
}

// A crossover line, or none for a bypassed one.
bool PassFields(const PassFilter& p, bool lowPass, LineFields& f) {
    if (p.type != kPassBessel && p.type != kPassButterworth)
        return false;
    f.fc = FreqText(p.freqIndex);
    if (p.type == kPassBessel) {
        f.type = lowPass ? "LPQ" : "HPQ";
        f.q = "0.58"; // second-order Bessel, Q = 1/sqrt(3)
    } else {
        f.type = lowPass ? "LP" : "HP"; // second-order Butterworth
    }
    return true;
}

std::string ConfigLine(int n, const LineFields& f) {
    std::string s = "Filter " + std::to_string(n) + ": " + (f.on ? "ON " : "OFF ") + f.type +
                    " Fc " + f.fc + " Hz";
    if (!f.gain.empty())
        s += " Gain " + f.gain + " dB";
    if (!f.q.empty())
        s += " Q " + f.q;
    return s;
}

std::string SettingsLine(int n, const LineFields& f) {
    std::string s = "Filter " + Pad(std::to_string(n), 2, true) + ": " +
                    Pad(f.on ? "ON" : "OFF", 4) + Pad(f.type + " ", 10) + "Fc " +
                    Pad(f.fc, 7, true) + " Hz";
    if (!f.gain.empty())
        s += "  Gain " + Pad(f.gain, 5, true) + " dB";
    if (!f.q.empty())
        s += "  Q " + Pad(f.q, 6, true);
    return s;
}

} // namespace

std::string GainText(int gainRaw) {
    const int tenths = (gainRaw - kGainRawZero) * 2; // 0.2 dB a step
    const int mag = std::abs(tenths);
    return std::string(tenths < 0 ? "-" : "") + std::to_string(mag / 10) + "." +
           std::to_string(mag % 10);
}

std::string SlopeDbText(int qIndex) {
    // QTable entries have two decimals, so 12 x the entry has at most two.
    const long hundredths =
        std::lround(QTable[size_t(std::clamp(qIndex, 0, kQCount - 1))] * 1200.0);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%ld.%02ld", hundredths / 100, hundredths % 100);
    std::string s = buf;
    while (s.back() == '0')
        s.pop_back();
    if (s.back() == '.')
        s.pop_back();
    return s;
}

std::string WriteFilterText(const ChannelEq& eq, FilterTextFormat format, std::string_view title) {
    const bool settings = format == FilterTextFormat::FilterSettings;
    std::string out;
    if (settings)
        out += "Filter Settings file\n\ndsptuner EQ export\nNotes: " + std::string(title) +
               "\n\nEqualiser: Generic\n";
    else
        out += "# dsptuner EQ export: " + std::string(title) + "\n";

    int n = 0;
    const auto line = [&](const LineFields& f) {
        ++n;
        out += (settings ? SettingsLine(n, f) : ConfigLine(n, f)) + "\n";
    };
    for (const DeviceBand& b : eq.bands)
        line(BandFields(b));
    LineFields f;
    if (eq.highPass && PassFields(*eq.highPass, false, f))
        line(f);
    f = {};
    if (eq.lowPass && PassFields(*eq.lowPass, true, f))
        line(f);
    return out;
}

} // namespace dsp
