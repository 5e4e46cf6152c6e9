#include <filesystem>

#include "ctl/CtlCommands.h"
#include "ctl/CtlOptions.h"
#include "link/LinkMachine.h"
#include "presets/Utf8Path.h"

namespace dsp::ctl {

namespace {

bool EndsWith(const std::string& s, std::string_view tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

std::filesystem::path TempBeside(std::filesystem::path target) {
    return target += ".part";
}

// "Cannot create file PATH: reason" on err.
int CannotCreate(const std::string& path, const FileError& e, Output& o) {
    o.err << "dspctl: Cannot create file " << path << ": " << FileErrorText(e, false) << "\n";
    return kExitFile;
}

} // namespace

int WriteFileWhole(const std::string& path, const std::string& text, Output& o) {
    std::filesystem::path target;
    FileError e = ResolveWriteTarget(PathFromUtf8(path), target);
    if (!e)
        e = WriteFileReplacing(target, text, TempBeside(target));
    return e ? CannotCreate(path, e, o) : kExitDone;
}

ParamFileKind FileKindOf(const std::string& path) {
    return EndsWith(path, ParamFileExtension(ParamFileKind::HiddenEq)) ? ParamFileKind::HiddenEq
                                                                       : ParamFileKind::WholeDevice;
}

int CheckBackupTarget(const std::string& path, Output& o) {
    std::filesystem::path target;
    if (FileError e = ResolveWriteTarget(PathFromUtf8(path), target))
        return CannotCreate(path, e, o);
    if (FileError e = ProbeWritable(TempBeside(target)))
        return CannotCreate(path, e, o);
    return kExitDone;
}

int Backup(Session& s, const std::string& path, Output& o) {
    if (!LinkUp(s, o))
        return kExitLinkFailed;
    const ParamFileKind kind = FileKindOf(path);
    const std::string text = ParamFileText(kind, s.Ctx().Store.DeviceTable);
    Goodbye(s);
    std::filesystem::path target;
    FileError e = ResolveWriteTarget(PathFromUtf8(path), target);
    if (!e)
        e = WriteFileReplacing(target, text, TempBeside(target));
    if (e)
        return CannotCreate(path, e, o);
    o.out << "backup: " << path;
    if (target != PathFromUtf8(path))
        o.out << " -> " << Utf8FromPath(target);
    o.out << " (" << (kind == ParamFileKind::HiddenEq ? "hidden-page EQ" : "whole device") << ")\n";
    return kExitDone;
}

int CheckRestoreFile(const std::string& path, Variant variant, RestoreFile& file, Output& o) {
    file.Kind = FileKindOf(path);
    ParamFileResult result;
    // A FIFO, device node or folder is refused before it is opened (a FIFO would block).
    if (FileError e = ReadFileCapped(PathFromUtf8(path), kMaxParamFileBytes, file.Content)) {
        result.status = ParamFileStatus::FileNotFound;
        result.io = std::move(e);
        o.err << "dspctl: " << ParamFileReport(result, false, path) << "\n";
        return kExitFile;
    }
    ParamTable scratch;
    result = ReadParamText(file.Kind, file.Content, scratch, variant);
    if (result.ok())
        return kExitDone;
    o.err << "dspctl: " << ParamFileReport(result, false, path) << "\n";
    return kExitUsage;
}

int Restore(Session& s, const RestoreFile& file, Output& o) {
    if (!LinkUp(s, o))
        return kExitLinkFailed;
    LinkContext& ctx = s.Ctx();
    // The file was checked before linking; this applies it as the tool's load does.
    const ParamFileResult applied =
        ReadParamText(file.Kind, file.Content, ctx.Store.DeviceTable, ctx.ProgramVariant);
    if (!applied.ok()) {
        o.err << "dspctl: " << ParamFileReport(applied, false, "the file") << "\n";
        Goodbye(s);
        return kExitUsage;
    }
    s.Call([&](LinkContext& c) { DisCheckWindow(c, ParamFileUploadMode(file.Kind)); });
    if (!Await(
            s, [&s] { return LinkIdle(s.Ctx().Vars); }, "the download", o))
        return kExitLinkFailed;
    Goodbye(s);
    o.out << "restore: done ("
          << (file.Kind == ParamFileKind::HiddenEq ? "hidden-page EQ" : "whole device") << ")\n";
    return kExitDone;
}

} // namespace dsp::ctl
