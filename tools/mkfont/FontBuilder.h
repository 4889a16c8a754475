#pragma once
// Rasterises a TrueType font with FreeType into the engine's bitmap font: one
// picture holding every glyph cell (white colour, the coverage as opacity)
// and the glyph records that point into it.
//
// Every glyph is drawn into a cell as high as the face's line (ascender minus
// descender at the pixel size), so that the engine's glyph quad, which is the
// font size high and size x advance wide, shows the cell unscaled when the
// font size in GUI units equals the cell height in pixels. A proportional
// cell is as wide as the glyph's advance; every cell of a monospace font is
// as wide as the advance its glyphs share, since the engine steps each glyph
// by the widest cell: the letters then sit at the face's own pitch.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/common/ImageWriters.h"
#include "tools/mkfont/FontFileWriter.h"
#include "tools/mkfont/GlyphOutline.h"

namespace Tools {

struct FontBuildOptions {
    std::string fontPath;
    std::uint32_t pixelSize = 16;
    bool monospace = false;
    std::vector<char32_t> characters;
    // The glyphs' colour in the diffuse picture.
    Rgb fill{255, 255, 255};
    // An outline this many pixels wide, in its colour, around every glyph
    // (none when 0); each cell grows by the width on every side.
    std::uint32_t outlineWidth = 0;
    Rgb outlineColour{0, 0, 0};
};

struct BuiltFont {
    std::vector<FontGlyph> glyphs;
    Picture diffuse;  // the fill and outline colours, 3 channels
    Picture opacity;  // the coverage of glyphs and outlines, 1 channel
    std::uint32_t cellHeight = 0;
    std::vector<char32_t> missing;  // asked for, but not in the face
};

// Builds the font; throws std::runtime_error when the face cannot be read or
// the glyphs do not fit in a 4096 x 4096 picture.
BuiltFont BuildFont(const FontBuildOptions& options);

// Printable ASCII, Latin-1, Latin Extended-A, Cyrillic and every character of
// the code pages 1250, 1251 and 1252, in code order, each once.
std::vector<char32_t> DefaultCharacters();

}  // namespace Tools
