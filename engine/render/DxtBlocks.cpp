/*
 * Decodes S3TC blocks into 16 RGBA pixels and turns blocks upside down in place. A colour block
 * holds two 5-6-5 endpoints and sixteen 2-bit indices into a palette built from them. A DXT3 alpha
 * block holds sixteen 4-bit values, and a DXT5 alpha block holds two endpoints and sixteen 3-bit
 * indices. Flipping reverses the per-row fields of these index sections, because each pixel row
 * occupies a fixed field.
 */
#include "engine/render/DxtBlocks.h"

#include <algorithm>

#include "engine/core/LittleEndian.h"

namespace QuenzaEngine {

namespace {

// A 5-6-5 colour widened to 8 bits per channel by repeating its top bits.
void UnpackColor(std::uint32_t packed, std::uint8_t* rgba) {
    const std::uint32_t r = (packed >> 11) & 31;
    const std::uint32_t g = (packed >> 5) & 63;
    const std::uint32_t b = packed & 31;
    // Repeating the top bits maps 31 to 255 and 0 to 0; a 5-bit 16 becomes 128 | 4 = 132.
    rgba[0] = static_cast<std::uint8_t>((r << 3) | (r >> 2));
    rgba[1] = static_cast<std::uint8_t>((g << 2) | (g >> 4));
    rgba[2] = static_cast<std::uint8_t>((b << 3) | (b >> 2));
    rgba[3] = 255;
}

// Reverses the first `rows` of four equal-width fields of `width` bits starting at bit
// `first` of the 8 bytes read as one little-endian number.
void FlipRowFields(std::uint8_t* block, std::uint32_t first, std::uint32_t width,
                   std::uint32_t rows) {
    // Clamped so the reverse stays within the four fields.
    rows = std::min(rows, 4u);
    const std::uint64_t mask = (std::uint64_t{1} << width) - 1;
    std::uint64_t value = LoadLE<std::uint64_t>(block);
    std::uint64_t fields[4];
    for (std::uint32_t r = 0; r < 4; ++r) {
        fields[r] = (value >> (first + width * r)) & mask;
    }
    std::reverse(fields, fields + rows);
    // All four fields are written back, so rows past `rows` keep their places and bits outside the
    // fields are untouched.
    for (std::uint32_t r = 0; r < 4; ++r) {
        const std::uint32_t shift = first + width * r;
        value = (value & ~(mask << shift)) | (fields[r] << shift);
    }
    StoreLE(value, block);
}

}  // namespace

std::uint32_t ExpandBits(std::uint32_t value, std::uint32_t bits, std::uint32_t toBits) {
    if (bits == 0 || toBits == 0) {
        return 0;
    }
    if (bits >= toBits) {
        return value >> (bits - toBits);
    }
    // Widening recurses: 22 from 5 to 8 bits is (22 << 3) | ExpandBits(22, 5, 3) = 176 | 5 = 181.
    return (value << (toBits - bits)) | ExpandBits(value, bits, toBits - bits);
}

void DecodeDXTColorBlock(const std::uint8_t* block, std::uint8_t* pixels) {
    const std::uint32_t c0 = LoadLE<std::uint16_t>(block);
    const std::uint32_t c1 = LoadLE<std::uint16_t>(block + 2);
    std::uint8_t colors[4][4];
    UnpackColor(c0, colors[0]);
    UnpackColor(c1, colors[1]);
    for (int c = 0; c < 3; ++c) {
        const int a = colors[0][c];
        const int b = colors[1][c];
        // The mode depends on the packed values, not on the channels: c0 > c1 gives four opaque
        // colours at thirds, otherwise the halfway colour and a transparent black.
        if (c0 > c1) {
            colors[2][c] = static_cast<std::uint8_t>((2 * a + b) / 3);
            colors[3][c] = static_cast<std::uint8_t>((a + 2 * b) / 3);
        } else {
            colors[2][c] = static_cast<std::uint8_t>((a + b) >> 1);
            colors[3][c] = 0;
        }
    }
    colors[2][3] = 255;
    colors[3][3] = c0 > c1 ? 255 : 0;
    for (std::uint32_t p = 0; p < 16; ++p) {
        // Byte 4 + row holds one pixel row, with its leftmost pixel in the two lowest bits.
        const std::uint32_t index = (block[4 + p / 4] >> (2 * (p % 4))) & 3;
        std::copy(colors[index], colors[index] + 4, pixels + 4 * p);
    }
}

void DecodeDXT3AlphaBlock(const std::uint8_t* block, std::uint8_t* pixels) {
    for (std::uint32_t p = 0; p < 16; ++p) {
        const std::uint32_t nibble = (block[p / 2] >> (4 * (p % 2))) & 15;
        // Multiplying by 17 spreads 0..15 exactly over 0..255: 15 gives 255 and 8 gives 136.
        pixels[4 * p + 3] = static_cast<std::uint8_t>(nibble * 17);
    }
}

void DecodeDXT5AlphaBlock(const std::uint8_t* block, std::uint8_t* pixels) {
    const std::uint32_t a0 = block[0];
    const std::uint32_t a1 = block[1];
    std::uint32_t values[8] = {a0, a1};
    if (a0 > a1) {
        for (std::uint32_t k = 1; k <= 6; ++k) {
            // With a0 255 and a1 0, k 1 gives 6 * 255 / 7 = 218.
            values[k + 1] = ((7 - k) * a0 + k * a1) / 7;
        }
    } else {
        for (std::uint32_t k = 1; k <= 4; ++k) {
            values[k + 1] = ((5 - k) * a0 + k * a1) / 5;
        }
        values[6] = 0;
        values[7] = 255;
    }
    const std::uint64_t bitsValue = LoadLE<std::uint64_t>(block);
    for (std::uint32_t p = 0; p < 16; ++p) {
        // The 48 index bits follow the two endpoint bytes, so pixel p's index sits at bit 16 + 3p
        // of the little-endian load.
        const auto index = static_cast<std::uint32_t>((bitsValue >> (16 + 3 * p)) & 7);
        pixels[4 * p + 3] = static_cast<std::uint8_t>(values[index]);
    }
}

void DecodeDXT3Block(const std::uint8_t* block, std::uint8_t* pixels) {
    // The colour decode runs first because it writes every alpha byte, which the alpha decode then
    // replaces.
    DecodeDXTColorBlock(block + 8, pixels);
    DecodeDXT3AlphaBlock(block, pixels);
}

void DecodeDXT5Block(const std::uint8_t* block, std::uint8_t* pixels) {
    DecodeDXTColorBlock(block + 8, pixels);
    DecodeDXT5AlphaBlock(block, pixels);
}

void FlipDXTColorBlock(std::uint8_t* block, std::uint32_t rows) {
    // The colour indices occupy bytes 4 to 7, one byte per pixel row; the endpoints stay in place.
    FlipRowFields(block, 32, 8, rows);
}

void FlipDXT3AlphaBlock(std::uint8_t* block, std::uint32_t rows) {
    // Each DXT3 alpha row is 16 bits, four 4-bit values.
    FlipRowFields(block, 0, 16, rows);
}

void FlipDXT5AlphaBlock(std::uint8_t* block, std::uint32_t rows) {
    // Each DXT5 alpha row is 12 bits, after the 16 bits of endpoints, which stay in place.
    FlipRowFields(block, 16, 12, rows);
}

}  // namespace QuenzaEngine
