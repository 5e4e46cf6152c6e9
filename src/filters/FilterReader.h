#pragma once

// A tolerant reader of filter text: filter-settings files of measurement programs, equalizer
// configuration text and published parametric-EQ text. It reads what real files hold (comma
// decimals, thousands separators, tabs, a byte-order mark, CRLF, "Filter:" without a number,
// "Channel:" blocks, any letter case) and says in messages what it read in a way that is not
// plain, instead of guessing silently.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "filters/ImportMessage.h"

namespace dsp {

enum class SourceKind {
    Peak,      // PK, PEQ, Modal
    LowShelf,  // LS, LSC, LSQ
    HighShelf, // HS, HSC, HSQ
    HighPass,  // HP, HPQ, HP1 ...
    LowPass,   // LP, LPQ, LP1 ...
    Other,     // NO, AP, BP and anything unknown: never imported
};

// How a shelf's width is given.
enum class ShelfWidth {
    None,  // no width: the format's default slope 0.9
    Q,     // "Q 0.70"
    Slope, // "LSC 12 dB": slope 12 / 12
};

struct SourceFilter {
    int line = 0;         // line of the file, from 1
    std::string text;     // the line as read (tabs made spaces, no line end)
    std::string typeName; // the type as written, upper case ("PK", "LSC", "NO")
    SourceKind kind = SourceKind::Other;
    bool on = true;
    double fc = 0; // Hz: centre frequency, or a shelf's corner frequency when corner
    double gainDb = 0;
    std::optional<double> q;         // Q as written (or from a bandwidth in octaves)
    std::optional<double> bwOctaves; // bandwidth as written, when the line gave one
    ShelfWidth width = ShelfWidth::None;
    double slope = 0.9;  // shelf slope S when width is Slope (dB / 12) or None
    bool corner = false; // LS/HS: fc is the corner frequency, not the centre
    int order = 2;       // crossovers: 1 or 2
};

struct FilterFile {
    std::vector<SourceFilter> filters; // every filter line in file order, "None" slots left out
    std::optional<double> preampDb;
    std::vector<ImportMessage> messages; // what reading noticed
};

FilterFile ReadFilterText(std::string_view text);

} // namespace dsp
