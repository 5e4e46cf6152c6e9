#include "analyzer/SampleDecode.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace dsp {

int BytesPerSample(SampleEncoding e) {
    return e == SampleEncoding::Int16 ? 2 : 4;
}

SampleDecoder::SampleDecoder(SampleEncoding encoding, int channels)
    : encoding_(encoding), channels_(std::max(1, channels)) {}

float SampleDecoder::SampleAt(const std::uint8_t* p) const {
    switch (encoding_) {
    case SampleEncoding::Int16: {
        std::int16_t v;
        std::memcpy(&v, p, sizeof v);
        return v / 32768.0f;
    }
    case SampleEncoding::Int32: {
        std::int32_t v;
        std::memcpy(&v, p, sizeof v);
        return static_cast<float>(v / 2147483648.0);
    }
    case SampleEncoding::Float: {
        float v;
        std::memcpy(&v, p, sizeof v);
        return std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
    }
    }
    return 0.0f;
}

void SampleDecoder::Decode(std::span<const std::uint8_t> bytes, std::vector<float>& out) {
    const std::size_t frame = static_cast<std::size_t>(BytesPerFrame());
    if (!partial_.empty()) {
        const std::size_t take = std::min(frame - partial_.size(), bytes.size());
        partial_.insert(partial_.end(), bytes.begin(), bytes.begin() + take);
        bytes = bytes.subspan(take);
        if (partial_.size() < frame) {
            return;
        }
        out.push_back(SampleAt(partial_.data()));
        partial_.clear();
    }
    const std::size_t whole = bytes.size() / frame;
    for (std::size_t i = 0; i < whole; ++i) {
        out.push_back(SampleAt(bytes.data() + i * frame));
    }
    partial_.assign(bytes.begin() + whole * frame, bytes.end());
}

void EncodeSamples(std::span<const float> samples, SampleEncoding encoding, int channels,
                   std::vector<std::uint8_t>& out) {
    const std::size_t bps = static_cast<std::size_t>(BytesPerSample(encoding));
    for (float s : samples) {
        s = std::clamp(s, -1.0f, 1.0f);
        std::uint8_t bytes[4];
        switch (encoding) {
        case SampleEncoding::Int16: {
            const auto v = static_cast<std::int16_t>(std::lround(std::min(s * 32768.0f, 32767.0f)));
            std::memcpy(bytes, &v, 2);
            break;
        }
        case SampleEncoding::Int32: {
            const auto v =
                static_cast<std::int32_t>(std::llround(std::min(s * 2147483648.0, 2147483647.0)));
            std::memcpy(bytes, &v, 4);
            break;
        }
        case SampleEncoding::Float:
            std::memcpy(bytes, &s, 4);
            break;
        }
        for (int c = 0; c < channels; ++c) {
            out.insert(out.end(), bytes, bytes + bps);
        }
    }
}

} // namespace dsp
