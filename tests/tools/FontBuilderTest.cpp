#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/mkfont/FontBuilder.h"

namespace Tools {
namespace {

// Letters narrow and wide, with a few whose ink in this face is wider than
// its pitch.
const std::vector<char32_t> kMixed = {U'i', U'l', U'1', U'.', U' ', U'W', U'M', U'm',
                                      U'Ж', U'Щ', U'Љ', U'Ĳ', U'‰', U'—', U'€'};

FontBuildOptions MonoOptions(bool monospace, std::uint32_t outline = 0) {
    FontBuildOptions options;
    options.fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
    options.pixelSize = 17;
    options.monospace = monospace;
    options.characters = kMixed;
    options.outlineWidth = outline;
    return options;
}

// The glyph's cell width in pixels.
double CellWidth(const FontGlyph& glyph, const BuiltFont& font) {
    return glyph.advance * font.cellHeight;
}

// The engine steps every glyph of a monospace font by its widest cell: the
// cells all share the face's own pitch (the advance the proportional build
// gives 'M'), so that the letters sit evenly and as close as in a terminal.
TEST(FontBuilderTest, MonospaceCellsAllTakeTheFacesPitch) {
    const BuiltFont proportional = BuildFont(MonoOptions(false));
    const BuiltFont mono = BuildFont(MonoOptions(true));
    ASSERT_EQ(mono.glyphs.size(), kMixed.size());
    ASSERT_EQ(proportional.glyphs.size(), kMixed.size());
    double pitch = 0;
    for (const FontGlyph& glyph : proportional.glyphs) {
        if (glyph.code == U'M') {
            pitch = CellWidth(glyph, proportional);
        }
    }
    ASSERT_GT(pitch, 8.0);
    for (const FontGlyph& glyph : mono.glyphs) {
        EXPECT_NEAR(CellWidth(glyph, mono), pitch, 1e-3) << std::hex << glyph.code;
    }
    // An outline widens every cell alike.
    const BuiltFont outlined = BuildFont(MonoOptions(true, 2));
    for (const FontGlyph& glyph : outlined.glyphs) {
        EXPECT_NEAR(CellWidth(glyph, outlined), pitch + 4, 1e-3) << std::hex << glyph.code;
    }
}

// The ink of a narrow letter lies where the face puts it inside the pitch,
// about the middle, not against the cell's left edge.
TEST(FontBuilderTest, MonospaceInkKeepsItsPlaceInThePitch) {
    FontBuildOptions options = MonoOptions(true);
    options.characters = {U'i'};
    const BuiltFont font = BuildFont(options);
    ASSERT_EQ(font.glyphs.size(), 1u);
    const FontGlyph& glyph = font.glyphs[0];
    const auto left = static_cast<std::uint32_t>(std::lround(glyph.u * font.opacity.width));
    const auto width = static_cast<std::uint32_t>(std::lround(CellWidth(glyph, font)));
    const auto top = font.opacity.height -
                     static_cast<std::uint32_t>(std::lround(glyph.v * font.opacity.height)) -
                     font.cellHeight;
    std::vector<unsigned> columns(width, 0);
    for (std::uint32_t row = top; row < top + font.cellHeight; ++row) {
        for (std::uint32_t x = 0; x < width; ++x) {
            columns[x] += font.opacity.pixels[std::size_t{row} * font.opacity.width + left + x];
        }
    }
    double weight = 0;
    double sum = 0;
    for (std::uint32_t x = 0; x < width; ++x) {
        weight += columns[x];
        sum += columns[x] * (x + 0.5);
    }
    ASSERT_GT(weight, 0);
    EXPECT_NEAR(sum / weight, width / 2.0, 0.75);
}

// The no-break space of each face the sample data uses, plain and outlined,
// has the blank's advance and leaves its whole cell clear.
TEST(FontBuilderTest, TheNoBreakSpaceIsAsWideAsABlankAndHasNoInk) {
    for (const char* face :
         {"dejavu/DejaVuSans.ttf", "dejavu/DejaVuSansMono.ttf", "comfortaa/Comfortaa-Bold.ttf"}) {
        for (const std::uint32_t outline : {0u, 3u}) {
            SCOPED_TRACE(std::string(face) + " outline " + std::to_string(outline));
            FontBuildOptions options;
            options.fontPath = std::string("/usr/share/fonts/truetype/") + face;
            options.pixelSize = 28;
            options.characters = {U' ', U'\u00A0', U'a'};
            options.outlineWidth = outline;
            const BuiltFont font = BuildFont(options);
            ASSERT_TRUE(font.missing.empty());
            ASSERT_EQ(font.glyphs.size(), 3u);
            const auto glyph = [&font](char32_t code) {
                return *std::find_if(font.glyphs.begin(), font.glyphs.end(),
                                     [code](const FontGlyph& g) { return g.code == code; });
            };
            const FontGlyph blank = glyph(U' ');
            const FontGlyph joining = glyph(U'\u00A0');
            EXPECT_FLOAT_EQ(joining.advance, blank.advance);
            const auto left =
                static_cast<std::uint32_t>(std::lround(joining.u * font.opacity.width));
            const auto width =
                static_cast<std::uint32_t>(std::lround(joining.width * font.opacity.width));
            const auto bottom =
                static_cast<std::uint32_t>(std::lround(joining.v * font.opacity.height));
            const std::uint32_t top = font.opacity.height - bottom - font.cellHeight;
            int inked = 0;
            for (std::uint32_t y = top; y < top + font.cellHeight; ++y) {
                for (std::uint32_t x = left; x < left + width; ++x) {
                    inked += font.opacity.pixels[y * font.opacity.width + x] != 0 ? 1 : 0;
                }
            }
            EXPECT_EQ(inked, 0);
        }
    }
}

}  // namespace
}  // namespace Tools
