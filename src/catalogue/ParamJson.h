#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "catalogue/Catalogue.h"
#include "catalogue/ParamSets.h"
#include "presets/ParamFile.h"

namespace dsp {

// "0x0503".
std::string AddressHex(Address a);

// The catalogue as a JSON array, one object per parameter: address, section, slot, name and
// name_zh, channel, group (each also _zh), unit, min, max, kind ("scale", "choice", "number")
// and, for lists, the item texts.
std::string CatalogueJson(const Catalogue& c);

// Differences as a JSON array of objects: address, section, slot, name, a, b, a_text, b_text.
std::string DiffJson(const Catalogue& c, const std::vector<ParamDifference>& diffs);

// Every value a parameter file of this kind holds, as named values:
// {"variant": "A", "kind": ".Nddt", "parameters": [{"address": "0x0100", "section": 1,
// "slot": 0, "name": ..., "value": raw, "text": ...}, ...]}, one parameter per line.
std::string ExportJson(const Catalogue& c, ParamFileKind kind, const ParamTable& table);

struct JsonImportResult {
    bool Ok = false;
    int Line = 0;       // line of the document the reason refers to
    std::string Reason; // English
    Variant DocVariant = Variant::A;
};

// Reads a document of ExportJson's form into `table` for a file of this kind (the table is
// cleared first). Refused, with the line: a document that is not JSON or not of that form,
// an address the kind's file does not hold or listed twice, a value that is not a whole
// number or lies outside the parameter's range, a parameter of the catalogue left out (slots
// without a control may be left out; they are 0). On refusal the table is left untouched.
JsonImportResult ImportJson(std::string_view document, ParamFileKind kind, ParamTable& table);

} // namespace dsp
