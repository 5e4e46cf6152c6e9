#include "autoeq/AutoEqCommand.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>
#include <ostream>

#include "autoeq/AutoEq.h"
#include "autoeq/AutoEqArgs.h"
#include "autoeq/AutoEqStatusText.h"
#include "filters/DeviceBand.h"
#include "filters/EqChannel.h"
#include "filters/FilterText.h"
#include "measurement/MeasurementText.h"
#include "params/CNumberText.h"
#include "presets/Utf8Path.h"

namespace dsp {

namespace {

constexpr std::size_t kMaxFileBytes = 64u << 20;

// The channel by any name of either variant: "mic1", "out3", "sub".
std::optional<std::pair<EqChannel, Variant>> Channel(const std::string& name) {
    for (Variant v : {Variant::B, Variant::A})
        if (const auto ch = FindEqChannel(name, v, kSetSing))
            return std::pair{*ch, v};
    return std::nullopt;
}

// Paths are UTF-8, converted as such on every system.
bool ReadFile(const std::string& path, std::string& text) {
    std::ifstream f(PathFromUtf8(path), std::ios::binary);
    if (!f)
        return false;
    text.assign(kMaxFileBytes + 1, '\0');
    f.read(text.data(), std::streamsize(text.size()));
    text.resize(size_t(f.gcount()));
    return text.size() <= kMaxFileBytes;
}

// Reads a measurement text; every bad line is reported and makes the file unusable.
std::optional<std::vector<MeasurementPoint>> ReadPoints(const std::string& path,
                                                        const std::string& what,
                                                        const CommandTexts& t, std::ostream& err) {
    std::string text;
    if (!ReadFile(path, text)) {
        err << "autoeq: " << t("cannot read the ", "无法读取") << what << " " << path << "\n";
        return std::nullopt;
    }
    const MeasurementText m = ReadMeasurementText(text);
    for (const MeasurementLineError& e : m.errors)
        err << path << ": " << DescribeMeasurementError(e, t.language == CommandLanguage::Chinese)
            << "\n";
    if (!m.errors.empty())
        return std::nullopt;
    if (m.points.size() < 2) {
        err << "autoeq: " << path
            << t(" holds fewer than two frequency/level rows", " 中的频率/电平行少于两行") << "\n";
        return std::nullopt;
    }
    return m.points;
}

std::string Fixed(double v, int decimals) {
    return PrintFixed(v, decimals); // "." whatever the locale: a "," would break the JSON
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

int RunAutoEq(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    return RunAutoEq(args, out, err, CommandLanguageFromEnvironment());
}

int RunAutoEq(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
              CommandLanguage language) {
    const CommandTexts t{language};
    std::string error;
    const std::optional<AutoEqArgs> parsed = ParseAutoEqArgs(args, t, error);
    if (!parsed) {
        err << error << "\n" << AutoEqUsage(language);
        return 2;
    }
    AutoEqArgs a = *parsed;
    if (a.help) {
        out << AutoEqUsage(language);
        return 0;
    }
    const auto channel = Channel(a.channel);
    if (!channel) {
        err << "autoeq: " << t("unknown channel \"", "未知通道“") << a.channel
            << t("\"; channels:", "”；通道：");
        for (const std::string& n : EqChannelNames(Variant::A))
            err << " " << n;
        err << "\n";
        return 2;
    }
    const auto& [ch, variant] = *channel;
    const std::string channelName = EqChannelName(variant, ch.section);
    if (a.bands && *a.bands > ch.bandCount) {
        err << "autoeq: " << channelName << t(" has ", " 只有 ") << ch.bandCount
            << t(" bands, not ", " 个频段，不是 ") << *a.bands << "\n";
        return 2;
    }
    a.options.bandBudget = a.bands.value_or(ch.bandCount);

    const auto points = ReadPoints(a.measurement, t("measurement", "测量文件"), t, err);
    if (!points)
        return 2;
    if (a.target != "flat") {
        const auto target = ReadPoints(a.target, t("target", "目标文件"), t, err);
        if (!target)
            return 2;
        a.options.target.curve = *target;
    }

    const AutoEqResult r = FitAutoEq(*points, a.options);
    if (r.status != AutoEqStatus::Ok) {
        err << "autoeq: " << DescribeAutoEqStatus(r.status, t.language == CommandLanguage::Chinese)
            << "\n";
        return 2;
    }

    // The summary in the file's notes is always English: the file is for programs as much as
    // for people.
    const CommandTexts english{CommandLanguage::English};
    auto summary = [&](const CommandTexts& s) {
        return channelName + s(": ", "：") + std::to_string(r.bands.size()) + s(" of ", " / ") +
               std::to_string(a.options.bandBudget) +
               s(" bands; RMS error ", " 个频段；RMS 误差 ") + Fixed(r.rmsBeforeDb, 2) +
               s(" dB before, ", " dB（拟合前），") + Fixed(r.rmsAfterDb, 2) +
               s(" dB after (", " dB（拟合后）（") + Fixed(r.fitLowHz, 0) + "-" +
               Fixed(r.fitHighHz, 0) + s(" Hz, 1/6-octave smoothed", " Hz，1/6 倍频程平滑") +
               (r.ignoredDips ? s(", ", "，") + std::to_string(r.ignoredDips) +
                                    s(" narrow dip(s) left out", " 个窄凹陷未计入")
                              : "") +
               s(")", "）");
    };
    const std::string text = WriteFilterText(ToChannelEq(r), FilterTextFormat::FilterSettings,
                                             "auto EQ " + summary(english));
    if (!a.outFile.empty()) {
        std::ofstream f(PathFromUtf8(a.outFile), std::ios::binary | std::ios::trunc);
        f << text;
        f.close();
        if (!f) {
            err << "autoeq: " << t("cannot write ", "无法写入 ") << a.outFile << "\n";
            return 1;
        }
    }
    if (a.json) {
        PrintJson(r, channelName, ch.section, out);
    } else if (a.outFile.empty()) {
        out << text;
        err << summary(t) << "\n";
    } else {
        out << summary(t) << "\n" << t("wrote ", "已写入 ") << a.outFile << "\n";
    }
    return 0;
}

} // namespace dsp
