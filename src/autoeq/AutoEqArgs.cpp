#include "autoeq/AutoEqArgs.h"

#include <cmath>
#include <cstdlib>
#include <utility>

#include "params/ValueParse.h"

namespace dsp {

namespace {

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

// "LO-HI" within 10 ... 24000 Hz, LO below HI.
std::optional<std::pair<double, double>> Range(const std::string& text) {
    const size_t dash = text.find('-');
    if (dash == std::string::npos)
        return std::nullopt;
    const std::optional<double> lo = Frequency(text.substr(0, dash));
    const std::optional<double> hi = Frequency(text.substr(dash + 1));
    if (!lo || !hi || *lo >= *hi || *lo < 10 || *hi > 24000)
        return std::nullopt;
    return std::pair{*lo, *hi};
}

// Reads one option's value and checks it; false with error set when it is missing or bad.
class OptionReader {
public:
    OptionReader(const std::vector<std::string>& args, size_t& i, const CommandTexts& t,
                 std::string& error)
        : args_(args), i_(i), t_(t), error_(error) {}

    bool Text(std::string& v) {
        if (i_ + 1 >= args_.size()) {
            error_ = args_[i_] + t_(" needs a value", " 需要一个值");
            return false;
        }
        v = args_[++i_];
        return true;
    }

    // A number within lo ... hi; expected names the range in the message.
    bool Value(double& v, double lo, double hi, std::string_view en, std::string_view zh) {
        std::string text;
        if (!Text(text))
            return false;
        const std::optional<double> n = Number(text);
        if (!n || *n < lo || *n > hi)
            return Bad(text, en, zh);
        v = *n;
        return true;
    }

    bool Bad(const std::string& text, std::string_view en, std::string_view zh) {
        error_ = args_[i_ - 1] + t_(" is ", " 应为 ") + t_(en, zh) + t_(", not \"", "，而不是“") +
                 text + t_("\"", "”");
        return false;
    }

private:
    const std::vector<std::string>& args_;
    size_t& i_;
    const CommandTexts& t_;
    std::string& error_;
};

} // namespace

CommandLanguage CommandLanguageFromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(name);
        if (v && *v)
            return std::string_view(v).starts_with("zh") ? CommandLanguage::Chinese
                                                         : CommandLanguage::English;
    }
    return CommandLanguage::English;
}

std::optional<AutoEqArgs> ParseAutoEqArgs(const std::vector<std::string>& args,
                                          const CommandTexts& t, std::string& error) {
    AutoEqArgs a;
    if (args.empty() || args[0] != "autoeq") {
        error = t("the command is autoeq", "命令应为 autoeq");
        return std::nullopt;
    }
    std::vector<std::string> words;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& w = args[i];
        OptionReader read(args, i, t, error);
        bool ok = true;
        double v = 0;
        if (w == "--help" || w == "-h") {
            a.help = true;
        } else if (w == "--json") {
            a.json = true;
        } else if (w == "--cut-only") {
            a.options.cutOnly = true;
        } else if (w == "--channel") {
            ok = read.Text(a.channel);
        } else if (w == "--target") {
            ok = read.Text(a.target);
        } else if (w == "--out") {
            ok = read.Text(a.outFile);
        } else if (w == "--bands") {
            ok = read.Value(v, 1, 100, "a whole number of bands", "频段数（整数）");
            if (ok && v != std::floor(v))
                ok = read.Bad(args[i], "a whole number of bands", "频段数（整数）");
            a.bands = int(v);
        } else if (w == "--tilt") {
            ok = read.Value(a.options.target.tiltDbPerDecade, -24, 24,
                            "a number of dB from -24 to 24", "-24 到 24 之间的 dB 数");
        } else if (w == "--lf-shelf") {
            ok = read.Value(a.options.target.lfShelfDb, -24, 24, "a number of dB from -24 to 24",
                            "-24 到 24 之间的 dB 数");
        } else if (w == "--lf-shelf-freq") {
            std::string text;
            ok = read.Text(text);
            const std::optional<double> hz = ok ? Frequency(text) : std::nullopt;
            if (ok && (!hz || *hz < 20 || *hz > 1000))
                ok = read.Bad(text, "20 to 1000 Hz", "20 到 1000 Hz");
            if (ok)
                a.options.target.lfShelfHz = *hz;
        } else if (w == "--range") {
            std::string text;
            ok = read.Text(text);
            const auto range = ok ? Range(text) : std::nullopt;
            if (ok && !range)
                ok = read.Bad(text, "LO-HI in Hz between 10 and 24000 (e.g. 40-16000 or 20-20k)",
                              "10 到 24000 Hz 之间的 LO-HI（如 40-16000 或 20-20k）");
            if (ok) {
                a.options.lowHz = range->first;
                a.options.highHz = range->second;
            }
        } else if (w == "--max-boost") {
            ok = read.Value(a.options.maxBoostDb, 0, 12, "0 to 12 dB", "0 到 12 dB");
        } else if (w == "--max-q") {
            ok = read.Value(a.options.maxQ, 0.4, 128, "0.4 to 128", "0.4 到 128");
        } else if (w.size() > 1 && w[0] == '-') {
            error = t("unknown option ", "未知选项 ") + w;
            ok = false;
        } else {
            words.push_back(w);
        }
        if (!ok)
            return std::nullopt;
    }
    if (a.help)
        return a;
    if (words.size() != 1) {
        error = words.empty() ? t("autoeq: the measurement file is missing", "autoeq：缺少测量文件")
                              : t("autoeq takes one measurement file", "autoeq 只接受一个测量文件");
        return std::nullopt;
    }
    a.measurement = words[0];
    if (a.channel.empty()) {
        error = t("autoeq: --channel is needed", "autoeq：需要 --channel");
        return std::nullopt;
    }
    return a;
}

std::string AutoEqUsage(CommandLanguage language) {
    if (language == CommandLanguage::Chinese)
        return "用法：autoeq 测量文件 --channel 通道 [--bands N] [--target flat|文件]\n"
               "              [--tilt 每十倍频dB] [--lf-shelf DB] [--lf-shelf-freq HZ]\n"
               "              [--range LO-HI] [--max-boost DB] [--max-q Q] [--cut-only] [--json]\n"
               "              [--out 滤波器文件.txt]\n"
               "按设备自身的频率、增益和 Q 档位，将通道的 EQ 频段拟合到测量结果（“频率 "
               "电平”各行，\n"
               "'*' 开头为注释），并以 dspctl eq import 可读的滤波器设置文本输出（或用 --out "
               "写入文件）。\n"
               "  --channel 通道    music、mic1、mic2、echo、reverb、out1 … out8（或 main、sub "
               "等）\n"
               "  --bands N         最多使用 N 个频段（默认：通道的全部频段）\n"
               "  --target          flat（默认）或“频率 电平”各行组成的目标文件\n"
               "  --tilt DB         给目标加上倾斜，每十倍频 dB（1 kHz 处为 0 dB）\n"
               "  --lf-shelf DB     给目标加上低频搁架（--lf-shelf-freq 处为一半增益，默认 105 "
               "Hz）\n"
               "  --range LO-HI     拟合的频率范围，Hz（默认 40-16000）\n"
               "  --max-boost DB    频段曲线的最大提升，0 到 12（默认 3）\n"
               "  --max-q Q         峰值频段的最大 Q（默认 10）\n"
               "  --cut-only        只衰减，不提升\n"
               "  --json            以 JSON 输出频段和误差\n"
               "误差为范围内经 1/6 倍频程平滑后的 RMS（dB）；窄而深的凹陷不计入，也从不提升。\n";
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

} // namespace dsp
