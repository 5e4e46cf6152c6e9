#pragma once

// Mapping the filters of a filter file onto a channel's bands: each filter snapped to the
// nearest values the device can hold, shelves converted to the device's shelf definition,
// crossovers onto the channel's high-pass and low-pass, and the cost of it all measured as the
// deviation of the device's curve from the file's own curve.

#include <optional>
#include <vector>

#include "filters/DeviceBand.h"
#include "filters/DeviceCurve.h"
#include "filters/FilterReader.h"
#include "filters/ImportMessage.h"

namespace dsp {

struct BandPlan {
    int band = 0;              // device band, from 1
    DeviceBand device;         // the values written
    int source = -1;           // index into FilterFile::filters; -1 for a band set to 0 dB PEQ
    double maxDeviationDb = 0; // this band against its source filter, 20 Hz - 20 kHz
};

struct ImportPlan {
    EqChannel channel;
    ChannelEq eq; // every band of the channel, and the crossovers the file sets
    std::vector<BandPlan> bands;
    std::vector<int> dropped;            // filters left out for lack of bands (indices)
    std::vector<ImportMessage> messages; // reading and mapping, by line
    std::optional<double> preampDb;
    GridCurve sourceCurve{}; // every filter of the file the device could hold a kind of
    GridCurve deviceCurve{}; // the bands and crossovers written
    double maxDeviationDb = 0;
    int imported = 0; // filters put on bands or crossovers

    bool Importable() const { return imported > 0; }
    // The writes that carry the plan out; empty when nothing is importable.
    std::vector<ParamWrite> Writes() const;
};

ImportPlan PlanImport(const FilterFile& file, const EqChannel& channel);

// The device band nearest to a shelf design: gain snapped, then the frequency and slope
// whose curve (by the graph's math) comes closest to the design's own. Exposed for tests.
DeviceBand SnapShelf(const SourceFilter& f, int gainRaw);

} // namespace dsp
