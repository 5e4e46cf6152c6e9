#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace dsp {

// Sample encodings the analyzer takes from an audio input (never 8-bit: too coarse to measure
// with). Int32 carries 24-bit devices too. Machine byte order.
enum class SampleEncoding { Int16, Int32, Float };

int BytesPerSample(SampleEncoding e);

// Turns a device's interleaved bytes into mono float samples in -1 .. 1, keeping the first
// channel (the measurement microphone's). Input may be cut anywhere, even inside a frame: the
// rest carries over to the next call.
class SampleDecoder {
public:
    SampleDecoder(SampleEncoding encoding = SampleEncoding::Float, int channels = 1);

    void Decode(std::span<const std::uint8_t> bytes, std::vector<float>& out);
    int BytesPerFrame() const { return BytesPerSample(encoding_) * channels_; }

private:
    float SampleAt(const std::uint8_t* p) const;

    SampleEncoding encoding_;
    int channels_;
    std::vector<std::uint8_t> partial_;
};

// The other way for a player: mono float samples into interleaved bytes of the given encoding
// and channel count (the same sample on every channel), appended to out.
void EncodeSamples(std::span<const float> samples, SampleEncoding encoding, int channels,
                   std::vector<std::uint8_t>& out);

} // namespace dsp
