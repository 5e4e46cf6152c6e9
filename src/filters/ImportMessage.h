#pragma once

// What reading and mapping filter text has to tell the user: each message names the line it
// is about and carries its details, and is turned into text in either language.

#include <string>
#include <vector>

namespace dsp {

enum class ImportMessageKind {
    // Reading.
    ThousandsSeparator, // a "," read as a thousands separator (detail: the number as written)
    DecimalComma,       // a "," read as a decimal point (detail: the number as written)
    BadNumber,          // a value that is no number (detail: the field)
    MissingField,       // a filter without a needed field (detail: the field)
    OtherChannelBlock,  // a second "Channel:" block, not imported (detail: its channels)
    CommandIgnored,     // a command that holds no filter (detail: the command)
    NoFilterNumber,     // "Filter:" without a number (read in file order)
    // Mapping.
    NotImportable,       // a filter type the device has no band for (detail: the type)
    NoCrossover,         // a high-/low-pass on a channel without one
    ExtraCrossover,      // a second high-pass or low-pass; the first is used
    FirstOrderCrossover, // a first-order high-/low-pass put on the device's Bessel filter
    Dropped,             // more filters than bands: this one has too little gain to keep
    GainClamped,         // gain outside -24 ... +12 dB (detail: the gain as read)
    SlopeLimited,        // a shelf steeper or flatter than the device's slopes (detail: slope)
    OffKeptBypassed,     // an OFF filter, kept as a BYPSS band
    OffCrossover,        // an OFF high-/low-pass: the channel's crossover is left alone
    BwConverted,         // a bandwidth in octaves turned into Q (detail: the Q)
    CornerConverted,     // a corner frequency turned into the centre frequency (detail: Hz)
    Preamp,              // the file's preamp, not applied (detail: dB)
    UnusedBandsReset,    // bands without a filter are set to 0 dB PEQ (detail: how many)
    NothingImportable,   // the file holds no filter the channel can take
};

struct ImportMessage {
    ImportMessageKind kind;
    int line = 0;       // line of the file (from 1); 0 when about the whole file
    std::string text;   // the line as read, without line end
    std::string detail; // kind-specific: a number as written, a type, a field name
    int band = 0;       // device band (from 1) the message is about, 0 for none
};

// The message as one line of text, English or Chinese, with "line N:" in front when it is
// about a line.
std::string ImportMessageText(const ImportMessage& m, bool chinese);

// Whether the message is a warning (the result differs from the file) or only a note.
bool IsImportWarning(const ImportMessage& m);

} // namespace dsp
