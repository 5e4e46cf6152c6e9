// dspctl's commands on the parameter catalogue: list it, compare parameter sets, and turn a
// set into named values and back.

#include "catalogue/ParamJson.h"
#include "catalogue/ParamSets.h"
#include "ctl/CtlCommands.h"
#include "ctl/CtlOptions.h"
#include "presets/FileAccess.h"

namespace dsp::ctl {

namespace {

// Largest JSON document import-json reads: an export of a whole-device file is ~250 KB.
constexpr std::size_t kMaxDocumentBytes = 16u << 20;

const char* KindName(ParamFileKind kind) {
    return kind == ParamFileKind::HiddenEq ? "hidden-page EQ" : "whole device";
}

int PrintDifferences(const Catalogue& c, const std::vector<ParamDifference>& diffs, Output& o) {
    if (o.json) {
        o.out << DiffJson(c, diffs);
    } else {
        for (const ParamDifference& d : diffs)
            o.out << AddressHex(d.Addr) << "  " << c.NameOf(d.Addr, false) << ": "
                  << c.ValueText(d.Addr, d.A, false) << " → " << c.ValueText(d.Addr, d.B, false)
                  << "\n";
        if (diffs.empty())
            o.err << "dspctl: no differences\n";
    }
    return diffs.empty() ? kExitDone : kExitDiffer;
}

} // namespace

int ReadCheckedFile(const std::string& path, Variant variant, ReadFile& file, Output& o) {
    RestoreFile checked;
    if (const int rc = CheckRestoreFile(path, variant, checked, o))
        return rc;
    file.Path = path;
    file.Kind = checked.Kind;
    const ParamFileResult r = ReadWholeFile(file.Kind, checked.Content, file.Table);
    if (!r.ok()) { // checked just before: only a file changed meanwhile gets here
        o.err << "dspctl: " << ParamFileReport(r, false, path) << "\n";
        return kExitUsage;
    }
    return kExitDone;
}

int Params(Variant variant, Output& o) {
    const Catalogue& c = Catalogue::Of(variant);
    if (o.json) {
        o.out << CatalogueJson(c);
        return kExitDone;
    }
    for (const ParamEntry& e : c.Entries()) {
        o.out << AddressHex(e.Addr) << "  " << e.FullName(false) << "  ["
              << c.ValueText(e.Addr, e.Min, false) << " .. " << c.ValueText(e.Addr, e.Max, false)
              << "]\n";
    }
    return kExitDone;
}

int DiffFiles(Variant variant, const ReadFile& a, const ReadFile& b, Output& o) {
    if (a.Kind != b.Kind) {
        o.err << "dspctl: " << a.Path << " and " << b.Path
              << " are not of one kind (.Nddt with .Nddt, .EQdt with .EQdt)\n";
        return kExitUsage;
    }
    const Catalogue& c = Catalogue::Of(variant);
    return PrintDifferences(c, DiffTables(a.Table, b.Table, FileAddresses(a.Kind)), o);
}

int DiffDevice(Session& s, const ReadFile& a, Output& o) {
    if (!LinkUp(s, o))
        return kExitLinkFailed;
    Goodbye(s);
    const LinkContext& ctx = s.Ctx();
    const auto diffs = DiffTables(a.Table, ctx.Store.DeviceTable,
                                  DeviceComparedAddresses(a.Kind, ctx.ProgramVariant));
    return PrintDifferences(Catalogue::Of(ctx.ProgramVariant), diffs, o);
}

int ExportFile(Variant variant, const ReadFile& file, Output& o) {
    o.out << ExportJson(Catalogue::Of(variant), file.Kind, file.Table);
    return kExitDone;
}

int ExportDevice(Session& s, Output& o) {
    if (!LinkUp(s, o))
        return kExitLinkFailed;
    Goodbye(s);
    const LinkContext& ctx = s.Ctx();
    o.out << ExportJson(Catalogue::Of(ctx.ProgramVariant), ParamFileKind::WholeDevice,
                        ctx.Store.DeviceTable);
    return kExitDone;
}

int ImportJsonFile(const std::string& doc, const std::string& out, Variant variant,
                   bool variantGiven, Output& o) {
    // A FIFO, device node or folder is refused before it is opened (a FIFO would block).
    std::string text;
    if (FileError e = ReadFileCapped(doc, kMaxDocumentBytes, text)) {
        o.err << "dspctl: " << doc << ": " << FileErrorText(e, false) << "\n";
        return kExitFile;
    }
    if (text.size() > kMaxDocumentBytes) {
        o.err << "dspctl: " << doc << ": too large for a parameter document\n";
        return kExitUsage;
    }
    const ParamFileKind kind = FileKindOf(out);
    ParamTable table;
    const JsonImportResult r = ImportJson(text, kind, table);
    if (!r.Ok) {
        o.err << "dspctl: " << doc << ":" << r.Line << ": " << r.Reason << "; nothing written\n";
        return kExitUsage;
    }
    if (variantGiven && r.DocVariant != variant) {
        o.err << "dspctl: " << doc << " holds variant " << (r.DocVariant == Variant::A ? "A" : "B")
              << ", not " << (variant == Variant::A ? "A" : "B") << "; nothing written\n";
        return kExitUsage;
    }
    if (const int rc = WriteFileWhole(out, ParamFileText(kind, table), o))
        return rc;
    o.out << "import-json: " << out << " (" << KindName(kind) << ")\n";
    return kExitDone;
}

} // namespace dsp::ctl
