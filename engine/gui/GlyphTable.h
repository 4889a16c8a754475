#pragma once
// A font's glyphs by UTF-16 code. The table is kept in pages of 256 codes,
// each made when a glyph of its page is first set, so that a font costs what
// its glyphs need rather than a slot for every code.

#include <array>
#include <cstdint>
#include <memory>

namespace QuenzaEngine {

// One glyph of a font: where its picture lies in the texture (v measured up
// from the image's bottom row) and how far it advances, as a multiple of the
// font size.
struct GlyphInfo {
    float u = 0.0f;
    float v = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    float advance = 0.0f;
};

class GlyphTable {
public:
    // Codes 0 to kSize - 1 have a slot.
    static constexpr std::uint32_t kSize = 65536;

    // The glyph of the code; null when it has none or lies outside the table.
    const GlyphInfo* Get(std::uint32_t code) const;
    // Puts the glyph into the code's slot, in place of the one there.
    void Set(std::uint32_t code, std::unique_ptr<GlyphInfo> glyph);

private:
    static constexpr std::uint32_t kPageSize = 256;
    using Page = std::array<std::unique_ptr<GlyphInfo>, kPageSize>;

    std::array<std::unique_ptr<Page>, kSize / kPageSize> pages;
};

}  // namespace QuenzaEngine
