#pragma once

#include <string>

#include "analyzer/AnalyzerEngine.h"
#include "analyzer/Levels.h"

namespace dsp::measure {

// What dspmeasure rta prints: the averaged levels per smoothed point and the input's levels
// over the whole run.
struct RtaResult {
    int fftLength = 0;
    int smoothing = 0;
    AnalyzerFrame frame;
    LevelReading level;
};

// {"fft": N, "smoothing": "1/3", "points": [{"hz": ..., "db": ...}, ...], "rms_dbfs": ...,
//  "peak_dbfs": ...} on one line, numbers with '.' and at most 2 decimals for levels.
std::string RtaJson(const RtaResult& r);
// Measurement text: '*' comment lines (what was measured, the input's levels), then
// "frequency level" rows, readable by ReadMeasurementText.
std::string RtaText(const RtaResult& r, const std::string& inputName);

} // namespace dsp::measure
