#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "analyzer/SampleDecode.h"

namespace dsp {
namespace {

// Every encoding and channel count: encoding then decoding gives the samples back (first
// channel), however the byte stream is cut.
TEST(SampleDecode, RoundTripsEveryEncodingAcrossAnyCut) {
    const std::vector<float> samples = {0.0f, 0.5f, -0.5f, 0.999f, -1.0f, 0.25f, -0.125f};
    for (auto enc : {SampleEncoding::Int16, SampleEncoding::Int32, SampleEncoding::Float}) {
        for (int channels : {1, 2, 6}) {
            std::vector<std::uint8_t> bytes;
            EncodeSamples(samples, enc, channels, bytes);
            ASSERT_EQ(bytes.size(), samples.size() * BytesPerSample(enc) * channels);
            for (std::size_t cut : {std::size_t(1), std::size_t(3), std::size_t(7)}) {
                SampleDecoder decoder(enc, channels);
                std::vector<float> out;
                for (std::size_t at = 0; at < bytes.size(); at += cut) {
                    const std::size_t n = std::min(cut, bytes.size() - at);
                    decoder.Decode(std::span<const std::uint8_t>(bytes).subspan(at, n), out);
                }
                ASSERT_EQ(out.size(), samples.size());
                for (std::size_t i = 0; i < samples.size(); ++i) {
                    EXPECT_NEAR(out[i], samples[i], enc == SampleEncoding::Int16 ? 1e-4 : 1e-6);
                }
            }
        }
    }
}

TEST(SampleDecode, KeepsTheFirstChannelAndTamesBadFloats) {
    const float frames[] = {0.25f, 0.9f, -0.5f, 0.9f, 5.0f, 0.0f, std::nanf(""), 0.0f};
    SampleDecoder decoder(SampleEncoding::Float, 2);
    std::vector<float> out;
    decoder.Decode({reinterpret_cast<const std::uint8_t*>(frames), sizeof frames}, out);
    EXPECT_EQ(out, (std::vector<float>{0.25f, -0.5f, 1.0f, 0.0f}));
}

} // namespace
} // namespace dsp
