// Whether a texture level has a texel below full alpha, by its format.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/d3d7/OpaqueDraw.h"
#include "platform/d3d7/PixelFormat.h"

namespace {

using namespace Platform::D3D7Impl;

// Each texel's alpha is read at its place in the format, and rows are stepped by the pitch. In
// last32, byte 15 is the alpha byte of the last 32-bit texel. Each 16-bit row holds two texels as
// low byte then high byte, with the alpha nibble on top, and then two padding bytes. In low16,
// byte 9 is the high byte of row 1's second texel, so its alpha becomes E. Formats without alpha
// are opaque whatever the bytes, and the FOURCC format is reported as not opaque.
TEST(OpaqueDrawTest, ALevelIsOpaqueWhenNoTexelIsBelowFullAlpha) {
    struct Row {
        const char* what;
        DDPIXELFORMAT format;
        std::vector<std::uint8_t> pixels;  // 2 x 2 texels
        LONG pitch;
        bool opaque;
    };
    const std::vector<std::uint8_t> full32(16, 0xFF);
    std::vector<std::uint8_t> last32 = full32;
    last32[15] = 0xFE;
    // The padding after a row's texels is not looked at.
    std::vector<std::uint8_t> padded16 = {0x00, 0xF0, 0x00, 0xF0, 0x00, 0x00,
                                          0x00, 0xF0, 0x00, 0xF0, 0x00, 0x00};
    std::vector<std::uint8_t> low16 = padded16;
    low16[9] = 0xE0;
    const Row rows[] = {
        {"A8R8G8B8 full", FormatA8R8G8B8(), full32, 8, true},
        {"A8R8G8B8, the last texel below", FormatA8R8G8B8(), last32, 8, false},
        {"A4R4G4B4 full, padded rows", FormatA4R4G4B4(), padded16, 6, true},
        {"A4R4G4B4, a texel below", FormatA4R4G4B4(), low16, 6, false},
        {"X8R8G8B8 has no alpha", FormatX8R8G8B8(), std::vector<std::uint8_t>(16, 0), 8, true},
        {"R5G6B5 has no alpha", FormatR5G6B5(), std::vector<std::uint8_t>(8, 0), 4, true},
        {"compressed", FourCcFormat(MAKEFOURCC('D', 'X', 'T', '1')),
         std::vector<std::uint8_t>(8, 0xFF), 8, false},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(LevelIsOpaque(row.format, row.pixels.data(), 2, 2, row.pitch), row.opaque)
            << row.what;
    }
}

}  // namespace
