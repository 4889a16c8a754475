/*
 * Writes mono float samples either as a 44-byte RIFF/WAVE header followed by 16-bit little-endian
 * PCM, or as Ogg Vorbis through the shared OggWriter. The two small helpers append integers lowest
 * byte first and four-character chunk tags.
 */
#include "tools/mkdata/SoundFiles.h"

#include <algorithm>
#include <cmath>

#include "tools/common/OggWriter.h"

namespace Tools {
namespace {

// Writing 0x1234 in 2 bytes, for example, appends 0x34 and then 0x12.
void PutLE(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(tag[i]));
    }
}

}  // namespace

std::vector<std::uint8_t> EncodeWavMono16(const std::vector<float>& samples, int rate) {
    const auto dataSize = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> out;
    PutTag(out, "RIFF");
    // The RIFF size counts everything after the RIFF tag and the size field itself: the 36 header
    // bytes that follow plus the data.
    PutLE(out, 36 + dataSize, 4);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    // The format chunk holds 16 bytes: PCM format 1, 1 channel, the sample rate, 2 bytes per
    // second of rate, a block of 2 bytes, and 16 bits per sample.
    PutLE(out, 16, 4);
    PutLE(out, 1, 2);
    PutLE(out, 1, 2);
    PutLE(out, static_cast<std::uint32_t>(rate), 4);
    PutLE(out, static_cast<std::uint32_t>(rate * 2), 4);
    PutLE(out, 2, 2);
    PutLE(out, 16, 2);
    PutTag(out, "data");
    PutLE(out, dataSize, 4);
    for (float sample : samples) {
        const float clamped = std::clamp(sample, -1.0f, 1.0f);
        // Samples are clamped and then rounded. A sample of 0.5 becomes 16384, and -1 becomes
        // -32767, never -32768. The cast to uint16 keeps the two's-complement bits.
        const auto value = static_cast<std::int16_t>(std::lround(clamped * 32767.0f));
        PutLE(out, static_cast<std::uint16_t>(value), 2);
    }
    return out;
}

std::vector<std::uint8_t> EncodeVorbisMono(const std::vector<float>& samples, int rate,
                                           float quality) {
    // The channel count is fixed at 1.
    return EncodeOggVorbis(1, rate, samples, quality);
}

}  // namespace Tools
