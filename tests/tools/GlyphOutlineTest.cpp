/*
 * Checks mkfont's outlining of a glyph cell. The cell grows on every side by the outline width,
 * and the outline plane spreads the glyph's coverage by an anti-aliased disc. Each texel's colour
 * is the fill blended over the outline colour by fill coverage. A whole font built with an outline
 * must then show both exact colours in its opaque texels and a cell taller by twice the width.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/mkfont/FontBuilder.h"
#include "tools/mkfont/GlyphOutline.h"

namespace Tools {
namespace {

// One fully covered pixel in a 3 x 3 cell.
const std::vector<std::uint8_t> kDot = {0, 0, 0, 0, 255, 0, 0, 0, 0};

// With width 2, the 3 x 3 cell grows by 2 on each side to 7 x 7, so the dot at (1,1) lands at
// (3,3).
TEST(GlyphOutlineTest, CellGrowsByTheWidthAndTheOutlineSpreadsByADisc) {
    const OutlinedCell cell = OutlineCell(kDot, 3, 3, 2);
    ASSERT_EQ(cell.width, 7u);
    ASSERT_EQ(cell.height, 7u);
    // The planes are row-major with a stride of cell.width, so y picks the row.
    auto at = [&cell](const std::vector<std::uint8_t>& plane, int x, int y) {
        return plane[static_cast<std::size_t>(y) * cell.width + x];
    };
    // The glyph moves in by the width; the outline covers it and its disc.
    EXPECT_EQ(at(cell.fill, 3, 3), 255);
    EXPECT_EQ(at(cell.fill, 2, 3), 0);
    EXPECT_EQ(at(cell.outline, 3, 3), 255);
    EXPECT_EQ(at(cell.outline, 1, 3), 255);  // 2 pixels straight out
    EXPECT_EQ(at(cell.outline, 3, 5), 255);
    EXPECT_EQ(at(cell.outline, 2, 2), 255);  // diagonal, 1.41 out
    EXPECT_GT(at(cell.outline, 1, 2), 0);    // 2.24 out: the anti-aliased edge
    EXPECT_LT(at(cell.outline, 1, 2), 255);
    EXPECT_LT(at(cell.outline, 1, 1), at(cell.outline, 1, 2));  // 2.83 out
    EXPECT_EQ(at(cell.outline, 0, 3), 0);                       // 3 out
}

TEST(GlyphOutlineTest, TexelShowsTheFillOverTheOutline) {
    const Rgb fill{250, 200, 100};
    const Rgb outline{90, 56, 37};
    EXPECT_EQ(OutlinedTexel(fill, outline, 255, 255), fill);
    EXPECT_EQ(OutlinedTexel(fill, outline, 0, 255), outline);
    // Where fill coverage is zero, the colour is the outline's even if the outline coverage is
    // zero too; opacity is carried elsewhere.
    EXPECT_EQ(OutlinedTexel(fill, outline, 0, 0), outline);
    // Coverage 128 of 255 blends about half way: red is 90 + (250 - 90) * 128 / 255 ≈ 170, and
    // blue is 37 + 63 * 128 / 255 ≈ 69.
    const Rgb half = OutlinedTexel(fill, outline, 128, 255);
    EXPECT_NEAR(half[0], 170, 1);
    EXPECT_NEAR(half[2], 69, 1);
}

TEST(GlyphOutlineTest, FontPicturesCarryFillOutlineAndTheLargerCell) {
    FontBuildOptions options;
    options.fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    options.pixelSize = 20;
    options.characters = {U'H', U' '};
    options.fill = {255, 243, 220};
    const BuiltFont plain = BuildFont(options);
    options.outlineWidth = 2;
    options.outlineColour = {90, 56, 37};
    const BuiltFont outlined = BuildFont(options);
    // An outline of width 2 adds 2 rows above and 2 below, so the cell is 4 taller.
    EXPECT_EQ(outlined.cellHeight, plain.cellHeight + 4);
    ASSERT_EQ(plain.glyphs.size(), 2u);
    ASSERT_EQ(outlined.glyphs.size(), 2u);
    std::size_t fillTexels = 0;
    std::size_t outlineTexels = 0;
    const auto& pixels = outlined.diffuse.pixels;
    // Only fully opaque texels are counted, and only exact colour matches, so at least 20 texels
    // must be pure fill and 20 pure outline.
    for (std::size_t i = 0; i < outlined.opacity.pixels.size(); ++i) {
        if (outlined.opacity.pixels[i] != 255) {
            continue;
        }
        const Rgb texel{pixels[i * 3], pixels[i * 3 + 1], pixels[i * 3 + 2]};
        fillTexels += texel == options.fill ? 1 : 0;
        outlineTexels += texel == options.outlineColour ? 1 : 0;
    }
    EXPECT_GT(fillTexels, 20u);
    EXPECT_GT(outlineTexels, 20u);
    // With no outline, every texel takes the fill's green of 243, transparent ones included.
    for (std::size_t i = 0; i < plain.opacity.pixels.size(); ++i) {
        ASSERT_EQ(plain.diffuse.pixels[i * 3 + 1], 243);
    }
}

}  // namespace
}  // namespace Tools
