#include "filters/FilterReader.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "params/ValueParse.h"

namespace dsp {

namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string Upper(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

std::string Trim(std::string_view s) {
    size_t a = 0, b = s.size();
    while (a < b && (s[a] == ' ' || s[a] == '\t'))
        ++a;
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t'))
        --b;
    return std::string(s.substr(a, b - a));
}

std::vector<std::string> Tokens(std::string_view s) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : s) {
        if (c == ' ' || c == '\t') {
            if (!cur.empty())
                out.push_back(std::move(cur));
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty())
        out.push_back(std::move(cur));
    return out;
}

// Lines of the text: a byte-order mark dropped, CRLF, LF and lone CR ends, tabs as spaces.
std::vector<std::string> Lines(std::string_view text) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    std::vector<std::string> lines;
    std::string cur;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(std::move(cur));
            cur.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            cur += c == '\t' ? ' ' : c;
        }
    }
    if (!cur.empty())
        lines.push_back(std::move(cur));
    return lines;
}

bool AllDigits(std::string_view s) {
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "1,000" or "12,500,000": groups of three after a first group of one to three digits.
bool ThousandsGrouped(std::string_view s) {
    if (!s.empty() && s[0] == '-')
        s.remove_prefix(1);
    const size_t first = s.find(',');
    if (first == 0 || first > 3 || !AllDigits(s.substr(0, first)))
        return false;
    for (size_t i = first; i < s.size(); i += 4)
        if (s[i] != ',' || !AllDigits(s.substr(i + 1, 3)) || i + 4 > s.size())
            return false;
    return true;
}

enum class Field { Fc, Gain, Q, Bw, Slope, Preamp };

// What the reading of one file remembers from line to line.
struct ReadState {
    FilterFile& file;
    bool commaDecimals = false;    // the file writes decimal commas ("-4,7", "2,000.5" no)
    bool decimalCommaSeen = false; // said once per file
};

// The lowest frequency read as a decimal number: below it "12,500 Hz" is twelve thousand
// five hundred, not twelve and a half.
constexpr double kLowestDecimalFc = 20.0;

class LineReader {
public:
    LineReader(ReadState& state, int line, const std::string& text)
        : state_(state), line_(line), text_(text) {}

    void Note(ImportMessageKind kind, std::string detail = {}) {
        state_.file.messages.push_back({kind, line_, text_, std::move(detail), 0});
    }

    // A number as written in a field: "+" allowed, "," a decimal point or, in a frequency of
    // groups of three, a thousands separator; with both "," and ".", the last is the point.
    std::optional<double> Number(std::string_view raw, Field field) {
        std::string s(raw);
        if (!s.empty() && s[0] == '+')
            s.erase(0, 1);
        const size_t comma = s.rfind(','), point = s.rfind('.');
        if (comma != std::string::npos && point != std::string::npos) {
            const char thousands = comma < point ? ',' : '.';
            std::erase(s, thousands);
            std::replace(s.begin(), s.end(), ',', '.');
            Note(ImportMessageKind::ThousandsSeparator, std::string(raw));
        } else if (comma != std::string::npos) {
            // "1,000" in a frequency: a thousands separator, unless the file writes decimal
            // commas and the decimal reading is a frequency someone would filter ("63,500").
            std::string decimal = s;
            decimal[comma] = '.';
            const auto asDecimal = ParseNumber(decimal);
            const bool thousands =
                field == Field::Fc && ThousandsGrouped(s) &&
                !(state_.commaDecimals && asDecimal && *asDecimal >= kLowestDecimalFc);
            if (thousands) {
                std::erase(s, ',');
                Note(ImportMessageKind::ThousandsSeparator, std::string(raw));
            } else if (s.find(',') == comma) {
                s[comma] = '.';
                if (!state_.decimalCommaSeen) {
                    Note(ImportMessageKind::DecimalComma, std::string(raw));
                    state_.decimalCommaSeen = true;
                }
            }
        }
        const auto v = ParseNumber(s);
        if (!v || !std::isfinite(*v))
            Note(ImportMessageKind::BadNumber, std::string(raw));
        return v;
    }

private:
    ReadState& state_;
    int line_;
    const std::string& text_;
};

// A value with its unit possibly attached ("56Hz", "-3dB", "1.2kHz"): the number part and
// the multiplier of the unit.
std::string_view SplitUnit(std::string_view tok, double& scale) {
    scale = 1;
    const std::string low = Lower(tok);
    for (const auto& [unit, mult] :
         {std::pair<std::string_view, double>{"khz", 1000.0}, {"hz", 1.0}, {"db", 1.0}}) {
        if (low.size() > unit.size() && low.ends_with(unit)) {
            scale = mult;
            return tok.substr(0, tok.size() - unit.size());
        }
    }
    return tok;
}

SourceKind KindOf(const std::string& type, bool& corner, int& order) {
    corner = false;
    order = 2;
    if (type == "PK" || type == "PEQ" || type == "MODAL")
        return SourceKind::Peak;
    if (type == "LS" || type == "HS") {
        corner = true;
        return type == "LS" ? SourceKind::LowShelf : SourceKind::HighShelf;
    }
    if (type == "LSC" || type == "LSQ")
        return SourceKind::LowShelf;
    if (type == "HSC" || type == "HSQ")
        return SourceKind::HighShelf;
    if (type == "HP" || type == "HPQ" || type == "HP1" || type == "LP" || type == "LPQ" ||
        type == "LP1") {
        order = type.back() == '1' ? 1 : 2;
        return type[0] == 'H' ? SourceKind::HighPass : SourceKind::LowPass;
    }
    return SourceKind::Other;
}

bool IsShelf(SourceKind k) {
    return k == SourceKind::LowShelf || k == SourceKind::HighShelf;
}

// Reads the part of a filter line after "Filter N:". False for an unused slot ("None").
bool ReadFilterBody(LineReader& r, const std::vector<std::string>& tok, SourceFilter& f) {
    size_t i = 0;
    if (i < tok.size() && (Lower(tok[i]) == "on" || Lower(tok[i]) == "off")) {
        f.on = Lower(tok[i]) == "on";
        ++i;
    }
    if (i >= tok.size() || Lower(tok[i]) == "none")
        return false;
    f.typeName = Upper(tok[i++]);
    f.kind = KindOf(f.typeName, f.corner, f.order);

    // A slope right after a shelf's type: "LSC 12 dB", "LS 6dB".
    if (IsShelf(f.kind) && i < tok.size() && Lower(tok[i]) != "fc") {
        double unit = 1;
        std::string_view num = SplitUnit(tok[i], unit);
        const bool attached = num.size() != tok[i].size();
        const bool separate = !attached && i + 1 < tok.size() && Lower(tok[i + 1]) == "db";
        if (attached || separate) {
            if (const auto s = r.Number(num, Field::Slope)) {
                f.width = ShelfWidth::Slope;
                f.slope = *s / 12.0;
            }
            i += separate ? 2 : 1;
        }
    }

    bool haveFc = false, haveGain = false;
    while (i < tok.size()) {
        const std::string key = Lower(tok[i++]);
        if (key == "bw" && i < tok.size() && Lower(tok[i]) == "oct")
            ++i;
        if ((key != "fc" && key != "gain" && key != "q" && key != "bw") || i >= tok.size())
            continue;
        double unit = 1;
        const std::string_view num = SplitUnit(tok[i++], unit);
        if (i < tok.size()) {
            const std::string u = Lower(tok[i]);
            if (u == "hz" || u == "db") {
                ++i;
            } else if (u == "khz") {
                unit = 1000;
                ++i;
            }
        }
        const Field field = key == "fc"     ? Field::Fc
                            : key == "gain" ? Field::Gain
                            : key == "q"    ? Field::Q
                                            : Field::Bw;
        const auto v = r.Number(num, field);
        if (!v)
            return false;
        if (field == Field::Fc) {
            f.fc = *v * unit;
            haveFc = true;
        } else if (field == Field::Gain) {
            f.gainDb = *v;
            haveGain = true;
        } else if (field == Field::Q) {
            f.q = *v;
            if (IsShelf(f.kind))
                f.width = ShelfWidth::Q;
        } else {
            f.bwOctaves = *v;
        }
    }

    if (f.bwOctaves && !f.q && *f.bwOctaves > 0) {
        const double p = std::pow(2.0, *f.bwOctaves);
        f.q = std::sqrt(p) / (p - 1.0);
        if (IsShelf(f.kind))
            f.width = ShelfWidth::Q;
    }
    if (f.kind == SourceKind::Other)
        return true; // reported by the mapping with the line, whatever its fields
    if (!haveFc || !(f.fc > 0)) {
        r.Note(ImportMessageKind::MissingField, "Fc");
        return false;
    }
    const bool needsGain = f.kind == SourceKind::Peak || IsShelf(f.kind);
    if (needsGain && !haveGain) {
        r.Note(ImportMessageKind::MissingField, "Gain");
        return false;
    }
    if (f.kind == SourceKind::Peak && !f.q) {
        r.Note(ImportMessageKind::MissingField, "Q");
        return false;
    }
    if (f.q && !(*f.q > 0)) {
        r.Note(ImportMessageKind::BadNumber, "Q");
        return false;
    }
    return true;
}

// Whether the filter and preamp lines write decimal commas: a number with a comma that is no
// thousands group ("-4,7", "2,5"), or a comma after a point ("1.000,5").
bool WritesDecimalCommas(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        const std::string low = Lower(Trim(line));
        if (low.rfind("filter", 0) != 0 && low.rfind("preamp", 0) != 0)
            continue;
        const size_t colon = low.find(':');
        for (const std::string& tok :
             Tokens(colon == std::string::npos ? low : low.substr(colon + 1))) {
            double unit = 1;
            std::string num(SplitUnit(tok, unit));
            if (!num.empty() && (num[0] == '+' || num[0] == '-'))
                num.erase(0, 1);
            const size_t comma = num.rfind(',');
            if (comma == std::string::npos || num.empty() || !(num[0] >= '0' && num[0] <= '9'))
                continue;
            const size_t point = num.rfind('.');
            if (point != std::string::npos ? comma > point : !ThousandsGrouped(num))
                return true;
        }
    }
    return false;
}

bool IsIgnoredCommand(const std::string& cmd) {
    static const char* const commands[] = {
        "device",    "include", "graphiceq", "delay", "copy", "convolution",
        "vstplugin", "iir",     "stage",     "if",    "eval", "loudnesscorrection"};
    return std::any_of(std::begin(commands), std::end(commands),
                       [&](const char* c) { return cmd == c; });
}

} // namespace

FilterFile ReadFilterText(std::string_view text) {
    FilterFile file;
    ReadState state{file};
    int channelBlocks = 0;
    bool skipping = false;
    bool unnumberedSeen = false;
    const std::vector<std::string> lines = Lines(text);
    state.commaDecimals = WritesDecimalCommas(lines);
    for (size_t n = 0; n < lines.size(); ++n) {
        const std::string line = Trim(lines[n]);
        if (line.empty() || line[0] == '#' || line[0] == ';')
            continue;
        LineReader r(state, int(n + 1), line);
        const size_t colon = line.find(':');
        if (colon == std::string::npos)
            continue; // header text ("Filter Settings file", "Room EQ V5.20")
        std::string cmd = Lower(Trim(line.substr(0, colon)));
        const std::string rest = Trim(line.substr(colon + 1));

        if (cmd == "channel") {
            if (++channelBlocks >= 2) {
                skipping = true;
                r.Note(ImportMessageKind::OtherChannelBlock, rest);
            }
            continue;
        }
        if (skipping)
            continue;
        if (cmd == "preamp") {
            const auto tok = Tokens(rest);
            double unit = 1;
            if (!tok.empty())
                if (const auto v = r.Number(SplitUnit(tok[0], unit), Field::Preamp))
                    if (!file.preampDb)
                        file.preampDb = *v;
            continue;
        }
        if (cmd.rfind("filter", 0) == 0) {
            const std::string number = Trim(cmd.substr(6));
            if (!number.empty() && !AllDigits(number))
                continue; // "Filter Settings file: ..." and other header text
            if (number.empty() && !unnumberedSeen) {
                r.Note(ImportMessageKind::NoFilterNumber);
                unnumberedSeen = true;
            }
            SourceFilter f;
            f.line = int(n + 1);
            f.text = line;
            if (ReadFilterBody(r, Tokens(rest), f))
                file.filters.push_back(std::move(f));
            continue;
        }
        if (IsIgnoredCommand(cmd))
            r.Note(ImportMessageKind::CommandIgnored, Trim(line.substr(0, colon)));
    }
    return file;
}

} // namespace dsp
