#pragma once
// The outline drawn around glyphs that are shown over pictures: the glyph's
// coverage grown by a round pen, and the colour of a texel where the glyph's
// fill lies over its outline.

#include <array>
#include <cstdint>
#include <vector>

namespace Tools {

using Rgb = std::array<std::uint8_t, 3>;

// A glyph cell grown by the outline's width on every side.
struct OutlinedCell {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint8_t> fill;     // the glyph's own coverage, moved inwards
    std::vector<std::uint8_t> outline;  // the coverage of glyph and outline together
};

// Grows the cell (coverage: width x height, top row first) by `radius` pixels
// on every side; the outline is the coverage spread by a disc of that radius,
// its edge anti-aliased.
OutlinedCell OutlineCell(const std::vector<std::uint8_t>& coverage, std::uint32_t width,
                         std::uint32_t height, std::uint32_t radius);

// The diffuse colour of a texel whose fill coverage is `fill` over an outline
// coverage of `outline`: the fill laid over the outline colour, divided by the
// texel's opacity; the outline colour where nothing covers it.
Rgb OutlinedTexel(const Rgb& fillColour, const Rgb& outlineColour, std::uint8_t fill,
                  std::uint8_t outline);

}  // namespace Tools
