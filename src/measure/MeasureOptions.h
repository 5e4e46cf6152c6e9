#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace dsp::measure {

// A subcommand's command line: "--name value" options, "--flag" switches and plain words.
struct Options {
    std::map<std::string, std::string> values;
    std::set<std::string> flags;
    std::vector<std::string> words;
    std::string error; // empty when the line was understood

    bool Has(const std::string& name) const { return values.count(name) != 0; }
    std::string Value(const std::string& name, const std::string& fallback = "") const;
    // The option as a number; fallback when absent; nullopt (and error set) when not a number
    // or outside [lo, hi].
    std::optional<double> Number(const std::string& name, double fallback, double lo, double hi);
};

// Parses args against the options that take a value and the flags the command knows; anything
// else starting with "--" is an error.
Options ParseOptions(const std::vector<std::string>& args, const std::set<std::string>& withValue,
                     const std::set<std::string>& flags);

} // namespace dsp::measure
