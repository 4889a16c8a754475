#include "tools/mkfont/FontFileWriter.h"

#include <bit>

namespace Tools {

namespace {

constexpr std::uint32_t kVersion = 201;
constexpr std::uint32_t kHeaderSize = 13;
constexpr std::uint32_t kRecordSize = 22;

void PutUInt16(std::vector<std::uint8_t>& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void PutUInt32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<std::uint8_t>((value >> shift) & 0xFF));
    }
}

void PutFloat(std::vector<std::uint8_t>& out, float value) {
    PutUInt32(out, std::bit_cast<std::uint32_t>(value));
}

}  // namespace

std::vector<std::uint8_t> EncodeFontFile(const std::vector<FontGlyph>& glyphs) {
    const auto count = static_cast<std::uint32_t>(glyphs.size());
    std::vector<std::uint8_t> out;
    out.reserve(kHeaderSize + 4 + kRecordSize * glyphs.size());
    PutUInt32(out, kHeaderSize + 4 + kRecordSize * count);
    for (const char c : {'Q', 'E', 'F', 'N', 'T'}) {
        out.push_back(static_cast<std::uint8_t>(c));
    }
    PutUInt32(out, kVersion);
    PutUInt32(out, count);
    for (const FontGlyph& glyph : glyphs) {
        PutUInt16(out, glyph.code);
        PutFloat(out, glyph.u);
        PutFloat(out, glyph.v);
        PutFloat(out, glyph.width);
        PutFloat(out, glyph.height);
        PutFloat(out, glyph.advance);
    }
    return out;
}

}  // namespace Tools
