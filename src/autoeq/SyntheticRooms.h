#pragma once

// A fixed set of room responses for testing and measuring the auto-EQ: rooms built from a
// modal model (room dimensions and source placement drawn from a seed; resonances at the
// room's mode frequencies, shallow wide dips, a few narrow deep notches and a little ripple)
// and a few hand-made curves shaped like real measurements. The same set comes out on every
// machine: the random numbers are the generator's own, not the standard library's.

#include <cstdint>
#include <string>
#include <vector>

#include "measurement/MeasurementText.h"

namespace dsp {

struct SyntheticRoom {
    std::string name;
    bool modal = false; // built from the modal model (peaks and shallow wide dips)
    std::vector<MeasurementPoint> points;
};

// A modal room from a seed: 1/48-octave points from 20 Hz to 20 kHz around 80 dB.
SyntheticRoom ModalRoom(uint64_t seed);

// The whole set: 16 modal rooms and 5 hand-made curves.
std::vector<SyntheticRoom> SyntheticRooms();

} // namespace dsp
