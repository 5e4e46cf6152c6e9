#include "measurement/MeasurementText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <system_error>

namespace dsp {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\f' || c == '\v';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Splits at spaces, tabs and semicolons; empty pieces between them are dropped.
std::vector<std::string_view> SplitBlanks(std::string_view s) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (IsBlank(s[i]) || s[i] == ';'))
            ++i;
        size_t start = i;
        while (i < s.size() && !IsBlank(s[i]) && s[i] != ';')
            ++i;
        if (i > start)
            out.push_back(s.substr(start, i - start));
    }
    return out;
}

// The columns of a data line, or nullopt when comma-separated columns are empty or mixed
// with other separators.
std::optional<std::vector<std::string>> SplitColumns(std::string_view line) {
    std::vector<std::string> columns;
    std::vector<std::string_view> blankSplit = SplitBlanks(line);
    bool hasComma = line.find(',') != std::string_view::npos;
    bool commaIsDecimal = blankSplit.size() >= 2 && line.find('.') == std::string_view::npos;
    if (!hasComma || commaIsDecimal) {
        for (std::string_view piece : blankSplit) {
            std::string column(piece);
            for (char& c : column)
                if (c == ',')
                    c = '.';
            columns.push_back(std::move(column));
        }
        return columns;
    }
    // Commas separate columns. A field holding blank-separated parts mixes two kinds of
    // separator ("1,000.5 3"), which is not guessed at. A comma at the very end of the line
    // closes the last column.
    std::string_view rest = line;
    if (!rest.empty() && rest.back() == ',')
        rest.remove_suffix(1);
    while (true) {
        size_t comma = rest.find(',');
        std::string_view field = Trim(rest.substr(0, comma));
        std::vector<std::string_view> parts = SplitBlanks(field);
        if (parts.size() != 1)
            return std::nullopt;
        columns.emplace_back(parts[0]);
        if (comma == std::string_view::npos)
            break;
        rest.remove_prefix(comma + 1);
    }
    return columns;
}

std::optional<double> ParseNumber(std::string_view s) {
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    if (s.empty() || s.front() == '+')
        return std::nullopt;
    double value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size())
        return std::nullopt;
    return value;
}

// Parses one data line into a point or names its fault.
std::optional<MeasurementLineFault> ParseRow(std::string_view line, MeasurementPoint& point) {
    std::optional<std::vector<std::string>> columns = SplitColumns(line);
    if (!columns)
        return MeasurementLineFault::NotANumber;
    std::array<double, 3> values{};
    for (size_t i = 0; i < columns->size(); ++i) {
        std::optional<double> v = ParseNumber((*columns)[i]);
        if (!v)
            return MeasurementLineFault::NotANumber;
        if (i < values.size())
            values[i] = *v;
    }
    if (columns->size() < 2)
        return MeasurementLineFault::TooFewColumns;
    if (columns->size() > 3)
        return MeasurementLineFault::TooManyColumns;
    if (!std::isfinite(values[0]) || values[0] <= 0)
        return MeasurementLineFault::BadFrequency;
    if (!std::isfinite(values[1]) || !std::isfinite(values[2]))
        return MeasurementLineFault::BadValue;
    point.freqHz = values[0];
    point.levelDb = values[1];
    point.hasPhase = columns->size() == 3;
    point.phaseDeg = point.hasPhase ? values[2] : 0.0;
    return std::nullopt;
}

} // namespace

MeasurementText ReadMeasurementText(std::string_view text) {
    MeasurementText result;
    if (text.starts_with(kBom))
        text.remove_prefix(kBom.size());
    int lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        size_t end = text.find_first_of("\r\n");
        std::string_view raw = text.substr(0, end);
        if (end == std::string_view::npos) {
            text = {};
        } else {
            bool crlf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
            text.remove_prefix(end + (crlf ? 2 : 1));
        }
        std::string_view line = Trim(raw);
        if (line.empty())
            continue;
        if (line.front() == '*' || line.front() == '"') {
            result.comments.emplace_back(Trim(line.substr(1)));
            continue;
        }
        MeasurementPoint point;
        std::optional<MeasurementLineFault> fault = ParseRow(line, point);
        if (!fault && !result.points.empty() && point.freqHz <= result.points.back().freqHz)
            fault = MeasurementLineFault::NotIncreasing;
        if (fault) {
            result.errors.push_back({lineNumber, *fault, std::string(raw)});
            continue;
        }
        result.points.push_back(point);
    }
    return result;
}

std::string DescribeMeasurementError(const MeasurementLineError& error, bool chinese) {
    struct Texts {
        const char* chinese;
        const char* english;
    };
    static constexpr Texts kTexts[] = {
        {"不是数字", "not a number"},
        {"只有一列，需要频率和电平", "only one column; frequency and level are needed"},
        {"列数过多（最多为频率、电平、相位）",
         "too many columns (at most frequency, level, phase)"},
        {"频率必须为正数", "the frequency must be a positive number"},
        {"电平或相位不是有限数值", "level or phase is not a finite number"},
        {"频率没有高于上一行", "the frequency is not above the previous row's"},
    };
    const Texts& t = kTexts[static_cast<int>(error.fault)];
    std::string out = chinese ? "第 " + std::to_string(error.line) + " 行："
                              : "line " + std::to_string(error.line) + ": ";
    out += chinese ? t.chinese : t.english;
    out += chinese ? "：" : ": ";
    out += error.text;
    return out;
}

namespace {

void AppendNumber(std::string& out, double value) {
    std::array<char, 64> buf{};
    auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), value);
    if (ec == std::errc())
        out.append(buf.data(), end);
}

} // namespace

std::string WriteMeasurementText(const std::vector<MeasurementPoint>& points,
                                 const std::vector<std::string>& header) {
    std::string out;
    for (const std::string& line : header) {
        // A header entry with line breaks becomes several comment lines, so that no part of
        // it can read back as data.
        size_t start = 0;
        while (true) {
            size_t br = line.find_first_of("\r\n", start);
            out += "* ";
            out.append(line, start, br == std::string::npos ? std::string::npos : br - start);
            out += '\n';
            if (br == std::string::npos)
                break;
            start = br + 1;
            if (line[br] == '\r' && start < line.size() && line[start] == '\n')
                ++start;
        }
    }
    for (const MeasurementPoint& p : points) {
        AppendNumber(out, p.freqHz);
        out += ' ';
        AppendNumber(out, p.levelDb);
        out += '\n';
    }
    return out;
}

} // namespace dsp
