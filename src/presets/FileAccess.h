#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace dsp {

// Reading and writing whole files with a reason a person can act on when it fails: which of
// the usual faults it was ("Permission denied", "No space left on device", "is a folder"),
// in English and Chinese.

enum class FileFault {
    None,
    NotFound,         // no such file (or a folder on the way is missing)
    NoFolder,         // the folder to write into does not exist
    PermissionDenied, // no right to read or write it
    IsFolder,         // a folder where a file is expected
    NotRegular,       // a FIFO, device node or socket: never read or replaced
    DanglingLink,     // a symbolic link whose target cannot be found
    NoSpace,          // the disk is full (or the user's quota is used up)
    TooLarge,         // the file would exceed the size the system allows
    ReadOnly,         // a read-only file system
    Other,            // any other failure; the system's own text says what
};

struct FileError {
    FileFault fault = FileFault::None;
    std::string osText; // the system's text for Other (and for the record otherwise)
    explicit operator bool() const { return fault != FileFault::None; }
};

// The fault of a failed call's errno value.
FileError FileErrorOf(int errnoValue);

// Why it failed, without the file name: English ("No space left on device") or Chinese.
std::string FileErrorText(const FileError& error, bool chinese);

// Checks, without opening it, that path names a regular file that can be read (following
// symbolic links): a FIFO would block the reader for ever and a device node never ends.
FileError CheckReadableFile(const std::filesystem::path& path);

// Reads at most limit + 1 bytes of a regular file, so that an oversized file is seen without
// reading it all.
FileError ReadFileCapped(const std::filesystem::path& path, std::size_t limit,
                         std::string& content);

// Where a write to path really lands: path itself, or the file a symbolic link at path points
// to (the link stays a link). Refuses a dangling link, a folder, a FIFO or device node, and a
// folder that does not exist.
FileError ResolveWriteTarget(const std::filesystem::path& path, std::filesystem::path& target);

// Replaces target with text: written whole to temp first and then renamed over target, so a
// failure never leaves half a file in place of the old one. On every failure temp is removed.
FileError WriteFileReplacing(const std::filesystem::path& target, std::string_view text,
                             const std::filesystem::path& temp);

// Creates and removes temp, to learn before any real work whether the folder takes a file.
FileError ProbeWritable(const std::filesystem::path& temp);

} // namespace dsp
