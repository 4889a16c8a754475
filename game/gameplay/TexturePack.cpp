/*
 * Loads a texture pack in two steps. Read and ReadRecords check and collect every picture record,
 * and only then does MakePages create one shader user per page, so a malformed file stops the run
 * before any page exists. The constructor turns the records into pictures that point at their
 * pages. CreateWindow sizes a window from a picture's page texture. RemapTextureCoordinates then
 * moves the window model's 0 and 1 texture coordinates onto the picture's rectangle, swapping left
 * and right when the picture is mirrored.
 */
#include "game/gameplay/TexturePack.h"

#include <cmath>

#include "engine/core/Error.h"
#include "engine/core/FileBinary.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Strings.h"
#include "engine/graphics/Model.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/ShaderDescriptor.h"
#include "engine/graphics/ShaderManager.h"
#include "engine/graphics/ShaderUser.h"
#include "engine/gui/GUIManager.h"
#include "engine/gui/GUIWindow.h"
#include "engine/render/Texture2D.h"
#include "engine/render/VertexBuffer.h"
#include "gametools/VersionedFile.h"

namespace Mirabon {

using namespace QuenzaEngine;

namespace {

constexpr char kMagic[] = "GFTPF";
constexpr int kVersion = 100;
// The fewest bytes a picture record takes: the count byte, the page index
// and four coordinates (an empty name has no bytes).
constexpr std::uint64_t kSmallestRecord = 1 + 4 + 4 * 4;
// Coordinates this close to 0 or 1 are the quad's corners.
constexpr float kCornerTolerance = 0.0001f;

Vector2 ReadCoordinates(FileBinary& file) {
    const float u = file.ReadFloat();
    const float v = file.ReadFloat();
    return Vector2(u, v);
}

// The corner coordinate mapped to the picture's range; other values stay.
float Remap(float value, float at0, float at1) {
    // Example: a u of 0 becomes at0 and a u of 0.99995 becomes at1, while 0.5 stays 0.5, so only
    // corner coordinates move.
    if (std::fabs(value) < kCornerTolerance) {
        return at0;
    }
    if (std::fabs(value - 1.0f) < kCornerTolerance) {
        return at1;
    }
    return value;
}

}  // namespace

TexturePack::TexturePack(const std::string& folder, bool deferTextures)
    : path("data\\" + folder + "\\texture_pack.tpf") {
    std::uint32_t pageCount = 0;
    std::vector<Record> records;
    try {
        Read(pageCount, records);
    } catch (const FatalError&) {
        throw;
    } catch (const FileError& error) {
        Log::Fatal(error.GetText());
    }
    // The whole file is read and checked before any page is made.
    MakePages(folder, pageCount, deferTextures);
    for (const Record& record : records) {
        // When two records share a name, the first one is kept and later ones are skipped.
        if (pictures.count(record.name) != 0) {
            continue;
        }
        pictures[record.name] =
            new TexturePackPicture{pages[record.page], record.texCoord0, record.texCoord1};
    }
}

TexturePack::~TexturePack() {
    // The pack owns the pictures. The pages are handed back only while the shader manager still
    // exists.
    for (auto& entry : pictures) {
        delete entry.second;
    }
    pictures.clear();
    ShaderManager* shaders = ShaderManager::GetInstance();
    for (ShaderUser* page : pages) {
        if (shaders != nullptr) {
            shaders->RemoveShaderUser(page);
        }
    }
    pages.clear();
}

void TexturePack::Read(std::uint32_t& pageCount, std::vector<Record>& records) const {
    GameTools::VersionedFile versioned(kMagic, kVersion);
    versioned.Open(path, false);
    FileBinary& file = *versioned.GetFile();
    pageCount = file.ReadUInt32();
    // The page count is checked before any record is read.
    if (pageCount > kMaxPages) {
        throw FileError("Incorrect " + QuotePath(path) + " file format");
    }
    ReadRecords(file, pageCount, records);
    versioned.Close();
}

void TexturePack::ReadRecords(FileBinary& file, std::uint32_t pageCount,
                              std::vector<Record>& records) const {
    const std::uint32_t count = file.ReadUInt32();
    const std::uint64_t left = file.GetSize() - file.GetPosition();
    // The count is checked against the bytes left before the resize, so a corrupt count cannot
    // make a huge vector. The product is taken in 64 bits so it cannot overflow: for example, 1000
    // records need at least 21000 bytes.
    if (static_cast<std::uint64_t>(count) * kSmallestRecord > left) {
        throw FileError("Incorrect " + QuotePath(path) + " file format");
    }
    records.resize(count);
    for (Record& record : records) {
        file.ReadString(record.name);
        record.page = file.ReadUInt32();
        // Each record must name an existing page, which keeps pages[record.page] in the
        // constructor in range.
        if (record.page >= pageCount) {
            throw FileError("Incorrect " + QuotePath(path) + " file format");
        }
        record.texCoord0 = ReadCoordinates(file);
        record.texCoord1 = ReadCoordinates(file);
    }
}

void TexturePack::MakePages(const std::string& folder, std::uint32_t pageCount,
                            bool deferTextures) {
    ShaderManager* shaders = ShaderManager::GetInstance();
    for (std::uint32_t i = 0; i < pageCount; ++i) {
        // Example: page 0 of folder "ui" uses ui\texture_pack_0_diffuse.jpg and
        // ui\texture_pack_0_opacity.jpg.
        const std::string base = folder + "\\texture_pack_" + UnsignedToString(i);
        const ShaderDescriptor description(true, base + "_diffuse.jpg", base + "_opacity.jpg",
                                           true);
        pages.push_back(shaders->GetShaderUser(description, deferTextures));
    }
}

GUIWindow* TexturePack::CreateWindow(const std::string& name, int flags, const Vector2& position,
                                     const Vector2& scale, GUIWindow* parent, bool mirrored) {
    // A picture is found only when its stored name equals the lower-cased request.
    const auto entry = pictures.find(ToLower(name));
    if (entry == pictures.end()) {
        Log::Fatal("Texture pack " + QuotePath(path) + " is not contain \"" + name + "\" texture");
    }
    const TexturePackPicture& picture = *entry->second;
    const Texture2D* texture = picture.page->GetShader()->GetTexture(0, 0);
    // Without a first texture on the page, width and height are 0 and the window gets zero size.
    const float width = texture != nullptr ? static_cast<float>(texture->GetWidth()) : 0.0f;
    const float height = texture != nullptr ? static_cast<float>(texture->GetHeight()) : 0.0f;
    // Example: a picture spanning u 0.25 to 0.5 on a 1024-texel page is 256 wide before scaling.
    const Vector2 size((picture.texCoord1.x - picture.texCoord0.x) * width * scale.x,
                       (picture.texCoord1.y - picture.texCoord0.y) * height * scale.y);
    Vector2 at = position;
    if (mirrored) {
        // Mirroring reflects the window across x = 0: at x 10 with width 50 it spans -60 to -10.
        at.x = -position.x - size.x;
    }
    GUIWindow* window = GUIManager::GetInstance()->CreateWindow(
        static_cast<std::uint32_t>(flags), at, size, nullptr, picture.page, parent);
    RemapTextureCoordinates(*window, picture, mirrored);
    return window;
}

void TexturePack::RemapTextureCoordinates(GUIWindow& window, const TexturePackPicture& picture,
                                          bool mirrored) {
    // A window without a model has no vertices to remap.
    if (window.model == nullptr) {
        return;
    }
    // Swapping the two u ends flips the picture left to right.
    const float u0 = mirrored ? picture.texCoord1.x : picture.texCoord0.x;
    const float u1 = mirrored ? picture.texCoord0.x : picture.texCoord1.x;
    VertexBuffer& buffer = window.model->GetVertexBuffer();
    const std::uint32_t count = buffer.GetVertexCount();
    auto remap = [&](auto* vertices) {
        for (std::uint32_t i = 0; i < count; ++i) {
            vertices[i].u = Remap(vertices[i].u, u0, u1);
            vertices[i].v = Remap(vertices[i].v, picture.texCoord0.y, picture.texCoord1.y);
        }
    };
    // The lock call depends on the vertex layout, and the same generic lambda remaps either vertex
    // type.
    if (buffer.HasColors()) {
        remap(buffer.LockColoredVertices(0, count));
    } else {
        remap(buffer.LockVertices(0, count));
    }
    buffer.Unlock();
}

}  // namespace Mirabon
