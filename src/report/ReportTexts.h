#pragma once

// The report's own texts, in Chinese and English.

#include <string>

namespace dsp {

enum class ReportText {
    Heading,
    Source,
    Date,
    Device,
    Program,
    VariantA,
    VariantB,
    Mode,
    FlatBypassed,
    Sing,
    Disco,
    SingEqualsDisco,
    Volumes,
    Inputs,
    Routing,
    DeviceGroup,
    UserEq,
    SystemPage,
    Band,
    Type,
    Frequency,
    Gain,
    Q,
    EqBypassOn,
    Page,
    ParameterFile,
    Continued,
};

std::string ReportTextOf(ReportText text, bool chinese);

} // namespace dsp
