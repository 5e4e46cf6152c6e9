#pragma once

// A private PulseAudio daemon for the capture tests: a null sink and a 1 kHz sine source as the
// default recording device, no sound card needed. The sine source renders two seconds ahead
// and so hands out its samples in bursts; a second source of silence, which follows the
// latency a client asks for, shows the cadence a real input has.

#include "tests/support/PrivatePulseServer.h"

namespace dsp::test {

class PulseServer : public PrivatePulseServer {
public:
    static constexpr int SineHz = 1000;
    static constexpr const char* SilenceSource = "silence_input";

    bool Start() {
        return PrivatePulseServer::Start(
            {"module-null-sink", QString("module-sine-source frequency=%1").arg(SineHz),
             QString("module-null-source source_name=") + SilenceSource},
            "set-default-source sine_input\n");
    }
};

} // namespace dsp::test
