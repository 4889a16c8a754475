#pragma once
// A bitmap font written byte by byte for the GUI tests: every printable ASCII
// character has a glyph of the same advance, so a text's width is its length
// times the advance times the font size.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/FileTestSupport.h"
#include "engine/graphics/ShaderDescriptor.h"
#include "engine/graphics/ShaderManager.h"
#include "engine/gui/GUIFont.h"
#include "engine/gui/GUIFontManager.h"
#include "engine/gui/GUIManager.h"

namespace QuenzaEngine::TestSupport {

inline void PutUInt32(Bytes& bytes, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

inline void PutFloat(Bytes& bytes, float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, 4);
    PutUInt32(bytes, bits);
}

// The font file: length, "QEFNT", version 201, the glyph count, then per
// glyph the UTF-16 code (two bytes), u, v, width, height and advance.
inline Bytes EvenFontFile(float advance) {
    Bytes records;
    std::uint32_t count = 0;
    for (std::uint16_t code = 0x21; code <= 0x7E; ++code, ++count) {
        records.push_back(static_cast<std::uint8_t>(code));
        records.push_back(static_cast<std::uint8_t>(code >> 8));
        const float cell = 1.0f / 16.0f;
        PutFloat(records, (code % 16) * cell);
        PutFloat(records, (code / 16) * cell);
        PutFloat(records, cell);
        PutFloat(records, cell);
        PutFloat(records, advance);
    }
    Bytes file;
    PutUInt32(file, static_cast<std::uint32_t>(17 + records.size()));
    for (char c : std::string("QEFNT")) {
        file.push_back(static_cast<std::uint8_t>(c));
    }
    PutUInt32(file, 201);
    PutUInt32(file, count);
    file.insert(file.end(), records.begin(), records.end());
    return file;
}

// Writes the even font into the game folder's data folder and registers it
// under the index with the given size; the blank advances as much as a glyph.
inline GUIFont* RegisterEvenFont(const TempFolder& gameFolder, int index, float size,
                                 float advance = 0.5f) {
    WriteNative(gameFolder.Native("data/fonts/even.fnt"), EvenFontFile(advance));
    ShaderUser* shader = ShaderManager::GetInstance()->GetShaderUser(ShaderDescriptor(), true);
    GUIFont* font =
        GUIManager::GetInstance()->GetFontManager()->CreateFont(index, shader, "fonts\\even.fnt");
    font->size = size;
    font->spaceFactor = advance;
    return font;
}

}  // namespace QuenzaEngine::TestSupport
