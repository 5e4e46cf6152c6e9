#pragma once

// A private PulseAudio daemon in which what is played comes back as the default input: a null
// sink (the default output) whose monitor, remapped to an ordinary source, is the default
// source.

#include "tests/support/PrivatePulseServer.h"

namespace dsp::test {

class LoopPulseServer : public PrivatePulseServer {
public:
    // The monitor itself is not offered as an input by the audio library; the remapped source
    // carries the same samples as an ordinary input.
    bool Start() {
        return PrivatePulseServer::Start(
            {}, "load-module module-null-sink sink_name=loop rate=48000 format=float32le "
                "channels=1\n"
                "load-module module-remap-source master=loop.monitor source_name=back\n"
                "set-default-sink loop\n"
                "set-default-source back\n");
    }
};

} // namespace dsp::test
