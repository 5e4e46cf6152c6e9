#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dsp {

// A microphone calibration: the microphone's deviation in dB at rising frequencies, and the
// sensitivity when the file states one. The analyzer shows measured level minus deviation.
struct CalibrationCurve {
    struct Point {
        double hz = 0;
        double db = 0;
    };
    std::vector<Point> points;
    std::optional<double> sensitivityDb;
};

struct CalibrationParse {
    CalibrationCurve curve;
    std::string error; // empty when the text was read; else what was wrong and on which line
};

// Reads a calibration file's text: one "frequency dB [phase]" row a line, the fields split by
// spaces, tabs, ";" or "," (a row without a point whose space-separated fields hold at most one
// comma each, inside the number, uses decimal commas instead); lines starting with "*" or a double
// quote are comments, except a comment or line naming the sensitivity ("Sens...", then "=" or ":"
// and a number, optionally "dB"); blank lines are skipped; CRLF line ends and a UTF-8 byte-order
// mark are accepted. Frequencies must be positive and rising; a file without rows is an error.
CalibrationParse ParseCalibration(std::string_view text);

// The deviation at hz: linear in log frequency between points, held beyond the ends; 0 for an
// empty curve.
double CalibrationAt(const CalibrationCurve& curve, double hz);

} // namespace dsp
