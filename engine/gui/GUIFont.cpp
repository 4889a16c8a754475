// The bitmap font: reading the font file, batching glyph quads into the
// font's model, measuring text and the case copies.

#include "engine/gui/GUIFont.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Error.h"
#include "engine/core/FileBinary.h"
#include "engine/core/FileManager.h"
#include "engine/core/MessageManager.h"
#include "engine/core/Paths.h"
#include "engine/core/VersionedHeader.h"
#include "engine/graphics/Model.h"
#include "engine/graphics/ModelManager.h"
#include "engine/graphics/ShaderUser.h"
#include "platform/CodePage.h"

namespace QuenzaEngine {

namespace {

// Flags handed to CreateModel for the batch model of a loaded font.
constexpr std::uint32_t kBatchModelFlags = 0x248C29;
// The batch starts with room for this many glyphs and doubles when a frame
// needs more, up to kMaxBatchGlyphs: most fonts and depth copies print a few
// words a frame, and the full batch would cost each of them about 160 KB.
constexpr std::uint32_t kFirstBatchGlyphs = 64;
// Both a loaded font and a depth copy start their batch model at this depth, until SetDepth moves
// it.
constexpr float kStartDepth = -9.0f;
// Size limit passed to OpenFileBinary when the font file is opened.
constexpr std::uint32_t kInMemoryLimit = 1024 * 1024;

// The table slot of a character; characters outside 16 bits have none.
bool InTable(wchar_t character) {
    // The cast makes a negative value from a signed wchar_t wrap to a huge one, so it fails the
    // test too. The lookup then never indexes outside the table.
    return static_cast<std::uint32_t>(character) < GUIFont::kGlyphTableSize;
}

bool IsBlank(wchar_t character) {
    // A newline counts as blank alongside the platform's space characters. Blanks never get a
    // quad, but the text still advances past them.
    return character == L'\n' || Platform::IsSpaceWide(character);
}

// The direction a text runs along at the angle, and the one a glyph's height runs along.
struct Directions {
    Vector2 along;
    Vector2 up;
};

// Angle 0 gives along (1,0) and up (0,1). An angle of π/2 gives along (0,1) and up (-1,0), so the
// text then runs up the screen.
Directions DirectionsOf(float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return {Vector2(c, s), Vector2(-s, c)};
}

Vector2 Step(const Vector2& from, const Vector2& direction, float distance) {
    return Vector2(from.x + direction.x * distance, from.y + direction.y * distance);
}

// The four corners of a glyph quad (no glyph: a blank of the space factor's
// width) of height s whose reference corner is at the position.
void QuadCorners(const Vector2& position, const Directions& dir, const GlyphInfo* g, float s,
                 float spaceFactor, Vector2 corners[4]) {
    // The quad's length along the text: the glyph's advance times the height s, or s times
    // spaceFactor for a blank.
    const float l = g != nullptr ? s * g->advance : s * spaceFactor;
    // Corner 0 is the top of the reference corner, 1 the reference corner, 2 the far top and 3 the
    // far bottom. PrepareBatchQuads' index pattern and AddGlyph's texture table both rely on this
    // order.
    corners[0] = Step(position, dir.up, s);
    corners[1] = position;
    corners[2] = Step(corners[0], dir.along, l);
    corners[3] = Step(position, dir.along, l);
}

// A case copy: the slot whose glyph is replaced and the slot it copies.
struct CaseCopy {
    std::uint32_t code;
    std::uint32_t from;
};

// Every slot of the wanted case (toLower: lower case) whose other case has a
// slot, with that slot, in code order. The case tables do not change while
// the program runs, so each list is made once.
std::vector<CaseCopy> FindCaseCopies(bool toLower) {
    std::vector<CaseCopy> copies;
    for (std::uint32_t code = 0; code < GUIFont::kGlyphTableSize; ++code) {
        const auto c = static_cast<wchar_t>(code);
        const wchar_t upper = Platform::ToUpperWide(c);
        const wchar_t lower = Platform::ToLowerWide(c);
        const wchar_t from = toLower ? upper : lower;
        // A code qualifies when it is already in the wanted case and the other case is a distinct
        // code that fits the table. With toLower, 'a' gives {'a','A'}. 'A' fails because its lower
        // case is not itself, and '1' fails because both cases map to '1'.
        if ((toLower ? lower : upper) == c && from != c && InTable(from)) {
            copies.push_back({code, static_cast<std::uint32_t>(from)});
        }
    }
    return copies;
}

void ApplyCaseCopies(const std::vector<CaseCopy>& copies, GlyphTable& glyphs) {
    for (const CaseCopy& copy : copies) {
        if (const GlyphInfo* from = glyphs.Get(copy.from)) {
            // Any glyph the slot already held is replaced. When the source slot is empty the
            // target keeps its own glyph.
            glyphs.Set(copy.code, std::make_unique<GlyphInfo>(*from));
        }
    }
}

}  // namespace

GUIFont::GUIFont(Camera* camera, ShaderUser* shader, const std::string& fileName)
    : glyphs(&ownGlyphs) {
    // The model is made before the file is read, so a font whose file fails still has a working,
    // empty batch.
    CreateBatchModel(camera, shader);
    try {
        ReadFile(fileName);
    } catch (const FileError& error) {
        if (MessageManager* log = MessageManager::GetInstance()) {
            log->LogError(error.GetText());
        }
    }
}

// The copy holds pointers into the source, so the source must outlive it. GUIFontManager deletes
// copies before or with their source.
GUIFont::GUIFont(const GUIFont& source) : sourceFont(&source), glyphs(source.glyphs) {
    model = ModelManager::GetInstance()->CloneModel(*source.model, nullptr, 0);
    // This replaces the flags the clone took from the source model.
    model->SetFlags(ModelVisible);
    indexBuffer = &model->GetIndexBuffer();
    vertexBuffer = &model->GetVertexBuffer();
    // The clone's buffers hold whatever the source had batched. Setting the index count to zero
    // keeps that from being drawn at the copy's depth.
    indexBuffer->SetIndexCount(0);
    model->SetDepth(kStartDepth);
    TakeSettingsFromSource();
    fixedWidth = source.fixedWidth;
    // fixedWidth and monospace are taken only here. The size and factors, in contrast, are taken
    // again on every PrintText.
    monospace = source.monospace;
}

GUIFont::~GUIFont() {
    if (lockedVertices != nullptr) {
        // A lock left open would be dropped with the model still held. It is released first.
        vertexBuffer->Unlock();
    }
    if (ModelManager* models = ModelManager::GetInstance()) {
        models->RemoveModel(model);
    }
}

void GUIFont::CreateBatchModel(Camera* camera, ShaderUser* shader) {
    model = ModelManager::GetInstance()->CreateModel(
        kBatchModelFlags, 4 * kFirstBatchGlyphs, 6 * kFirstBatchGlyphs, 1, shader, camera, false);
    model->SetName("font_model");
    indexBuffer = &model->GetIndexBuffer();
    vertexBuffer = &model->GetVertexBuffer();
    // Every quad's indices, depth and normal are written once here. AddGlyph then only writes
    // positions, colours and texture coordinates.
    PrepareBatchQuads(0);
    indexBuffer->SetIndexCount(0);
    model->SetDepth(kStartDepth);
}

std::uint32_t GUIFont::GetBatchCapacity() const {
    // Each glyph uses four vertices, so capacity follows the vertex count. For example, 256
    // vertices hold 64 glyphs.
    return vertexBuffer->GetVertexCount() / 4;
}

void GUIFont::PrepareBatchQuads(std::uint32_t first) {
    const std::uint32_t quads = GetBatchCapacity();
    // Only quads from `first` on are locked and set, so the quads already built keep their data.
    const std::uint32_t vertexCount = 4 * (quads - first);
    ColoredVertex* vertices = vertexBuffer->LockColoredVertices(4 * first, vertexCount);
    for (std::uint32_t i = 0; i < vertexCount; ++i) {
        vertices[i].position.z = 0.0f;
        vertices[i].normal = Vector3(0.0f, 0.0f, 1.0f);
    }
    vertexBuffer->Unlock();
    for (std::uint32_t k = first; k < quads; ++k) {
        const std::uint32_t v = 4 * k;
        // The quad becomes two triangles, (0,1,2) and (2,1,3), sharing the edge from corner 1 to
        // corner 2.
        const std::uint32_t quad[6] = {v, v + 1, v + 2, v + 2, v + 1, v + 3};
        indexBuffer->SetIndices(6 * k, 6, quad);
    }
}

void GUIFont::GrowBatch(std::uint32_t glyphs) {
    const std::uint32_t old = GetBatchCapacity();
    // Doubling starts from the current capacity. A need for 65 glyphs at 64 gives 128, and a need
    // for 300 at 64 gives 512. The result is capped at kMaxBatchGlyphs, which AddGlyph never asks
    // to exceed.
    std::uint32_t quads = std::max(old, kFirstBatchGlyphs);
    while (quads < glyphs) {
        quads *= 2;
    }
    quads = std::min(quads, static_cast<std::uint32_t>(kMaxBatchGlyphs));
    // The locked pointer would refer to the buffer before the resize. It is dropped, and AddGlyph
    // locks the resized buffer again.
    if (lockedVertices != nullptr) {
        vertexBuffer->Unlock();
        lockedVertices = nullptr;
    }
    vertexBuffer->Resize(4 * quads);
    indexBuffer->Resize(6 * quads);
    // Only the new quads, from the old capacity on, are prepared. Glyphs already written this
    // frame stay.
    PrepareBatchQuads(old);
}

void GUIFont::ReadFile(const std::string& fileName) {
    // Error messages show the name without the data folder.
    const std::string shownName = StripDataFolder(fileName);
    FileManager* files = FileManager::GetInstance();
    if (files == nullptr) {
        throw FileError("Failed to open " + QuotePath(shownName) + " file");
    }
    std::unique_ptr<FileBinary> file(
        files->OpenFileBinary(ToDataPath(fileName), false, kInMemoryLimit));
    const VersionedHeader header = ReadVersionedHeader(*file);
    // Any result other than the two refusals below lets reading go on.
    const VersionedHeaderCheck check =
        CheckVersionedHeader(header, kMagic, file->GetSize(), {kVersion});
    if (check == VersionedHeaderCheck::WrongFormat) {
        throw FileError("Incorrect " + QuotePath(shownName) + " file format");
    }
    if (check == VersionedHeaderCheck::WrongVersion) {
        throw FileError("Incorrect " + QuotePath(shownName) + " format version, current is " +
                        std::to_string(kVersion));
    }
    // After the header comes a glyph count. Each record that follows holds a 16-bit code and five
    // floats: u, v, width, height and advance.
    const std::uint32_t count = file->ReadUInt32();
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint16_t code = file->ReadUInt16();
        auto glyph = std::make_unique<GlyphInfo>();
        glyph->u = file->ReadFloat();
        glyph->v = file->ReadFloat();
        glyph->width = file->ReadFloat();
        glyph->height = file->ReadFloat();
        glyph->advance = file->ReadFloat();
        // fixedWidth starts at 0 and ends as the largest advance read. It becomes the monospace
        // cell.
        fixedWidth = std::max(fixedWidth, glyph->advance);
        ownGlyphs.Set(code, std::move(glyph));
    }
}

void GUIFont::TakeSettingsFromSource() {
    // These four values are what a depth copy mirrors from its source.
    size = sourceFont->size;
    spaceFactor = sourceFont->spaceFactor;
    spacingFactor = sourceFont->spacingFactor;
    lineHeightFactor = sourceFont->lineHeightFactor;
}

const GlyphInfo* GUIFont::GetGlyph(wchar_t character) const {
    if (!InTable(character)) {
        return nullptr;
    }
    return glyphs->Get(static_cast<std::uint32_t>(character));
}

bool GUIFont::HasGlyph(wchar_t character) const {
    return GetGlyph(character) != nullptr;
}

float GUIFont::GetDepth() const {
    return model->GetDepth();
}

void GUIFont::SetDepth(float depth) {
    model->SetDepth(depth);
}

float GUIFont::ProportionalAdvance(const GlyphInfo* glyph, float s) const {
    return glyph != nullptr ? s * glyph->advance * spacingFactor : s * spaceFactor;
}

void GUIFont::PrintText(const Vector2& position, float angle, const Color& color,
                        const std::wstring& text) {
    // A depth copy refreshes its size and factors from the source before each print. Changes made
    // to the loaded font therefore show in every window.
    if (sourceFont != nullptr) {
        TakeSettingsFromSource();
    }
    // Only the text's direction is needed here. AddGlyph works out each quad's corners from the
    // angle itself.
    const Vector2 d = DirectionsOf(angle).along;
    const float s = size;
    const float f = spacingFactor;
    float pen = 0.0f;
    for (const wchar_t c : text) {
        const GlyphInfo* g = GetGlyph(c);
        if (!monospace) {
            // Characters without a glyph are still passed on. AddGlyph skips them, while the pen
            // below still moves.
            AddGlyph(Step(position, d, pen), angle, color, c);
            pen += ProportionalAdvance(g, s);
        } else if (g != nullptr) {
            // The glyph is centred in a fixedWidth cell. With fixedWidth 1, advance 0.6, s 2 and f
            // 1, half is 0.4 and the pen moves 0.4 + 1.2 + 0.4 = 2, one full cell.
            const float half = (fixedWidth - g->advance) * s * f * 0.5f;
            pen += half;
            AddGlyph(Step(position, d, pen), angle, color, c);
            pen += s * g->advance * f + half;
        } else {
            // A character with no glyph takes a full cell and draws nothing.
            pen += s * fixedWidth * f;
        }
    }
}

void GUIFont::AddGlyph(const Vector2& position, float angle, const Color& color,
                       wchar_t character) {
    // Once the batch holds kMaxBatchGlyphs glyphs, further glyphs this frame are dropped. Blanks
    // are never drawn.
    if (batchGlyphCount >= kMaxBatchGlyphs || IsBlank(character)) {
        return;
    }
    const GlyphInfo* g = GetGlyph(character);
    if (g == nullptr) {
        return;
    }
    const auto glyphs = static_cast<std::uint32_t>(batchGlyphCount + 1);
    if (glyphs > GetBatchCapacity()) {
        GrowBatch(glyphs);
    }
    // The whole buffer is locked once, at the first glyph of a frame. The lock stays open until
    // Flush or GrowBatch.
    if (lockedVertices == nullptr) {
        lockedVertices = vertexBuffer->LockColoredVertices(0, vertexBuffer->GetVertexCount());
    }
    Vector2 corners[4];
    GetGlyphQuad(position, angle, character, corners);
    // The texture rectangle's corners follow QuadCorners' order. Corner 0, the top, gets v +
    // height and corner 1 gets v.
    const float texture[4][2] = {{g->u, g->v + g->height},
                                 {g->u, g->v},
                                 {g->u + g->width, g->v + g->height},
                                 {g->u + g->width, g->v}};
    const std::uint32_t packed = vertexBuffer->PackColor(color);
    // Quads are filled in order, so glyph n uses vertices 4n to 4n+3.
    ColoredVertex* quad = lockedVertices + 4 * batchGlyphCount;
    for (int i = 0; i < 4; ++i) {
        quad[i].position.x = corners[i].x;
        quad[i].position.y = corners[i].y;
        quad[i].color = packed;
        quad[i].u = texture[i][0];
        quad[i].v = texture[i][1];
    }
    ++batchGlyphCount;
    // The index count grows with each glyph, so the model draws exactly the quads written so far.
    indexBuffer->SetIndexCount(static_cast<std::uint32_t>(6 * batchGlyphCount));
}

void GUIFont::GetGlyphQuad(const Vector2& position, float angle, wchar_t character,
                           Vector2 corners[4]) const {
    // A blank gets the empty box of a character without a glyph, sized by spaceFactor.
    const GlyphInfo* g = IsBlank(character) ? nullptr : GetGlyph(character);
    QuadCorners(position, DirectionsOf(angle), g, size, spaceFactor, corners);
}

Vector2 GUIFont::MeasureText(const std::wstring& text, float angle, float sizeArgument) const {
    // MeasureText and an incremental TextMeasure share one path, so both give the same box.
    TextMeasure measure(*this, angle, sizeArgument);
    for (const wchar_t c : text) {
        measure.Add(c);
    }
    return measure.GetSize();
}

// The directions are worked out once for the whole text: long texts are
// measured often while a layout is fitted.
GUIFont::TextMeasure::TextMeasure(const GUIFont& font, float angle, float size)
    : font(&font),
      along(DirectionsOf(angle).along),
      up(DirectionsOf(angle).up),
      advanceSize(size >= 0.0f ? size : font.size),
      quadSize(font.size) {}

void GUIFont::TextMeasure::Take(wchar_t character, const GlyphInfo* glyph) {
    Vector2 corners[4];
    QuadCorners(Step(Vector2(), along, pen), Directions{along, up},
                IsBlank(character) ? nullptr : glyph, quadSize, font->spaceFactor, corners);
    for (const Vector2& p : corners) {
        minimum = Vector2(std::min(minimum.x, p.x), std::min(minimum.y, p.y));
        maximum = Vector2(std::max(maximum.x, p.x), std::max(maximum.y, p.y));
    }
}

void GUIFont::TextMeasure::Add(wchar_t character) {
    // Any character, a blank included, makes the box non-empty. For example, " " measures one
    // spaceFactor wide.
    empty = false;
    const float s = advanceSize;
    const float f = font->spacingFactor;
    const GlyphInfo* g = font->GetGlyph(character);
    if (!font->monospace) {
        Take(character, g);
        pen += font->ProportionalAdvance(g, s);
    } else if (g != nullptr) {
        const float half = (font->fixedWidth - g->advance) * s * f * 0.5f;
        pen += half;
        Take(character, g);
        pen += s * g->advance * f + half;
    } else {
        Take(character, g);
        pen += s * font->fixedWidth * f;
    }
}

Vector2 GUIFont::TextMeasure::GetSize() const {
    if (empty) {
        return Vector2(0.0f, 0.0f);
    }
    // Only the height is scaled by lineHeightFactor. For example, one glyph of advance 0.5 at size
    // 1 and angle 0 gives (0.5, lineHeightFactor).
    return Vector2(maximum.x - minimum.x, (maximum.y - minimum.y) * font->lineHeightFactor);
}

void GUIFont::Flush() {
    // After a frame that printed nothing, the index count is zeroed so the last frame's quads are
    // not drawn again. Otherwise the count already matches this frame's glyphs.
    if (batchGlyphCount == 0) {
        indexBuffer->SetIndexCount(0);
    }
    batchGlyphCount = 0;
    if (lockedVertices != nullptr) {
        vertexBuffer->Unlock();
        lockedVertices = nullptr;
    }
}

void GUIFont::CopyUpperToLowerCase() {
    // The list is built on the first call and shared by every font after that. Changes reach depth
    // copies through the shared table.
    static const std::vector<CaseCopy> copies = FindCaseCopies(true);
    ApplyCaseCopies(copies, ownGlyphs);
}

void GUIFont::CopyLowerToUpperCase() {
    static const std::vector<CaseCopy> copies = FindCaseCopies(false);
    ApplyCaseCopies(copies, ownGlyphs);
}

}  // namespace QuenzaEngine
