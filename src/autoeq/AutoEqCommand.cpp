#include "autoeq/AutoEqCommand.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>
#include <ostream>

#include "autoeq/AutoEq.h"
#include "filters/DeviceBand.h"
#include "filters/EqChannel.h"
#include "filters/FilterText.h"
#include "measurement/MeasurementText.h"
#include "params/ValueParse.h"

namespace dsp {

namespace {

constexpr std::size_t kMaxFileBytes = 64u << 20;

struct Args {
    std::string measurement;
    std::string channel;
    std::optional<int> bands;
    std::string target = "flat";
    std::string outFile;
    bool json = false;
    bool help = false;
    AutoEqOptions options;
};

std::optional<double> Number(const std::string& text) {
    if (text.empty() || text.front() == '+')
        return std::nullopt;
    const std::optional<double> v = ParseNumber(text);
    if (!v || !std::isfinite(*v))
        return std::nullopt;
    return v;
}

// A frequency: "40", "16000", "16k", "2.5k".
std::optional<double> Frequency(std::string text) {
    double scale = 1;
    if (!text.empty() && (text.back() == 'k' || text.back() == 'K')) {
        scale = 1000;
        text.pop_back();
    }
    const std::optional<double> v = Number(text);
    if (!v || *v <= 0)
        return std::nullopt;
    return *v * scale;
}

std::optional<Args> Parse(const std::vector<std::string>& args, std::string& error) {
    Args a;
    if (args.empty() || args[0] != "autoeq") {
        error = "the command is autoeq";
        return std::nullopt;
    }
    std::vector<std::string> words;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& w = args[i];
        auto value = [&](std::string& v) {
            if (i + 1 >= args.size()) {
                error = w + " needs a value";
                return false;
            }
            v = args[++i];
            return true;
        };
        std::string v;
        if (w == "--help" || w == "-h") {
            a.help = true;
        } else if (w == "--json") {
            a.json = true;
        } else if (w == "--cut-only") {
            a.options.cutOnly = true;
        } else if (w == "--channel") {
            if (!value(a.channel))
                return std::nullopt;
        } else if (w == "--target") {
            if (!value(a.target))
                return std::nullopt;
        } else if (w == "--out") {
            if (!value(a.outFile))
                return std::nullopt;
        } else if (w == "--bands") {
            if (!value(v))
                return std::nullopt;
            const std::optional<double> n = Number(v);
            if (!n || *n != std::floor(*n) || *n < 1 || *n > 100) {
                error = "--bands is a whole number of bands, not \"" + v + "\"";
                return std::nullopt;
            }
            a.bands = int(*n);
        } else if (w == "--tilt" || w == "--lf-shelf") {
            if (!value(v))
                return std::nullopt;
            const std::optional<double> db = Number(v);
            if (!db || std::fabs(*db) > 24) {
                error = w + " is a number of dB from -24 to 24, not \"" + v + "\"";
                return std::nullopt;
            }
            (w == "--tilt" ? a.options.target.tiltDbPerDecade : a.options.target.lfShelfDb) = *db;
        } else if (w == "--lf-shelf-freq") {
            if (!value(v))
                return std::nullopt;
            const std::optional<double> hz = Frequency(v);
            if (!hz || *hz < 20 || *hz > 1000) {
                error = "--lf-shelf-freq is 20 to 1000 Hz, not \"" + v + "\"";
                return std::nullopt;
            }
            a.options.target.lfShelfHz = *hz;
        } else if (w == "--range") {
            if (!value(v))
                return std::nullopt;
            const size_t dash = v.find('-');
            const auto lo = dash == std::string::npos ? std::nullopt : Frequency(v.substr(0, dash));
            const auto hi =
                dash == std::string::npos ? std::nullopt : Frequency(v.substr(dash + 1));
            if (!lo || !hi || *lo >= *hi || *lo < 10 || *hi > 24000) {
                error = "--range is LO-HI in Hz between 10 and 24000 (e.g. 40-16000 or "
                        "20-20k), not \"" +
                        v + "\"";
                return std::nullopt;
            }
            a.options.lowHz = *lo;
            a.options.highHz = *hi;
        } else if (w == "--max-boost") {
            if (!value(v))
                return std::nullopt;
            const std::optional<double> db = Number(v);
            if (!db || *db < 0 || *db > 12) {
                error = "--max-boost is 0 to 12 dB, not \"" + v + "\"";
                return std::nullopt;
            }
            a.options.maxBoostDb = *db;
        } else if (w == "--max-q") {
            if (!value(v))
                return std::nullopt;
            const std::optional<double> q = Number(v);
            if (!q || *q < 0.4 || *q > 128) {
                error = "--max-q is 0.4 to 128, not \"" + v + "\"";
                return std::nullopt;
            }
            a.options.maxQ = *q;
        } else if (w.size() > 1 && w[0] == '-') {
            error = "unknown option " + w;
            return std::nullopt;
        } else {
            words.push_back(w);
        }
    }
    if (a.help)
        return a;
    if (words.size() != 1) {
        error = words.empty() ? "autoeq: the measurement file is missing"
                              : "autoeq takes one measurement file";
        return std::nullopt;
    }
    a.measurement = words[0];
    if (a.channel.empty()) {
        error = "autoeq: --channel is needed";
        return std::nullopt;
    }
    return a;
}

// The channel by any name of either variant: "mic1", "out3", "sub".
std::optional<std::pair<EqChannel, Variant>> Channel(const std::string& name) {
    for (Variant v : {Variant::B, Variant::A})
        if (const auto ch = FindEqChannel(name, v, kSetSing))
            return std::pair{*ch, v};
    return std::nullopt;
}

bool ReadFile(const std::string& path, std::string& text) {
    std::ifstream f(path, std::ios::binary);
    if (!f)
        return false;
    text.assign(kMaxFileBytes + 1, '\0');
    f.read(text.data(), std::streamsize(text.size()));
    text.resize(size_t(f.gcount()));
    return text.size() <= kMaxFileBytes;
}

// Reads a measurement text; every bad line is reported and makes the file unusable.
std::optional<std::vector<MeasurementPoint>> ReadPoints(const std::string& path, const char* what,
                                                        std::ostream& err) {
    std::string text;
    if (!ReadFile(path, text)) {
        err << "autoeq: cannot read the " << what << " " << path << "\n";
        return std::nullopt;
    }
    const MeasurementText m = ReadMeasurementText(text);
    for (const MeasurementLineError& e : m.errors)
        err << path << ": " << DescribeMeasurementError(e, false) << "\n";
    if (!m.errors.empty())
        return std::nullopt;
    if (m.points.size() < 2) {
        err << "autoeq: " << path << " holds fewer than two frequency/level rows\n";
        return std::nullopt;
    }
    return m.points;
}

std::string StatusText(AutoEqStatus s) {
    switch (s) {
    case AutoEqStatus::Ok:
        return "ok";
    case AutoEqStatus::TooFewPoints:
        return "the measurement has fewer than two points";
    case AutoEqStatus::BadPoints:
        return "the measurement's frequencies do not rise or a level is not a number";
    case AutoEqStatus::BadTarget:
        return "the target's frequencies do not rise or a level is not a number";
    case AutoEqStatus::BadRange:
        return "the range is not a frequency range";
    case AutoEqStatus::NoOverlap:
        return "the measurement covers less than one octave of the range";
    }
    return "?";
}

std::string Fixed(double v, int decimals) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

const char* TypeName(AutoEqBandType t) {
    return t == AutoEqBandType::Peak ? "PEQ" : t == AutoEqBandType::LowShelf ? "LSEQ" : "HSEQ";
}

std::string JsonString(const std::string& s) {
    std::string o = "\"";
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            o += '\\';
            o += char(c);
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            o += buf;
        } else {
            o += char(c);
        }
    }
    return o + "\"";
}

ChannelEq ToChannelEq(const AutoEqResult& r) {
    ChannelEq eq;
    for (const AutoEqBand& b : r.bands)
        eq.bands.push_back(DeviceBand{int(b.type), b.freqIndex, b.gainRaw, b.qIndex});
    return eq;
}

void PrintJson(const AutoEqResult& r, const std::string& channel, int section, std::ostream& out) {
    out << "{\"channel\": " << JsonString(channel) << ", \"section\": " << section
        << ", \"bands\": [";
    for (size_t i = 0; i < r.bands.size(); ++i) {
        const AutoEqBand& b = r.bands[i];
        const DeviceBand d{int(b.type), b.freqIndex, b.gainRaw, b.qIndex};
        out << (i ? ", " : "") << "{\"band\": " << i + 1 << ", \"type\": \"" << TypeName(b.type)
            << "\", \"freq_index\": " << d.freqIndex << ", \"freq_hz\": " << d.FreqHz()
            << ", \"gain_raw\": " << d.gainRaw << ", \"gain_db\": " << GainText(d.gainRaw)
            << ", \"q_index\": " << d.qIndex << ", \"q\": " << Fixed(d.QValue(), 2) << "}";
    }
    out << "], \"rms_before_db\": " << Fixed(r.rmsBeforeDb, 3)
        << ", \"rms_after_db\": " << Fixed(r.rmsAfterDb, 3)
        << ", \"rms_continuous_db\": " << Fixed(r.rmsContinuousDb, 3) << ", \"range_hz\": ["
        << r.fitLowHz << ", " << r.fitHighHz << "]"
        << ", \"ignored_dips\": " << r.ignoredDips << "}\n";
}

} // namespace

std::string AutoEqUsage() {
    return "usage: autoeq MEASUREMENT --channel CH [--bands N] [--target flat|FILE]\n"
           "              [--tilt DB_PER_DECADE] [--lf-shelf DB] [--lf-shelf-freq HZ]\n"
           "              [--range LO-HI] [--max-boost DB] [--max-q Q] [--cut-only] [--json]\n"
           "              [--out FILTERS.txt]\n"
           "Fits the channel's EQ bands to a measurement (rows of \"frequency level\", '*'\n"
           "comments) on the device's own frequency, gain and Q steps, and prints the bands as\n"
           "filter-settings text for dspctl eq import (or writes it to --out).\n"
           "  --channel CH      music, mic1, mic2, echo, reverb, out1 ... out8 (or main, sub, "
           "...)\n"
           "  --bands N         at most N bands (default: all bands of the channel)\n"
           "  --target          flat (default) or a file of frequency/level rows\n"
           "  --tilt DB         add a tilt to the target, dB per decade (0 dB at 1 kHz)\n"
           "  --lf-shelf DB     add a low-frequency shelf to the target (half gain at\n"
           "                    --lf-shelf-freq, default 105 Hz)\n"
           "  --range LO-HI     frequencies to fit, Hz (default 40-16000)\n"
           "  --max-boost DB    highest boost of the bands' curve, 0 to 12 (default 3)\n"
           "  --max-q Q         highest Q of a peaking band (default 10)\n"
           "  --cut-only        no band boosts\n"
           "  --json            print the bands and the errors as JSON\n"
           "The error is the RMS in dB over the range after 1/6-octave smoothing; narrow deep\n"
           "dips are left out and never boosted.\n";
}

int RunAutoEq(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string error;
    const std::optional<Args> parsed = Parse(args, error);
    if (!parsed) {
        err << error << "\n" << AutoEqUsage();
        return 2;
    }
    Args a = *parsed;
    if (a.help) {
        out << AutoEqUsage();
        return 0;
    }
    const auto channel = Channel(a.channel);
    if (!channel) {
        err << "autoeq: unknown channel \"" << a.channel << "\"; channels:";
        for (const std::string& n : EqChannelNames(Variant::A))
            err << " " << n;
        err << "\n";
        return 2;
    }
    const auto& [ch, variant] = *channel;
    const std::string channelName = EqChannelName(variant, ch.section);
    if (a.bands && *a.bands > ch.bandCount) {
        err << "autoeq: " << channelName << " has " << ch.bandCount << " bands, not " << *a.bands
            << "\n";
        return 2;
    }
    a.options.bandBudget = a.bands.value_or(ch.bandCount);

    const auto points = ReadPoints(a.measurement, "measurement", err);
    if (!points)
        return 2;
    if (a.target != "flat") {
        const auto target = ReadPoints(a.target, "target", err);
        if (!target)
            return 2;
        a.options.target.curve = *target;
    }

    const AutoEqResult r = FitAutoEq(*points, a.options);
    if (r.status != AutoEqStatus::Ok) {
        err << "autoeq: " << StatusText(r.status) << "\n";
        return 2;
    }

    const std::string summary =
        channelName + ": " + std::to_string(r.bands.size()) + " of " +
        std::to_string(a.options.bandBudget) + " bands; RMS error " + Fixed(r.rmsBeforeDb, 2) +
        " dB before, " + Fixed(r.rmsAfterDb, 2) + " dB after (" + Fixed(r.fitLowHz, 0) + "-" +
        Fixed(r.fitHighHz, 0) + " Hz, 1/6-octave smoothed" +
        (r.ignoredDips ? ", " + std::to_string(r.ignoredDips) + " narrow dip(s) left out" : "") +
        ")";
    const std::string text =
        WriteFilterText(ToChannelEq(r), FilterTextFormat::FilterSettings, "auto EQ " + summary);
    if (!a.outFile.empty()) {
        std::ofstream f(a.outFile, std::ios::binary | std::ios::trunc);
        f << text;
        f.close();
        if (!f) {
            err << "autoeq: cannot write " << a.outFile << "\n";
            return 1;
        }
    }
    if (a.json) {
        PrintJson(r, channelName, ch.section, out);
    } else if (a.outFile.empty()) {
        out << text;
        err << summary << "\n";
    } else {
        out << summary << "\nwrote " << a.outFile << "\n";
    }
    return 0;
}

} // namespace dsp
