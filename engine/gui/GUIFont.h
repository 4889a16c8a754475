#pragma once
// The engine's bitmap font: a glyph table read from a font file, the texture
// holding every glyph picture (as a shader user) and one batch model into
// which the quads of every glyph printed during a frame are written, so that
// a frame's text costs one draw per font and depth.
//
// A loaded font owns its glyph table; a depth copy (made by the font manager
// for each depth windows print at) shares the table of its source font but
// has a batch model of its own, placed at its own depth.

#include <cstdint>
#include <string>

#include "engine/core/MathTypes.h"
#include "engine/gui/GlyphTable.h"

namespace QuenzaEngine {

class Camera;
class IndexBuffer;
class Model;
class ShaderUser;
class VertexBuffer;
struct ColoredVertex;

class GUIFont {
public:
    // Glyph table entries: one per UTF-16 code.
    static constexpr std::uint32_t kGlyphTableSize = GlyphTable::kSize;
    // The most glyphs one batch holds per frame.
    static constexpr std::int32_t kMaxBatchGlyphs = 1024;
    // The font file's magic and version.
    static constexpr char kMagic[] = "QEFNT";
    static constexpr std::uint32_t kVersion = 201;

    // A loaded font read from the font file named below the data folder,
    // drawn with the shader user through the camera. A file that cannot be
    // read is logged as an error; the font then keeps the glyphs read before
    // the failure (none when the header was refused).
    GUIFont(Camera* camera, ShaderUser* shader, const std::string& fileName);
    // A depth copy of a loaded font: it shares the source's glyphs and
    // metrics and batches into a model of its own.
    GUIFont(const GUIFont& source);
    GUIFont& operator=(const GUIFont&) = delete;
    // Frees the glyphs a loaded font owns and removes the batch model.
    virtual ~GUIFont();

    // Whether the font has a glyph for the character.
    bool HasGlyph(wchar_t character) const;
    // The batch model's draw depth.
    float GetDepth() const;
    // Places the batch model at a draw depth.
    void SetDepth(float depth);
    // Appends the text's glyphs to this frame's batch, from the position along
    // the direction of the angle (radians).
    void PrintText(const Vector2& position, float angle, const Color& color,
                   const std::wstring& text);
    // Appends one glyph quad whose reference corner is at the position.
    void AddGlyph(const Vector2& position, float angle, const Color& color, wchar_t character);
    // The four corners the character covers at the position, in the order of
    // the quad's vertices.
    void GetGlyphQuad(const Vector2& position, float angle, wchar_t character,
                      Vector2 corners[4]) const;
    // The width and height of the text's bounding box at the given size (a
    // negative size means the font's own).
    Vector2 MeasureText(const std::wstring& text, float angle, float size) const;

    // The bounding box of a text that grows by a character at a time: after
    // each Add, GetSize gives what MeasureText gives for the characters added
    // so far, without going over them again. The glyph boxes take the font's
    // size as it is when the measure starts; the metrics, the monospace flag
    // and the glyphs are read as each character is added.
    class TextMeasure {
    public:
        TextMeasure(const GUIFont& font, float angle, float size);
        void Add(wchar_t character);
        // The width and height of the box; none for no character.
        Vector2 GetSize() const;

    private:
        // Widens the box by the glyph quad at the pen.
        void Take(wchar_t character, const GlyphInfo* glyph);

        const GUIFont* font;
        Vector2 along;
        Vector2 up;
        // The advances' size, and the height of a glyph quad.
        float advanceSize;
        float quadSize;
        float pen = 0.0f;
        bool empty = true;
        Vector2 minimum{10000.0f, 10000.0f};
        Vector2 maximum{-10000.0f, -10000.0f};
    };
    // Closes this frame's batch: the model draws exactly the glyphs added
    // since the last flush.
    void Flush();
    // Lower-case letters take copies of their capitals' glyphs.
    void CopyUpperToLowerCase();
    // Capital letters take copies of their lower-case letters' glyphs.
    void CopyLowerToUpperCase();

    // The glyph of the character, or null when the font has none.
    const GlyphInfo* GetGlyph(wchar_t character) const;
    // The loaded font a depth copy mirrors; null for a loaded font.
    const GUIFont* GetSourceFont() const { return sourceFont; }
    // The largest advance factor of the font's glyphs: the monospace cell.
    float GetFixedWidth() const { return fixedWidth; }
    // The glyphs added to the batch since the last flush.
    std::int32_t GetBatchGlyphCount() const { return batchGlyphCount; }
    // The batch model the glyphs are drawn with.
    Model* GetModel() const { return model; }

    // Height of a glyph quad in GUI units.
    float size = 1.0f;
    // Advance of a character without glyph, as a multiple of the size.
    float spaceFactor = 1.0f;
    // Multiplier of every glyph advance.
    float spacingFactor = 1.0f;
    // Multiplier of a measured text's height.
    float lineHeightFactor = 1.0f;
    // Every character advances by the same cell, glyphs centred in it.
    bool monospace = false;

private:
    void CreateBatchModel(Camera* camera, ShaderUser* shader);
    // The glyphs the batch has room for.
    std::uint32_t GetBatchCapacity() const;
    // Writes the two triangles of each quad of the batch from `first` on and
    // gives its vertices their fixed depth and normal.
    void PrepareBatchQuads(std::uint32_t first);
    // Enlarges the batch to hold at least the given number of glyphs.
    void GrowBatch(std::uint32_t glyphs);
    void ReadFile(const std::string& fileName);
    void TakeSettingsFromSource();
    // The advance of a character in proportional mode at size s.
    float ProportionalAdvance(const GlyphInfo* glyph, float s) const;

    const GUIFont* sourceFont = nullptr;
    GlyphTable ownGlyphs;
    const GlyphTable* glyphs = nullptr;
    Model* model = nullptr;
    IndexBuffer* indexBuffer = nullptr;
    VertexBuffer* vertexBuffer = nullptr;
    ColoredVertex* lockedVertices = nullptr;
    float fixedWidth = 0.0f;
    std::int32_t batchGlyphCount = 0;
};

}  // namespace QuenzaEngine
