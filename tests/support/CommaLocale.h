#pragma once

#include <clocale>
#include <locale>
#include <string>

namespace dsp::test {

// A number format with a decimal comma, as many user locales have.
struct CommaPunct : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

// For one scope, the global C++ locale and, where one is installed, the C library's locale use
// a decimal comma, as on a German or French desktop (Qt sets the C library's locale from the
// user's on Linux). The C library's locale names differ between glibc and the Windows C
// runtime; a machine may have none of them.
class CommaLocale {
public:
    CommaLocale()
        : previousCpp_(std::locale::global(std::locale(std::locale::classic(), new CommaPunct))),
          previousC_(std::setlocale(LC_ALL, nullptr)) {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8",
                                 "German_Germany.1252", "French_France.1252"}) {
            if (std::setlocale(LC_ALL, name) && CLibraryHasComma())
                return;
        }
        std::setlocale(LC_ALL, previousC_.c_str());
    }
    ~CommaLocale() {
        std::setlocale(LC_ALL, previousC_.c_str());
        std::locale::global(previousCpp_);
    }
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;

    bool CLibraryHasComma() const { return std::localeconv()->decimal_point[0] == ','; }

private:
    std::locale previousCpp_;
    std::string previousC_;
};

} // namespace dsp::test
