#include "analyzer/Calibration.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace dsp {

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) {
        s.remove_prefix(1);
    }
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) {
        s.remove_suffix(1);
    }
    return s;
}

std::optional<double> ToNumber(std::string_view s) {
    s = Trim(s);
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
    }
    double v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) {
        return std::nullopt;
    }
    return v;
}

std::vector<std::string> SplitFields(std::string_view line, const std::string& separators) {
    std::vector<std::string> fields;
    std::string current;
    for (char c : line) {
        if (separators.find(c) != std::string::npos) {
            if (!current.empty()) {
                fields.push_back(current);
                current.clear();
            }
        } else {
            current += c;
        }
    }
    if (!current.empty()) {
        fields.push_back(current);
    }
    return fields;
}

// "Sens Factor =-1.5dB, ..." or "Sensitivity: -35.2": the number after the first "=" or ":".
std::optional<double> SensitivityOf(std::string_view line) {
    std::string lower(line);
    std::ranges::transform(lower, lower.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower.find("sens") == std::string::npos) {
        return std::nullopt;
    }
    const auto at = lower.find_first_of("=:");
    if (at == std::string::npos) {
        return std::nullopt;
    }
    std::string_view rest = Trim(std::string_view(line).substr(at + 1));
    std::size_t end = 0;
    while (end < rest.size() && (std::isdigit(static_cast<unsigned char>(rest[end])) ||
                                 rest[end] == '.' || rest[end] == '-' || rest[end] == '+')) {
        ++end;
    }
    return ToNumber(rest.substr(0, end));
}

} // namespace

CalibrationParse ParseCalibration(std::string_view text) {
    CalibrationParse result;
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    int lineNo = 0;
    while (!text.empty()) {
        const auto nl = text.find('\n');
        std::string_view line = Trim(text.substr(0, nl));
        text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
        ++lineNo;
        if (line.empty()) {
            continue;
        }
        const bool comment = line.front() == '*' || line.front() == '"';
        if (auto sens = SensitivityOf(line); sens && !result.curve.sensitivityDb) {
            result.curve.sensitivityDb = sens;
            continue;
        }
        if (comment) {
            continue;
        }
        std::vector<std::string> fields = SplitFields(line, " \t;,");
        const std::vector<std::string> spaced = SplitFields(line, " \t;");
        const bool decimalCommas =
            spaced.size() >= 2 && line.find('.') == std::string_view::npos &&
            line.find(',') != std::string_view::npos &&
            std::ranges::all_of(spaced, [](const std::string& f) {
                return std::ranges::count(f, ',') <= 1 && f.front() != ',' && f.back() != ',';
            });
        if (decimalCommas) {
            fields = spaced;
            for (auto& f : fields) {
                std::ranges::replace(f, ',', '.');
            }
        }
        const auto hz = fields.size() >= 2 ? ToNumber(fields[0]) : std::nullopt;
        const auto db = fields.size() >= 2 ? ToNumber(fields[1]) : std::nullopt;
        if (!hz || !db) {
            result.error = "line " + std::to_string(lineNo) + ": not a frequency and a level";
            return result;
        }
        if (*hz <= 0 || (!result.curve.points.empty() && *hz <= result.curve.points.back().hz)) {
            result.error =
                "line " + std::to_string(lineNo) + ": frequencies must be positive and rising";
            return result;
        }
        result.curve.points.push_back({*hz, *db});
    }
    if (result.curve.points.empty()) {
        result.error = "no frequency and level rows";
    }
    return result;
}

double CalibrationAt(const CalibrationCurve& curve, double hz) {
    const auto& p = curve.points;
    if (p.empty()) {
        return 0;
    }
    if (hz <= p.front().hz) {
        return p.front().db;
    }
    if (hz >= p.back().hz) {
        return p.back().db;
    }
    const auto hi = std::ranges::upper_bound(p, hz, {}, &CalibrationCurve::Point::hz);
    const auto lo = hi - 1;
    const double t = std::log(hz / lo->hz) / std::log(hi->hz / lo->hz);
    return lo->db + t * (hi->db - lo->db);
}

} // namespace dsp
