#pragma once

// The settings report as plain data: what was set on the device (or in a parameter file), in
// the words, units and value texts of the window, channel by channel. The PDF and the
// pictures are drawn from this; nothing here knows about pages or fonts.

#include <string>
#include <vector>

#include "params/ParamTable.h"
#include "params/Variant.h"

namespace dsp {

// Where the settings come from and what the title block says about them.
struct ReportSource {
    std::string Title;  // venue or file name
    std::string Date;   // as printed, e.g. "2026-12-13"
    std::string Device; // identity of the device ("TCP 127.0.0.1:8899", "Parameter file")
    Variant ProgramVariant = Variant::A;
    std::vector<std::string> ModeNames; // names of the device's modes (bank 1), when known
    bool Chinese = false;               // language of the report
};

// One line of a value table: the parameter's name and its value as the window shows it.
struct ReportRow {
    std::string Name;
    std::string Value;
};

// A titled group of rows ("Limiter", "Crossover").
struct ReportGroup {
    std::string Title;
    std::vector<ReportRow> Rows;
};

// One EQ band as the band strip shows it.
struct ReportBand {
    int Number = 0; // from 1
    std::string Type, Frequency, Gain, Q;
    bool Active = false; // not BYPSS and not at 0 dB: it shapes the curve
};

// One parameter set of a channel: the single set of an input or effect, or an output's sing
// or disco set.
struct ReportSet {
    int Section = 0;
    std::string Label;         // "" for a channel with one set; "Sing", "Disco", "Sing = Disco"
    bool EqBypassed = false;   // the EQ bypass-all switch is on
    std::vector<double> Curve; // summed response in dB at grid positions 0 .. EQGridSteps
    std::vector<ReportBand> Bands;
    std::vector<ReportGroup> Groups; // crossover, limiter, delay, levels, mute ...
};

// One channel of the device.
struct ReportChannel {
    std::string Name;            // "Music", "MIC 1", "Main L", "Out 3"
    bool Summarised = false;     // flat and bypassed: only Summary is printed
    std::string Summary;         // the one line of a summarised channel
    std::vector<ReportSet> Sets; // one, or for an output whose sets differ two
};

struct ReportModel {
    bool Chinese = false;
    std::string Heading;                 // "Settings report"
    std::vector<ReportRow> TitleBlock;   // venue/file, date, device, variant, mode
    std::vector<ReportChannel> Channels; // music, microphones, effects, outputs
    std::vector<ReportGroup> System;     // volumes and limits, inputs, routing, user EQ
};

// The report of a whole-device parameter table (device addresses).
ReportModel BuildReport(const ParamTable& device, const ReportSource& source);

// The summed EQ response of a device section (bands and crossovers, as the graph draws it),
// in dB at grid positions 0 .. EQGridSteps.
std::vector<double> SectionCurve(const ParamTable& device, int section);

// True when every band of the section is BYPSS or at 0 dB and both crossovers are off
// (bypass type, or at the ends of the frequency table), so its curve is a flat line.
bool SectionEqFlat(const ParamTable& device, int section);

} // namespace dsp
