#include "measure/MeasureOptions.h"

#include <charconv>
#include <cmath>

namespace dsp::measure {

std::string Options::Value(const std::string& name, const std::string& fallback) const {
    const auto it = values.find(name);
    return it == values.end() ? fallback : it->second;
}

std::optional<double> Options::Number(const std::string& name, double fallback, double lo,
                                      double hi) {
    const auto it = values.find(name);
    if (it == values.end()) {
        return fallback;
    }
    const std::string& text = it->second;
    double v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v) || v < lo ||
        v > hi) {
        if (error.empty()) {
            error = "--" + name + " " + text + ": expected a number from " + std::to_string(lo) +
                    " to " + std::to_string(hi);
        }
        return std::nullopt;
    }
    return v;
}

Options ParseOptions(const std::vector<std::string>& args, const std::set<std::string>& withValue,
                     const std::set<std::string>& flags) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (!a.starts_with("--")) {
            o.words.push_back(a);
            continue;
        }
        const std::string name = a.substr(2);
        if (flags.count(name)) {
            o.flags.insert(name);
        } else if (withValue.count(name)) {
            if (i + 1 >= args.size()) {
                o.error = a + " needs a value";
                return o;
            }
            o.values[name] = args[++i];
        } else {
            o.error = "unknown option " + a;
            return o;
        }
    }
    return o;
}

} // namespace dsp::measure
