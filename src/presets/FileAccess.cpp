#include "presets/FileAccess.h"

#include <cerrno>
#include <cstdio>
#include <system_error>

namespace dsp {

namespace fs = std::filesystem;

namespace {

FileError ErrorOf(const std::error_code& ec) {
    FileError e{FileFault::Other, ec.message()};
    if (ec == std::errc::no_such_file_or_directory)
        e.fault = FileFault::NotFound;
    else if (ec == std::errc::permission_denied || ec == std::errc::operation_not_permitted)
        e.fault = FileFault::PermissionDenied;
    else if (ec == std::errc::is_a_directory)
        e.fault = FileFault::IsFolder;
    else if (ec == std::errc::no_space_on_device)
        e.fault = FileFault::NoSpace;
    else if (ec == std::errc::file_too_large)
        e.fault = FileFault::TooLarge;
    else if (ec == std::errc::read_only_file_system)
        e.fault = FileFault::ReadOnly;
#ifdef EDQUOT
    else if (ec.category() == std::generic_category() && ec.value() == EDQUOT)
        e.fault = FileFault::NoSpace;
#endif
    return e;
}

std::FILE* OpenFile(const fs::path& path, bool write) {
#ifdef _WIN32
    return _wfopen(path.c_str(), write ? L"wb" : L"rb");
#else
    return std::fopen(path.c_str(), write ? "wb" : "rb");
#endif
}

// errno of the call that just failed; EIO when the library left none.
int LastErrno() {
    return errno != 0 ? errno : EIO;
}

} // namespace

FileError FileErrorOf(int errnoValue) {
    return ErrorOf(std::error_code(errnoValue, std::generic_category()));
}

std::string FileErrorText(const FileError& error, bool chinese) {
    switch (error.fault) {
    case FileFault::None:
        return {};
    case FileFault::NotFound:
        return chinese ? "没有这个文件或文件夹" : "No such file or directory";
    case FileFault::NoFolder:
        return chinese ? "文件夹不存在" : "the folder does not exist";
    case FileFault::PermissionDenied:
        return chinese ? "没有权限" : "Permission denied";
    case FileFault::IsFolder:
        return chinese ? "这是文件夹,不是文件" : "is a folder, not a file";
    case FileFault::NotRegular:
        return chinese ? "不是普通文件(管道、设备或套接字)"
                       : "not a regular file (a FIFO, device or socket)";
    case FileFault::DanglingLink:
        return chinese ? "符号链接指向的文件不存在"
                       : "a symbolic link to a file that does not exist";
    case FileFault::NoSpace:
        return chinese ? "磁盘空间不足" : "No space left on device";
    case FileFault::TooLarge:
        return chinese ? "文件超过系统允许的大小" : "File too large";
    case FileFault::ReadOnly:
        return chinese ? "只读文件系统" : "Read-only file system";
    case FileFault::Other:
        return error.osText.empty() ? (chinese ? "未知错误" : "unknown error") : error.osText;
    }
    return {};
}

FileError CheckReadableFile(const fs::path& path) {
    std::error_code ec;
    const fs::file_status st = fs::status(path, ec);
    if (!fs::exists(st)) {
        if (fs::is_symlink(fs::symlink_status(path, ec)))
            return {FileFault::DanglingLink, {}};
        if (ec && ec != std::errc::no_such_file_or_directory)
            return ErrorOf(ec);
        return {FileFault::NotFound, {}};
    }
    if (fs::is_directory(st))
        return {FileFault::IsFolder, {}};
    if (!fs::is_regular_file(st))
        return {FileFault::NotRegular, {}};
    return {};
}

FileError ReadFileCapped(const fs::path& path, std::size_t limit, std::string& content) {
    content.clear();
    if (FileError e = CheckReadableFile(path))
        return e;
    errno = 0;
    std::FILE* f = OpenFile(path, false);
    if (!f)
        return FileErrorOf(LastErrno());
    content.assign(limit + 1, '\0');
    const std::size_t n = std::fread(content.data(), 1, content.size(), f);
    const bool failed = std::ferror(f) != 0;
    const int err = failed ? LastErrno() : 0;
    std::fclose(f);
    content.resize(n);
    if (failed) {
        content.clear();
        return FileErrorOf(err);
    }
    return {};
}

FileError ResolveWriteTarget(const fs::path& path, fs::path& target) {
    std::error_code ec;
    target = path;
    if (fs::is_symlink(fs::symlink_status(path, ec))) {
        // Written through to the file the link points to; the link itself stays.
        target = fs::canonical(path, ec);
        if (ec)
            return {FileFault::DanglingLink, ec.message()};
    }
    const fs::file_status st = fs::status(target, ec);
    if (fs::is_directory(st))
        return {FileFault::IsFolder, {}};
    if (fs::exists(st) && !fs::is_regular_file(st))
        return {FileFault::NotRegular, {}};
    const fs::path folder = target.parent_path();
    if (!folder.empty() && !fs::is_directory(folder, ec))
        return {FileFault::NoFolder, {}};
    return {};
}

FileError WriteFileReplacing(const fs::path& target, std::string_view text, const fs::path& temp) {
    std::error_code ec;
    errno = 0;
    std::FILE* f = OpenFile(temp, true);
    if (!f)
        return FileErrorOf(LastErrno());
    int err = 0;
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), f) != text.size())
        err = LastErrno();
    errno = 0;
    if (std::fflush(f) != 0 && err == 0)
        err = LastErrno();
    errno = 0;
    if (std::fclose(f) != 0 && err == 0)
        err = LastErrno();
    if (err != 0) {
        fs::remove(temp, ec);
        return FileErrorOf(err);
    }
    fs::rename(temp, target, ec);
    if (ec) {
        const FileError e = ErrorOf(ec);
        fs::remove(temp, ec);
        return e;
    }
    return {};
}

FileError ProbeWritable(const fs::path& temp) {
    errno = 0;
    std::FILE* f = OpenFile(temp, true);
    if (!f)
        return FileErrorOf(LastErrno());
    std::fclose(f);
    std::error_code ec;
    fs::remove(temp, ec);
    return {};
}

} // namespace dsp
