#pragma once
// Shared set-up of the font tests on the recorder: the model fixture with a
// model manager, font files written below the data folder (encoded here byte
// by byte, copied from the hand-made fixtures, or built by mkfont) and
// readers of a font's batch.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/ModelManager.h"
#include "engine/graphics/ModelTestSupport.h"
#include "engine/gui/GUIFont.h"

namespace QuenzaEngine::TestSupport {

// One glyph record of a font file.
struct FontRecord {
    std::uint16_t code = 0;
    float u = 0.0f;
    float v = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    float advance = 0.0f;
};

// The bytes of a font file: length, "QEFNT", version, count, records.
inline Bytes FontFileBytes(const std::vector<FontRecord>& records, std::uint32_t version = 201) {
    Bytes out;
    auto put32 = [&out](std::uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8) {
            out.push_back(static_cast<std::uint8_t>(value >> shift));
        }
    };
    put32(static_cast<std::uint32_t>(17 + 22 * records.size()));
    for (const char c : std::string("QEFNT")) {
        out.push_back(static_cast<std::uint8_t>(c));
    }
    put32(version);
    put32(static_cast<std::uint32_t>(records.size()));
    for (const FontRecord& r : records) {
        out.push_back(static_cast<std::uint8_t>(r.code & 0xFF));
        out.push_back(static_cast<std::uint8_t>(r.code >> 8));
        for (const float f : {r.u, r.v, r.width, r.height, r.advance}) {
            put32(std::bit_cast<std::uint32_t>(f));
        }
    }
    return out;
}

// A log record of an error with the text.
inline std::string LoggedError(const std::string& text) {
    return "\nError: " + text + "!\n\n";
}

// The folder of the fonts mkfont built for the tests.
inline std::filesystem::path BuiltFontFolder() {
    return QUENZA_FONT_DIR;
}

class FontFixture : public ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        models.Emplace();
    }
    void DestroyServices() override {
        models.Reset();
        ModelFixture::DestroyServices();
    }

    // Writes a font file below the data folder.
    void InstallFontBytes(std::string name, const Bytes& bytes) {
        std::replace(name.begin(), name.end(), '\\', '/');
        WriteNative(temp.Native("data/" + name), bytes);
    }
    // Copies a hand-made fixture below the data folder, under its own name
    // unless another is given.
    void InstallFixtureFont(const std::string& fixture, const std::string& name = "") {
        const Bytes bytes = ReadNative(std::filesystem::path(QUENZA_TEST_DIR) /
                                       "engine/gui/fixtures/fonts" / fixture);
        ASSERT_FALSE(bytes.empty()) << fixture;
        InstallFontBytes(name.empty() ? fixture : name, bytes);
    }
    // Copies a font built by mkfont (the file and its two pictures) below the data folder.
    void InstallBuiltFont(const std::string& name) {
        for (const std::string suffix : {".fnt", "_diffuse.tga", "_opacity.tga"}) {
            InstallFontBytes(name + suffix, ReadNative(BuiltFontFolder() / (name + suffix)));
        }
    }
    // A loaded font read from the data folder, drawn without shader or camera.
    std::unique_ptr<GUIFont> LoadFont(const std::string& name) {
        return std::make_unique<GUIFont>(nullptr, nullptr, name);
    }
    // A loaded font of the records.
    std::unique_ptr<GUIFont> FontOf(const std::vector<FontRecord>& records) {
        InstallFontBytes("made.fnt", FontFileBytes(records));
        return LoadFont("made.fnt");
    }

    ScopedService<ModelManager> models;
};

// The vertices of a font's batch model.
inline const ColoredVertex* BatchVertices(const GUIFont& font) {
    return static_cast<const ColoredVertex*>(font.GetModel()->GetVertexBuffer().GetData());
}

// The indices in use of a font's batch model.
inline std::uint32_t BatchIndexCount(const GUIFont& font) {
    return font.GetModel()->GetIndexBuffer().GetIndexCount();
}

// The x of the first vertex of each quad in the batch (the quad's lower-left
// corner at angle 0).
inline std::vector<float> QuadLefts(const GUIFont& font, int quads) {
    std::vector<float> lefts;
    for (int q = 0; q < quads; ++q) {
        lefts.push_back(BatchVertices(font)[4 * q + 1].position.x);
    }
    return lefts;
}

}  // namespace QuenzaEngine::TestSupport
