#pragma once
// Encodes pictures as PNG files (8 bits per sample, no interlacing, no time
// stamp): the screenshots and the tools that write the data's pictures.

#include <cstdint>
#include <vector>

namespace QuenzaEngine {

// The PNG bytes of a picture whose rows run from the top row down, each pixel
// `channels` bytes: 1 grey, 2 grey and alpha, 3 red green blue, 4 red green
// blue alpha. compressionLevel is zlib's, 0 to 9. Empty when the size or the
// channel count is unusable, the pixels are too few, or libpng fails.
std::vector<std::uint8_t> EncodePng(std::uint32_t width, std::uint32_t height,
                                    std::uint32_t channels, const std::vector<std::uint8_t>& pixels,
                                    int compressionLevel = 6);

}  // namespace QuenzaEngine
