#pragma once
// Writes the picture formats the engine reads: BMP, TGA, DDS (uncompressed or
// with DXT1, DXT3 or DXT5 blocks) and JPEG (through libjpeg's compressor).
// Shared by the data tools and the tests.

#include <cstdint>
#include <vector>

namespace Tools {

// A picture to write: rows from the top row down, each pixel `channels` bytes (1 grey,
// 3 red green blue, 4 red green blue alpha).
struct Picture {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t channels = 3;
    std::vector<std::uint8_t> pixels;
};

// A BMP file: 8 bits with a grey palette for a grey picture, else 24 or 32 bits; rows
// bottom row first, padded to 4 bytes, after a 40-byte information header.
std::vector<std::uint8_t> EncodeBMP(const Picture& picture);

// A TGA file of 8, 24 or 32 bits, raw or run-length encoded, stored bottom row first or
// (topRowFirst) top row first.
std::vector<std::uint8_t> EncodeTGA(const Picture& picture, bool runLength, bool topRowFirst);

// Pixel formats a DDS file can be written in.
enum class DdsFormat { DXT1, DXT3, DXT5, A8R8G8B8, X8R8G8B8 };

// A DDS file in the format, with the full chain of mip levels (each a 2 x 2 box
// reduction of the one before, down to 1 x 1) when mipMaps is set.
std::vector<std::uint8_t> EncodeDDS(const Picture& picture, DdsFormat format, bool mipMaps);

// The colour spaces a JPEG file is written in, each with the channels of the
// picture it takes: grey 1, RGB 3 (stored as YCbCr), CMYK 4.
enum class JpegSpace { Grey, RGB, CMYK };

// A baseline JPEG file of the picture in the space, every component at full
// resolution (no chroma subsampling), at the quality (1 to 100). Throws
// std::invalid_argument when the picture's channels do not match the space,
// its size is 0 or above 65500 or its pixels do not fill it, and
// std::runtime_error with libjpeg's text when libjpeg fails.
std::vector<std::uint8_t> EncodeJPEG(const Picture& picture, JpegSpace space, int quality = 100);

// Encodes 16 red, green, blue, alpha pixels (row by row from the block's top) as a DXT1
// block; pixels with alpha below 128 become transparent.
void EncodeDXT1Block(const std::uint8_t* pixels, std::uint8_t* block);
// Encodes the 16 pixels as a 16-byte DXT3 block (4-bit alpha, then the colours).
void EncodeDXT3Block(const std::uint8_t* pixels, std::uint8_t* block);
// Encodes the 16 pixels as a 16-byte DXT5 block (interpolated alpha, then the colours).
void EncodeDXT5Block(const std::uint8_t* pixels, std::uint8_t* block);

}  // namespace Tools
