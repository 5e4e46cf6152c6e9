// Structure-aware mutation for the parameter-file target: a whole-device file is 1907
// scrambled lines (35 KB), where a random byte flip almost always stops at the first bad hex
// pair or the checksum. This mutator unscrambles the lines, changes the file as a person or a
// broken disk would (a digit, a line dropped, doubled, swapped or cut short, an extreme value,
// the header flags), often mends the line count and checksum so that the change reaches the
// apply step, and scrambles the lines again. A quarter of the time, or when the input is not
// made of lines, libFuzzer's own byte mutations run instead.
#include <algorithm>
#include <charconv>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "presets/ParamFile.h"

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace {

using Rng = std::minstd_rand;

size_t Pick(Rng& rng, size_t n) {
    return n == 0 ? 0 : rng() % n;
}

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.emplace_back(line);
        start = end + 1;
    }
    return lines;
}

// Field i (space-separated) of a line as a number; false when it is none.
bool FieldNumber(const std::string& line, int index, int32_t& value) {
    size_t start = 0;
    for (int i = 0; i < index; ++i) {
        start = line.find(' ', start);
        if (start == std::string::npos)
            return false;
        ++start;
    }
    const size_t end = std::min(line.find(' ', start), line.size());
    const auto [p, ec] = std::from_chars(line.data() + start, line.data() + end, value);
    return ec == std::errc() && p == line.data() + end;
}

// Writes the line count and the checksum the value lines call for, so the file gets past
// them to the values themselves.
void MendTrailer(std::vector<std::string>& lines) {
    if (lines.size() < 4)
        return;
    const size_t n = lines.size();
    uint32_t sum = 0;
    for (size_t k = 2; k + 2 < n; ++k) {
        int32_t v = 0;
        if (FieldNumber(lines[k], 1, v))
            sum += static_cast<uint32_t>(v ^ static_cast<int32_t>(k));
    }
    lines[n - 2] = "Intoal: " + std::to_string(n - 2);
    lines[n - 1] = "CCCCK: " + std::to_string(dsp::ParamFileChecksum(static_cast<int32_t>(sum)));
}

void MutateLines(std::vector<std::string>& lines, uint8_t& flags, Rng& rng) {
    const size_t n = lines.size();
    const size_t k = Pick(rng, n);
    switch (rng() % 9) {
    case 0: { // one character of one line becomes another digit (or any byte)
        std::string& line = lines[k];
        if (!line.empty())
            line[Pick(rng, line.size())] =
                rng() % 4 ? static_cast<char>('0' + rng() % 10) : static_cast<char>(rng());
        break;
    }
    case 1: // a line lost
        lines.erase(lines.begin() + static_cast<long>(k));
        break;
    case 2: // a line doubled
        lines.insert(lines.begin() + static_cast<long>(k), lines[k]);
        break;
    case 3: // two lines swapped
        std::swap(lines[k], lines[Pick(rng, n)]);
        break;
    case 4: { // the file cut short, possibly inside a line
        lines.resize(k + 1);
        std::string& last = lines.back();
        last.resize(Pick(rng, last.size() + 1));
        break;
    }
    case 5: { // a value line with a new value (or address), kept in the line's XOR
        static const int32_t extremes[] = {0, -1, 1, 65535, 65536, INT_MAX, INT_MIN, 180, 361};
        const int32_t v = rng() % 2 ? extremes[Pick(rng, std::size(extremes))]
                                    : static_cast<int32_t>(rng() % 1000);
        int32_t address = 0;
        if (k >= 2 && FieldNumber(lines[k], 0, address)) {
            const auto key = static_cast<int32_t>(k);
            lines[k] = rng() % 4 ? std::to_string(address) + " " + std::to_string(v ^ key)
                                 : std::to_string(v ^ key) + " " + std::to_string(address);
        }
        break;
    }
    case 6: // a field too many or too few
        if (rng() % 2)
            lines[k] += " 7";
        else if (const size_t space = lines[k].rfind(' '); space != std::string::npos)
            lines[k].resize(space);
        break;
    case 7: // kind, variant, language
        flags ^= static_cast<uint8_t>(1u << (rng() % 4));
        break;
    default: // a header number
        lines[Pick(rng, std::min<size_t>(n, 2))] = rng() % 2
                                                       ? "T9 " + std::to_string(rng() % 256)
                                                       : "Velmo " + std::to_string(rng() % 256);
        break;
    }
}

} // namespace

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize,
                                          unsigned int seed) {
    Rng rng(seed);
    if (size < 2 || rng() % 4 == 0)
        return LLVMFuzzerMutate(data, size, maxSize);
    uint8_t flags = data[0];
    const bool plainInput = (flags & 4) != 0;
    const std::string_view content(reinterpret_cast<const char*>(data + 1), size - 1);
    std::vector<std::string> lines = SplitLines(content);
    if (lines.empty())
        return LLVMFuzzerMutate(data, size, maxSize);
    if (!plainInput) {
        for (std::string& line : lines) {
            std::string plain;
            if (!dsp::UnscrambleLine(line, plain))
                return LLVMFuzzerMutate(data, size, maxSize);
            line = std::move(plain);
        }
    }

    for (unsigned i = 1 + rng() % 3; i > 0 && !lines.empty(); --i)
        MutateLines(lines, flags, rng);
    if (rng() % 2)
        MendTrailer(lines);

    std::string out(1, static_cast<char>((flags & ~4u) | (plainInput ? 4u : 0u)));
    for (size_t i = 0; i < lines.size(); ++i) {
        if (plainInput) // the target scrambles every line between line breaks, a last empty one too
            out += (i > 0 ? "\n" : "") + lines[i];
        else
            out += dsp::ScrambleLine(lines[i]) + "\r\n";
    }
    if (out.size() > maxSize)
        return LLVMFuzzerMutate(data, size, maxSize);
    std::memcpy(data, out.data(), out.size());
    return out.size();
}
