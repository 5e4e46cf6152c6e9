#pragma once

// The command line of the autoeq command, read into fitter options.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "autoeq/AutoEq.h"

namespace dsp {

// Language of the command's messages.
enum class CommandLanguage { English, Chinese };

// Chinese when the first of LC_ALL, LC_MESSAGES and LANG that is set names a Chinese locale.
CommandLanguage CommandLanguageFromEnvironment();

// One text in the language chosen.
struct CommandTexts {
    CommandLanguage language = CommandLanguage::English;
    std::string operator()(std::string_view english, std::string_view chinese) const {
        return std::string(language == CommandLanguage::Chinese ? chinese : english);
    }
};

struct AutoEqArgs {
    std::string measurement;
    std::string channel;
    std::optional<int> bands;
    std::string target = "flat";
    std::string outFile;
    bool json = false;
    bool help = false;
    AutoEqOptions options;
};

// The words after the program name, "autoeq" first; none with error set for a usage error.
std::optional<AutoEqArgs> ParseAutoEqArgs(const std::vector<std::string>& args,
                                          const CommandTexts& t, std::string& error);

std::string AutoEqUsage(CommandLanguage language = CommandLanguage::English);

} // namespace dsp
