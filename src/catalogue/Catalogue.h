#pragma once

#include <string>
#include <vector>

#include "params/ParamTable.h"
#include "params/Variant.h"

namespace dsp {

// A text in the interface's two languages.
struct CatText {
    std::string Chinese;
    std::string English;
    const std::string& In(bool chinese) const { return chinese ? Chinese : English; }
};

// How a parameter's raw value is shown.
enum class ValueKind {
    Scale,  // through the value scales of the window (FormatCode)
    Choice, // one of a list of items (combo box items, button captions)
    Number, // the raw number as it stands (volumes 0-84)
};

// One parameter of the device: a device address with what the window calls it.
struct ParamEntry {
    Address Addr = 0;
    CatText Channel;  // the page or part of the device: "Out 1 (sing)", "MIC 2", "System"
    CatText Group;    // the group on that page: "EQ band 3", "Limiter"
    CatText Name;     // the parameter: "Frequency", "Attack"
    std::string Unit; // "Hz", "dB", "dBu", "%", "ms" or empty
    ValueKind Kind = ValueKind::Number;
    int FormatCode = 0;           // the value scale (Scale)
    std::vector<CatText> Choices; // item texts by raw value (Choice)
    int Min = 0;                  // raw range the window can set
    int Max = 0;

    // "Out 1 (sing) · EQ band 3 · Frequency".
    std::string FullName(bool chinese) const;
    bool InRange(int32_t raw) const { return raw >= Min && raw <= Max; }
};

// Every parameter that a control of one program variant edits, by device address: both
// microphones, all sixteen output sections and the three hidden-EQ sections are listed, each
// under its own channel. Built once per variant from the section map and slot layouts.
class Catalogue {
public:
    static const Catalogue& Of(Variant variant);

    const std::vector<ParamEntry>& Entries() const { return entries_; }
    // The entry of a device address; nullptr when no control edits it.
    const ParamEntry* Find(Address a) const;

    // Full name of any address: the entry's, or for an address without a control its
    // channel and slot ("System · Slot 5").
    std::string NameOf(Address a, bool chinese) const;
    // The value as the window shows it ("1000Hz", "-3.0dB", "PEQ"); the decimal number for
    // an address without an entry or a raw value outside the entry's items.
    std::string ValueText(Address a, int32_t raw, bool chinese) const;

    Variant ProgramVariant() const { return variant_; }

    explicit Catalogue(Variant variant);

private:
    Variant variant_;
    std::vector<ParamEntry> entries_; // ascending by address
    std::vector<int> index_;          // address -> entry index, -1 when none
};

// The channel of a device section in one variant ("Music", "Out 1 (sing)", "Hint MIC 1").
CatText SectionChannel(Variant variant, int section);

// Unit text of a FormatCode ("Hz", "dB", ...), empty for codes without a unit.
std::string UnitOfCode(int code);

} // namespace dsp
