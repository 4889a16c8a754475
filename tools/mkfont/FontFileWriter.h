#pragma once
// Encodes the engine's bitmap font file: the 13-byte versioned header
// ("QEFNT", version 201), the glyph count and one 22-byte record per glyph,
// all little-endian.

#include <cstdint>
#include <vector>

namespace Tools {

// One glyph record: the UTF-16 code, the picture's corner (u, v, with v
// measured up from the image's bottom row) and extent in texture
// coordinates, and the advance as a multiple of the font size.
struct FontGlyph {
    std::uint16_t code = 0;
    float u = 0.0f;
    float v = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    float advance = 0.0f;
};

// The bytes of a font file holding the glyphs in the given order.
std::vector<std::uint8_t> EncodeFontFile(const std::vector<FontGlyph>& glyphs);

}  // namespace Tools
