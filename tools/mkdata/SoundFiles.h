#pragma once
// Encoders for the synthesised audio: 16-bit mono PCM WAV and Ogg Vorbis.

#include <cstdint>
#include <vector>

namespace Tools {

// Samples in [-1, 1] as a RIFF/WAVE file of 16-bit mono PCM.
std::vector<std::uint8_t> EncodeWavMono16(const std::vector<float>& samples, int rate);

// Mono samples in [-1, 1] as an Ogg Vorbis file of the given VBR quality; the
// stream serial number is fixed, so the same samples give the same bytes.
std::vector<std::uint8_t> EncodeVorbisMono(const std::vector<float>& samples, int rate,
                                           float quality);

}  // namespace Tools
