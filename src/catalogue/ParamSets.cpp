#include "catalogue/ParamSets.h"

#include "params/SectionMap.h"
#include "params/SlotLayout.h"

namespace dsp {

namespace {

struct SectionRange {
    int first, last;
};

SectionRange FileSections(ParamFileKind kind) {
    return kind == ParamFileKind::HiddenEq ? SectionRange{SecHint, SecHint + 2}
                                           : SectionRange{0, kSectionCount - 1};
}

} // namespace

std::vector<Address> FileAddresses(ParamFileKind kind) {
    const SectionRange r = FileSections(kind);
    std::vector<Address> out;
    for (int s = r.first; s <= r.last; ++s)
        for (int t = 0; t <= SlotCount[s]; ++t)
            out.push_back(MakeAddress(s, t));
    return out;
}

std::vector<Address> DeviceComparedAddresses(ParamFileKind kind, Variant variant) {
    const SectionRange r = kind == ParamFileKind::HiddenEq ? SectionRange{SecHint, SecHint + 2}
                                                           : SectionRange{0, SecHint - 1};
    std::vector<Address> out;
    for (int s = r.first; s <= r.last; ++s)
        for (int t = 0; t < SlotCount[s]; ++t)
            out.push_back(MakeAddress(s, t));
    if (kind == ParamFileKind::WholeDevice && variant == Variant::A)
        out.push_back(MakeAddress(SecSystem, kSysCenRouting));
    return out;
}

std::vector<Address> DownloadComparedAddresses(Variant variant) {
    std::vector<Address> out;
    for (int s = 0; s <= SecSysVol; ++s)
        for (int t = 0; t < SlotCount[s]; ++t)
            out.push_back(MakeAddress(s, t));
    if (variant == Variant::A)
        out.push_back(MakeAddress(SecSystem, kSysCenRouting));
    return out;
}

std::vector<ParamDifference> DiffTables(const ParamTable& a, const ParamTable& b,
                                        const std::vector<Address>& addresses) {
    std::vector<ParamDifference> out;
    for (Address x : addresses)
        if (a[x] != b[x])
            out.push_back({x, a[x], b[x]});
    return out;
}

ParamFileResult ReadWholeFile(ParamFileKind kind, std::string_view content, ParamTable& table) {
    ParamTable scratch;
    std::vector<std::pair<int32_t, int32_t>> lines;
    // The variant only picks what a load applies to `scratch`; every line is taken below.
    ParamFileResult r = ReadParamText(kind, content, scratch, Variant::A, &lines);
    if (!r.ok())
        return r;
    table.Clear();
    for (const auto& [address, value] : lines)
        if (IsValidAddress(address))
            table[address] = value;
    return r;
}

} // namespace dsp
