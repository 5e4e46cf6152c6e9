#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dsp {

// One row of a frequency-response text: frequency in Hz, level in dB and, when the row has a
// third column, the phase in degrees.
struct MeasurementPoint {
    double freqHz = 0;
    double levelDb = 0;
    double phaseDeg = 0;
    bool hasPhase = false;
};

// Why a line of a measurement text was not taken.
enum class MeasurementLineFault {
    NotANumber,     // a column is not a number
    TooFewColumns,  // only one number
    TooManyColumns, // more than frequency, level and phase
    BadFrequency,   // zero, negative, infinite or not a number
    BadValue,       // level or phase infinite or not a number
    NotIncreasing,  // frequency not above the one of the previous row
};

struct MeasurementLineError {
    int line = 0; // 1-based line number in the text
    MeasurementLineFault fault = MeasurementLineFault::NotANumber;
    std::string text; // the line as read (without its line end)
};

struct MeasurementText {
    std::vector<std::string> comments; // comment lines without their leading mark
    std::vector<MeasurementPoint> points;
    std::vector<MeasurementLineError> errors; // every line that was not taken, in order
    bool Ok() const { return errors.empty() && !points.empty(); }
};

// Reads rows of "frequency level" or "frequency level phase". Columns are separated by spaces,
// tabs, semicolons or commas; a comma is a decimal mark when the columns are already separated
// by spaces, tabs or semicolons and the line has no '.'. Lines starting with '*' or '"' are
// comments; blank lines are skipped; a UTF-8 byte-order mark and CR or CRLF line ends are
// accepted. A line that is neither is reported in `errors` with its number and left out.
MeasurementText ReadMeasurementText(std::string_view text);

// "line 12: ..." in English (chinese = false) or Chinese.
std::string DescribeMeasurementError(const MeasurementLineError& error, bool chinese);

// A '*' comment line per header entry, then one "frequency level" row per point with '.' as
// decimal mark and the shortest digits that read back as the same double. Lines end in '\n'.
std::string WriteMeasurementText(const std::vector<MeasurementPoint>& points,
                                 const std::vector<std::string>& header);

} // namespace dsp
