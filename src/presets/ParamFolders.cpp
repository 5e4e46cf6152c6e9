#include "presets/ParamFolders.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <system_error>

#include "presets/Utf8Path.h"

namespace dsp {

namespace fs = std::filesystem;

namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

} // namespace

ParamFolders::ParamFolders(const fs::path& programDir)
    : ModeRoot(programDir / "Mode"), ModeFolder(ModeRoot / "W4Mode"),
      HintFolder(ModeRoot / "HintMode") {}

const fs::path& ParamFolders::FolderOf(ParamFileKind kind) const {
    return kind == ParamFileKind::WholeDevice ? ModeFolder : HintFolder;
}

fs::path ParamFolders::FileOf(ParamFileKind kind, std::string_view name) const {
    const std::string file = std::string(name) + ParamFileExtension(kind);
    const fs::path exact = FolderOf(kind) / PathFromUtf8(file);
    std::error_code ec;
    if (fs::exists(exact, ec))
        return exact;
    // The list ignores the extension's letter case, as Windows does; on a file system that
    // does not, a file copied from there as "x.NDDT" is found here too.
    const std::string wanted = std::string(name) + Lower(ParamFileExtension(kind));
    for (fs::directory_iterator it(FolderOf(kind), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string found = Utf8FromPath(it->path().filename());
        if (found.size() == wanted.size() && found.starts_with(name) &&
            Lower(found.substr(name.size())) == wanted.substr(name.size()) &&
            it->is_regular_file(ec))
            return it->path();
    }
    return exact;
}

bool ParamFolders::Prepare() const {
    std::error_code ec;
    const fs::path marker = ModeRoot / "mod.dat";
    if (fs::exists(marker, ec)) {
        std::ifstream in(marker);
        std::string ignored;
        std::getline(in, ignored);
    }
    bool ok = true;
    for (const fs::path& dir : {ModeRoot, ModeFolder, HintFolder}) {
        fs::create_directories(dir, ec);
        ok = ok && fs::is_directory(dir, ec);
    }
    return ok;
}

std::string StripExtension(std::string_view fileName) {
    const size_t n = fileName.size();
    if (n >= 5 && fileName[n - 5] == '.')
        return std::string(fileName.substr(0, n - 5));
    return std::string(fileName);
}

std::vector<std::string> ListParamFiles(const ParamFolders& folders, ParamFileKind kind) {
    std::vector<std::string> files;
    const std::string ext = Lower(ParamFileExtension(kind));
    std::error_code ec;
    for (fs::directory_iterator it(folders.FolderOf(kind), ec), end; !ec && it != end;
         it.increment(ec)) {
        if (!it->is_regular_file(ec))
            continue;
        const std::string file = Utf8FromPath(it->path().filename());
        if (Lower(file).find(ext) != std::string::npos)
            files.push_back(file);
    }
    std::sort(files.begin(), files.end(),
              [](const std::string& a, const std::string& b) { return Lower(a) < Lower(b); });
    std::vector<std::string> names;
    names.reserve(files.size());
    for (const std::string& f : files)
        names.push_back(StripExtension(f));
    return names;
}

ParamFileResult SaveParamFile(const ParamFolders& folders, ParamFileKind kind,
                              std::string_view name, const ParamTable& device) {
    const fs::path path = folders.FileOf(kind, name);
    // Written beside the file first and then moved over it, so that a failed write never
    // destroys the file it was meant to replace.
    std::string partialName = "~";
    partialName.append(name).append(".partial");
    const fs::path partial = folders.FolderOf(kind) / PathFromUtf8(partialName);
    if (FileError e = WriteFileReplacing(path, ParamFileText(kind, device), partial)) {
        ParamFileResult r{ParamFileStatus::WriteFailed, Utf8FromPath(path)};
        r.io = std::move(e);
        return r;
    }
    return {};
}

ParamFileResult LoadParamFile(const ParamFolders& folders, ParamFileKind kind,
                              std::string_view name, ParamTable& device, Variant variant) {
    std::string content;
    if (FileError e = ReadFileCapped(folders.FileOf(kind, name), kMaxParamFileBytes, content)) {
        ParamFileResult r{ParamFileStatus::FileNotFound, {}};
        r.io = std::move(e);
        return r;
    }
    return ReadParamText(kind, content, device, variant);
}

bool DeleteParamFile(const ParamFolders& folders, ParamFileKind kind, std::string_view name) {
    std::error_code ec;
    return fs::remove(folders.FileOf(kind, name), ec);
}

} // namespace dsp
