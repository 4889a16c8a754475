/*
 * Serialises glyph records into the font file: a versioned header whose size counts the whole
 * file, the glyph count, then each glyph's code and five floats in the order given.
 */
#include "tools/mkfont/FontFileWriter.h"

#include "engine/core/LittleEndian.h"
#include "engine/core/VersionedHeader.h"

namespace Tools {

namespace {

constexpr std::uint32_t kVersion = 201;
// 2 bytes of code plus five 4-byte floats; two glyphs give 13 + 4 + 44 = 61 bytes.
constexpr std::uint32_t kRecordSize = 22;

}  // namespace

std::vector<std::uint8_t> EncodeFontFile(const std::vector<FontGlyph>& glyphs) {
    const auto count = static_cast<std::uint32_t>(glyphs.size());
    QuenzaEngine::ByteWriter out;
    QuenzaEngine::WriteVersionedHeader(
        out, {QuenzaEngine::kVersionedHeaderSize + 4 + kRecordSize * count, "QEFNT", kVersion});
    out.WriteUInt32(count);
    for (const FontGlyph& glyph : glyphs) {
        out.WriteUInt16(glyph.code);
        out.WriteFloat(glyph.u);
        out.WriteFloat(glyph.v);
        out.WriteFloat(glyph.width);
        out.WriteFloat(glyph.height);
        out.WriteFloat(glyph.advance);
    }
    return out.TakeBytes();
}

}  // namespace Tools
