#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace dsp {

// File and folder names cross the core as UTF-8 strings. A std::filesystem::path made from a
// plain std::string, or turned back with string(), uses the system's narrow encoding, which on
// Windows is the ANSI code page: a name outside it is saved under a mangled name and read back
// as another. These two convert as UTF-8 on every system.
std::filesystem::path PathFromUtf8(std::string_view utf8);

// The path in UTF-8; empty when it cannot be converted (a Windows name that is not valid
// UTF-16).
std::string Utf8FromPath(const std::filesystem::path& path);

} // namespace dsp
