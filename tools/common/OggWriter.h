#pragma once
// Writes Ogg Vorbis files through libvorbisenc: interleaved float samples in
// [-1, 1], variable bit rate at a quality, one logical stream of a fixed
// serial number, so that the same samples always give the same bytes.
// Shared by the data tools and the tests.

#include <cstdint>
#include <vector>

namespace Tools {

// The file of the samples (frames of `channels` values each). Throws
// std::runtime_error when the encoder refuses the channels, rate or quality.
std::vector<std::uint8_t> EncodeOggVorbis(int channels, int rate,
                                          const std::vector<float>& interleaved,
                                          float quality = 0.5f, std::uint32_t serial = 0x4d697261);

}  // namespace Tools
