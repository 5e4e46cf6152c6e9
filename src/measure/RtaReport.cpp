#include "measure/RtaReport.h"

#include <cmath>

#include "analyzer/OctaveSmoothing.h"
#include "measurement/MeasurementText.h"
#include "params/CNumberText.h"

namespace dsp::measure {

namespace {

// "." whatever the C library's locale: dspmeasure runs with the user's (set by Qt on Linux), and
// a "," would break the JSON.
std::string Fixed(double v, int decimals) {
    std::string s = PrintFixed(v, decimals);
    return s == "-0.00" || s == "-0.0" || s == "-0" ? s.substr(1) : s;
}

} // namespace

std::string RtaJson(const RtaResult& r) {
    std::string s = "{\"fft\": " + std::to_string(r.fftLength) + ", \"smoothing\": \"" +
                    SmoothingName(r.smoothing) + "\", \"points\": [";
    for (std::size_t i = 0; i < r.frame.hz.size(); ++i) {
        s += (i ? ", " : "") + std::string("{\"hz\": ") + Fixed(r.frame.hz[i], 2) +
             ", \"db\": " + Fixed(r.frame.db[i], 2) + "}";
    }
    s += "], \"rms_dbfs\": " + Fixed(r.level.rmsDbfs, 2) +
         ", \"peak_dbfs\": " + Fixed(r.level.peakDbfs, 2) + "}\n";
    return s;
}

std::string RtaText(const RtaResult& r, const std::string& inputName) {
    std::vector<MeasurementPoint> points;
    for (std::size_t i = 0; i < r.frame.hz.size(); ++i) {
        points.push_back({std::round(r.frame.hz[i] * 100) / 100,
                          std::round(r.frame.db[i] * 100) / 100, 0, false});
    }
    const std::vector<std::string> header = {
        " dspmeasure rta, input " + inputName,
        " fft " + std::to_string(r.fftLength) + ", smoothing " + SmoothingName(r.smoothing) + ", " +
            std::to_string(r.frame.blocks) + " blocks averaged",
        " rms " + Fixed(r.level.rmsDbfs, 2) + " dBFS, peak " + Fixed(r.level.peakDbfs, 2) +
            " dBFS" + (r.level.clipped ? ", clipped" : ""),
        " Freq(Hz) dBFS"};
    return WriteMeasurementText(points, header);
}

} // namespace dsp::measure
