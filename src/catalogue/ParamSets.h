#pragma once

#include <string_view>
#include <vector>

#include "params/ParamTable.h"
#include "params/Variant.h"
#include "presets/ParamFile.h"

namespace dsp {

// Every address a parameter file of this kind holds, in file order: each section of the kind,
// slots 0 to SlotCount inclusive.
std::vector<Address> FileAddresses(ParamFileKind kind);

// The addresses a load of this kind applies that a link-up also reads back from the device:
// what a download of the file would change on the device and what can be compared with it.
// Whole device: the used slots of sections 0-21, and in variant A the centre routing (30, 23)
// (the subwoofer routing (30, 24) is applied but never read back); EQ kind: sections 22-24.
std::vector<Address> DeviceComparedAddresses(ParamFileKind kind, Variant variant);

// The addresses a whole-device download writes that a link-up reads back: the used slots of
// sections 0-25, and in variant A the centre routing (30, 23) (sent after a download).
std::vector<Address> DownloadComparedAddresses(Variant variant);

// One parameter whose value differs between two sets.
struct ParamDifference {
    Address Addr = 0;
    int32_t A = 0;
    int32_t B = 0;
};

// The addresses (in the order given) whose values differ between a and b.
std::vector<ParamDifference> DiffTables(const ParamTable& a, const ParamTable& b,
                                        const std::vector<Address>& addresses);

// Reads a parameter file's content into `table`: every value line whose address lies in the
// table, whatever the kind applies on a load (the table is cleared first). The file is checked
// whole as a load checks it; on an error the table is left untouched.
ParamFileResult ReadWholeFile(ParamFileKind kind, std::string_view content, ParamTable& table);

} // namespace dsp
