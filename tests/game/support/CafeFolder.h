#pragma once
// Writes a café game folder for the game's tests: the game-object files from
// tables, resource lists, flat pictures (a quad model at a rectangle in GUI
// units with its shader file and a picture of one colour), texture packs and
// the fonts mkfont built. Nothing here needs an engine service, so the same
// builder serves the headless tests and the OpenGL golden frames.
//
//     CafeFolder folder(gameFolder);
//     folder.WriteGameObjects(CafeTables::Small());
//     ResourceList list;
//     folder.AddQuad(list, "game_objects", "customers/models/00/customer",
//                    {100, 40, 80, 160}, {200, 90, 60});
//     folder.WriteList("game_objects\\customers_resources.xml", list);
//
// Names below the data folder take backslashes or slashes.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/game/support/CafeTables.h"

namespace Mirabon::Testing {

using Bytes = std::vector<std::uint8_t>;
using Rgb = std::array<std::uint8_t, 3>;

// A rectangle in GUI units (800 x 600, y up): lower-left corner and size.
struct GuiRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

// How a flat picture is written.
struct QuadStyle {
    // Frames of a morph animation, each the same quad.
    unsigned frames = 1;
    // Frames per second stored in the model.
    float speed = 0.0f;
    // The picture's size in texels.
    unsigned texels = 4;
    // Triangles wound counter-clockwise (y up), which clockwise face culling keeps.
    bool counterClockwise = false;
    // A bar: frame f covers f / (frames - 1) of the width from the left.
    bool growing = false;
};

// The entries of one resource list, in the order added. Names are full
// resource names ("customers/models/00/customer"); files are relative to
// the list's own folder.
class ResourceList {
public:
    void AddModel(const std::string& name, const std::string& file, bool colorVertices = true);
    // A shader user of a diffuse picture and, when given, its opacity picture.
    void AddShader(const std::string& name, const std::string& diffuse,
                   const std::string& opacity = "");
    void AddParticles(const std::string& name, const std::string& file);
    // The list's XML text.
    std::string Text() const;

private:
    std::vector<std::string> elements;
};

// One picture record of a texture pack: its name as stored, its page and
// the page texture coordinates of its corners.
struct PackPicture {
    std::string name;
    std::uint32_t page = 0;
    float u0 = 0.0f;
    float v0 = 0.0f;
    float u1 = 1.0f;
    float v1 = 1.0f;
};

// The bytes of a "texture_pack.tpf" with the page count and the records,
// assembled field by field (the header's length is the bytes' own).
Bytes TexturePackBytes(std::uint32_t pageCount, const std::vector<PackPicture>& pictures);

// A font of the fonts list: its name in the game and the font mkfont built
// ("sans16", "sans24", "mono16") with its size in GUI units.
struct FontRow {
    std::string name;
    std::string built = "sans16";
    int size = 16;
};

class CafeFolder {
public:
    // The game folder (native path); the data folder is its "data".
    explicit CafeFolder(std::filesystem::path gameFolder);

    // The native path of a name below the data folder.
    std::filesystem::path DataPath(const std::string& name) const;
    void WriteData(const std::string& name, const Bytes& bytes) const;
    void WriteDataText(const std::string& name, const std::string& text) const;
    void RemoveData(const std::string& name) const;

    // The five game-object files, and an empty house texture pack (no page,
    // no picture) unless one is there already.
    void WriteGameObjects(const CafeTables& tables) const;
    // A resource list below the data folder.
    void WriteList(const std::string& name, const ResourceList& list) const;

    // A quad model covering the rectangle (file below the data folder, ".mdl"
    // or any extension), the shader file beside it naming a picture of the
    // colour, and that picture (".bmp"), all three named after the model.
    void WriteQuad(const std::string& file, const GuiRect& rect, const Rgb& colour,
                   const QuadStyle& style = {}) const;
    // WriteQuad into listFolder\models, named after the resource name, and
    // the model added to the list under the name.
    void AddQuad(ResourceList& list, const std::string& listFolder, const std::string& name,
                 const GuiRect& rect, const Rgb& colour, const QuadStyle& style = {}) const;
    // A picture of one colour and size as a 24-bit BMP file.
    void WritePicture(const std::string& name, unsigned width, unsigned height,
                      const Rgb& colour) const;

    // A texture pack in data\folder: page i is a picture of pageColours[i]
    // of the size, with a white opacity picture, and the pack file names
    // the pictures.
    void WriteTexturePack(const std::string& folder, unsigned width, unsigned height,
                          const std::vector<Rgb>& pageColours,
                          const std::vector<PackPicture>& pictures) const;

    // Copies the fonts mkfont built into data\ui\fonts and writes the fonts
    // list there ("fonts_basic.xml" unless named).
    void WriteFonts(const std::vector<FontRow>& fonts,
                    const std::string& listName = "fonts_basic.xml") const;

private:
    std::filesystem::path gameFolder;
};

}  // namespace Mirabon::Testing
