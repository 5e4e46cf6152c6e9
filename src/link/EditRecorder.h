#pragma once

#include <cstdint>

#include "params/ParamTable.h"

namespace dsp {

// Told by the write path of each value a user's edit changes in DeviceTable: the device
// address with the value it held before and the value it holds now. Values loaded from the
// device and pages loaded from the tables never reach it.
class EditRecorder {
public:
    virtual ~EditRecorder() = default;
    virtual void ValueStored(Address device, int32_t before, int32_t now) = 0;
};

} // namespace dsp
