#include "catalogue/ParamTip.h"

#include <algorithm>

#include "params/ValueFormat.h"

namespace dsp {

namespace {

const char* const kMinus = "\u2212"; // the minus sign, as a tooltip prints it
const char* const kRangeDash = "\u2026";

// The even step of a linear scale in its display unit; empty for scales read from a table.
std::string LinearStep(int code) {
    switch (code) {
    case 3:
    case 27:
    case 28:
        return "0.2";
    case 5:
    case 22:
        return "0.5";
    case 18:
        return "0.1";
    case 11:
        return "2";
    case 12:
        return "62.5";
    case 8:
    case 9:
    case 10:
    case 14:
    case 21:
    case 23:
    case 24:
    case 25:
    case 26:
    case 29:
        return "1";
    default:
        return {};
    }
}

// The number part of a shown value: the unit dropped, a minus sign for "-" and a "+" in
// front of a positive number when the range also holds negative ones.
std::string Number(std::string text, const std::string& unit, bool signedRange) {
    if (!unit.empty() && text.size() >= unit.size() &&
        text.compare(text.size() - unit.size(), unit.size(), unit) == 0)
        text.erase(text.size() - unit.size());
    if (!text.empty() && text[0] == '-')
        return kMinus + text.substr(1);
    const bool zero = text.find_first_not_of("0.") == std::string::npos;
    return signedRange && !zero ? "+" + text : text;
}

std::string ScaleRange(const ParamEntry& e, bool chinese) {
    const auto lo = FormatValue(e.FormatCode, e.Min);
    const auto hi = FormatValue(e.FormatCode, e.Max);
    if (!lo || !hi)
        return std::to_string(e.Min) + kRangeDash + std::to_string(e.Max);
    const bool signedRange = !lo->empty() && (*lo)[0] == '-';
    std::string text = Number(*lo, e.Unit, signedRange) + kRangeDash +
                       Number(*hi, e.Unit, signedRange) + (e.Unit.empty() ? "" : " " + e.Unit);
    const std::string step = LinearStep(e.FormatCode);
    const std::string steps = std::to_string(e.Max - e.Min + 1);
    if (!step.empty())
        text += (chinese ? "，步进 " : ", step ") + step + (e.Unit.empty() ? "" : " " + e.Unit);
    else if (e.FormatCode == 2 || e.FormatCode == 6)
        text +=
            chinese ? "，" + steps + " 档（1/36 倍频程）" : ", " + steps + " steps (1/36 octave)";
    else
        text += chinese ? "，" + steps + " 档" : ", " + steps + " steps";
    return text;
}

} // namespace

std::string ParamRangeText(const ParamEntry& e, bool chinese) {
    switch (e.Kind) {
    case ValueKind::Scale:
        return ScaleRange(e, chinese);
    case ValueKind::Choice: {
        std::string text;
        for (size_t i = size_t(std::max(e.Min, 0));
             i <= size_t(std::max(e.Max, 0)) && i < e.Choices.size(); ++i)
            text += (text.empty() ? "" : " / ") + e.Choices[i].In(chinese);
        return text;
    }
    case ValueKind::Number:
        break;
    }
    return std::to_string(e.Min) + kRangeDash + std::to_string(e.Max) +
           (chinese ? "，步进 1" : ", step 1");
}

std::string ParamTip(const ParamEntry& e, bool chinese) {
    const std::string range = ParamRangeText(e, chinese);
    return e.FullName(chinese) + (range.empty() ? "" : (chinese ? "：" : ": ") + range);
}

} // namespace dsp
