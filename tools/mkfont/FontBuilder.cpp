#include "tools/mkfont/FontBuilder.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>

#include "platform/CodePage.h"

namespace Tools {

namespace {

// Empty texels around every cell, so that filtering never reaches a neighbour.
constexpr std::uint32_t kPadding = 1;
constexpr std::uint32_t kLargestPicture = 4096;

struct LibraryCloser {
    void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct FaceCloser {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using Library = std::unique_ptr<std::remove_pointer_t<FT_Library>, LibraryCloser>;
using Face = std::unique_ptr<std::remove_pointer_t<FT_Face>, FaceCloser>;

// One rendered glyph: its coverage cut to its cell, and where the cell goes.
struct Cell {
    char32_t code = 0;
    std::uint32_t width = 0;
    std::vector<std::uint8_t> coverage;  // width x cell height, top row first
    std::vector<std::uint8_t> opacity;   // the same with the outline
    std::uint32_t x = 0;
    std::uint32_t y = 0;
};

struct Metrics {
    std::int32_t ascender = 0;
    std::uint32_t height = 0;
};

Face OpenFace(FT_Library library, const FontBuildOptions& options) {
    FT_Face face = nullptr;
    if (FT_New_Face(library, options.fontPath.c_str(), 0, &face) != 0) {
        throw std::runtime_error("cannot read the font \"" + options.fontPath + "\"");
    }
    Face owned(face);
    if (FT_Set_Pixel_Sizes(face, 0, options.pixelSize) != 0) {
        throw std::runtime_error("the font \"" + options.fontPath + "\" has no size " +
                                 std::to_string(options.pixelSize));
    }
    return owned;
}

Metrics LineMetrics(FT_Face face) {
    const std::int32_t ascender =
        static_cast<std::int32_t>(std::ceil(face->size->metrics.ascender / 64.0));
    const std::int32_t descender =
        static_cast<std::int32_t>(std::floor(face->size->metrics.descender / 64.0));
    return {ascender, static_cast<std::uint32_t>(std::max(1, ascender - descender))};
}

// Copies the glyph's bitmap into a cell of the given width, its pen origin at
// penX and its baseline at the metrics' ascender.
void Blit(const FT_Bitmap& bitmap, std::int32_t left, std::int32_t top, std::int32_t penX,
          const Metrics& metrics, Cell& cell) {
    for (std::uint32_t row = 0; row < bitmap.rows; ++row) {
        const std::int32_t y = metrics.ascender - top + static_cast<std::int32_t>(row);
        if (y < 0 || y >= static_cast<std::int32_t>(metrics.height)) {
            continue;
        }
        const std::uint8_t* source =
            bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
        for (std::uint32_t column = 0; column < bitmap.width; ++column) {
            const std::int32_t x = penX + left + static_cast<std::int32_t>(column);
            if (x < 0 || x >= static_cast<std::int32_t>(cell.width)) {
                continue;
            }
            cell.coverage[static_cast<std::size_t>(y) * cell.width + x] = source[column];
        }
    }
}

// A cell as wide as the advance (the one the face gives this glyph, or for a
// monospace font the one every glyph shares), the glyph's pen origin at its
// left edge. Ink that overhangs the advance box is moved inside when it fits,
// and centred and cut when it does not.
Cell RenderCell(FT_Face face, char32_t code, const Metrics& metrics, std::int32_t sharedAdvance) {
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    const auto advance = sharedAdvance > 0
                             ? sharedAdvance
                             : static_cast<std::int32_t>(std::lround(slot->advance.x / 64.0));
    const auto inkWidth = static_cast<std::int32_t>(bitmap.width);
    Cell cell;
    cell.code = code;
    cell.width = static_cast<std::uint32_t>(std::max(1, advance));
    const std::int32_t width = static_cast<std::int32_t>(cell.width);
    std::int32_t inkX = slot->bitmap_left;
    inkX = inkWidth <= width ? std::clamp(inkX, 0, width - inkWidth) : (width - inkWidth) / 2;
    const std::int32_t penX = inkX - slot->bitmap_left;
    cell.coverage.assign(static_cast<std::size_t>(cell.width) * metrics.height, 0);
    Blit(bitmap, slot->bitmap_left, slot->bitmap_top, penX, metrics, cell);
    return cell;
}

// The advance most of the asked characters share in pixels: the pitch of a
// monospace face (a stray wider glyph does not widen every cell); 0 when the
// face holds none of them.
std::int32_t SharedAdvance(FT_Face face, const std::vector<char32_t>& characters) {
    std::map<std::int32_t, std::size_t> counts;
    for (const char32_t code : characters) {
        const FT_UInt index = code > 0xFFFF ? 0 : FT_Get_Char_Index(face, code);
        if (index != 0 && FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) == 0) {
            ++counts[static_cast<std::int32_t>(std::lround(face->glyph->advance.x / 64.0))];
        }
    }
    std::int32_t shared = 0;
    std::size_t most = 0;
    for (const auto& [advance, count] : counts) {
        if (count > most) {
            shared = advance;
            most = count;
        }
    }
    return shared;
}

std::uint32_t NextPowerOfTwo(std::uint32_t value) {
    std::uint32_t result = 1;
    while (result < value) {
        result *= 2;
    }
    return result;
}

// Places the cells on shelves in a picture of the given width; the height
// used, or 0 when a cell is wider than the picture.
std::uint32_t Shelve(std::vector<Cell>& cells, std::uint32_t width, std::uint32_t cellHeight) {
    std::uint32_t x = 0;
    std::uint32_t y = 0;
    for (Cell& cell : cells) {
        const std::uint32_t needed = cell.width + 2 * kPadding;
        if (needed > width) {
            return 0;
        }
        if (x + needed > width) {
            x = 0;
            y += cellHeight + 2 * kPadding;
        }
        cell.x = x + kPadding;
        cell.y = y + kPadding;
        x += needed;
    }
    return y + cellHeight + 2 * kPadding;
}

// The smallest power-of-two picture, no taller than wide, that holds the cells.
std::pair<std::uint32_t, std::uint32_t> ChooseSize(std::vector<Cell>& cells,
                                                   std::uint32_t cellHeight) {
    for (std::uint32_t width = 64; width <= kLargestPicture; width *= 2) {
        const std::uint32_t used = Shelve(cells, width, cellHeight);
        if (used != 0 && NextPowerOfTwo(used) <= width) {
            return {width, NextPowerOfTwo(used)};
        }
    }
    throw std::runtime_error("the glyphs do not fit in a 4096 x 4096 picture");
}

// Grows the cell by the outline; without one its opacity is its coverage.
void ApplyOutline(Cell& cell, std::uint32_t height, std::uint32_t outlineWidth) {
    if (outlineWidth == 0) {
        cell.opacity = cell.coverage;
        return;
    }
    OutlinedCell outlined = OutlineCell(cell.coverage, cell.width, height, outlineWidth);
    cell.width = outlined.width;
    cell.coverage = std::move(outlined.fill);
    cell.opacity = std::move(outlined.outline);
}

// Copies the cell's opacity and colours into the font's pictures at its place.
void PaintCell(const Cell& cell, std::uint32_t cellHeight, const FontBuildOptions& options,
               BuiltFont& font) {
    const std::uint32_t width = font.opacity.width;
    for (std::uint32_t row = 0; row < cellHeight; ++row) {
        for (std::uint32_t column = 0; column < cell.width; ++column) {
            const std::size_t from = std::size_t{row} * cell.width + column;
            const std::size_t to = std::size_t{cell.y + row} * width + cell.x + column;
            font.opacity.pixels[to] = cell.opacity[from];
            const Rgb texel = options.outlineWidth == 0
                                  ? options.fill
                                  : OutlinedTexel(options.fill, options.outlineColour,
                                                  cell.coverage[from], cell.opacity[from]);
            std::copy(texel.begin(), texel.end(), font.diffuse.pixels.begin() + to * 3);
        }
    }
}

}  // namespace

BuiltFont BuildFont(const FontBuildOptions& options) {
    FT_Library rawLibrary = nullptr;
    if (FT_Init_FreeType(&rawLibrary) != 0) {
        throw std::runtime_error("FreeType cannot start");
    }
    Library library(rawLibrary);
    Face face = OpenFace(library.get(), options);
    const Metrics metrics = LineMetrics(face.get());

    BuiltFont font;
    const std::uint32_t cellHeight = metrics.height + 2 * options.outlineWidth;
    font.cellHeight = cellHeight;
    const std::int32_t sharedAdvance =
        options.monospace ? SharedAdvance(face.get(), options.characters) : 0;
    std::vector<Cell> cells;
    for (const char32_t code : options.characters) {
        const FT_UInt index = FT_Get_Char_Index(face.get(), code);
        if (code > 0xFFFF || index == 0 || FT_Load_Glyph(face.get(), index, FT_LOAD_RENDER) != 0 ||
            face->glyph->bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) {
            font.missing.push_back(code);
            continue;
        }
        cells.push_back(RenderCell(face.get(), code, metrics, sharedAdvance));
        ApplyOutline(cells.back(), metrics.height, options.outlineWidth);
    }

    const auto [width, height] = ChooseSize(cells, cellHeight);
    font.opacity = Picture{width, height, 1, std::vector<std::uint8_t>(width * height, 0)};
    // Texels no glyph covers take the edge colour, so filtering never darkens an edge.
    const Rgb background = options.outlineWidth == 0 ? options.fill : options.outlineColour;
    font.diffuse = Picture{width, height, 3, {}};
    for (std::uint32_t i = 0; i < width * height; ++i) {
        font.diffuse.pixels.insert(font.diffuse.pixels.end(), background.begin(), background.end());
    }
    for (const Cell& cell : cells) {
        PaintCell(cell, cellHeight, options, font);
        FontGlyph glyph;
        glyph.code = static_cast<std::uint16_t>(cell.code);
        glyph.u = static_cast<float>(cell.x) / static_cast<float>(width);
        // v counts up from the picture's bottom row.
        glyph.v = static_cast<float>(height - cell.y - cellHeight) / static_cast<float>(height);
        glyph.width = static_cast<float>(cell.width) / static_cast<float>(width);
        glyph.height = static_cast<float>(cellHeight) / static_cast<float>(height);
        glyph.advance = static_cast<float>(cell.width) / static_cast<float>(cellHeight);
        font.glyphs.push_back(glyph);
    }
    return font;
}

std::vector<char32_t> DefaultCharacters() {
    std::set<char32_t> codes;
    auto addRange = [&codes](char32_t first, char32_t last) {
        for (char32_t c = first; c <= last; ++c) {
            codes.insert(c);
        }
    };
    addRange(0x20, 0x7E);
    addRange(0xA0, 0x17F);
    addRange(0x400, 0x45F);
    addRange(0x490, 0x491);
    const unsigned previous = Platform::GetCodePage();
    for (const unsigned codePage : {1250u, 1251u, 1252u}) {
        if (!Platform::SetCodePage(codePage)) {
            continue;
        }
        for (int byte = 0x20; byte <= 0xFF; ++byte) {
            const char narrow = static_cast<char>(byte);
            wchar_t wide = 0;
            // Bytes a code page leaves undefined come back as control characters.
            if (Platform::MultiByteToChar(&wide, &narrow, 1) == 1 && wide >= 0x20 &&
                (wide < 0x7F || wide > 0x9F)) {
                codes.insert(static_cast<char32_t>(wide));
            }
        }
    }
    Platform::SetCodePage(previous);
    return std::vector<char32_t>(codes.begin(), codes.end());
}

}  // namespace Tools
