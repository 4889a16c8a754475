/*
 * Turns test descriptions into files under a game folder's data directory: names are slashed for
 * the native path and backslashed inside the XML the game reads. CafeFolder does all the writing,
 * and every writer ends in WriteData, so each file gets its directories made and a failed write
 * throws. ResourceList only gathers XML element strings until WriteList writes its text. A quad is
 * built by QuadModel and the tool encoders and written as three files: a model, a shader beside
 * it, and a picture the shader names by file name alone.
 */
#include "tests/game/support/CafeFolder.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "engine/graphics/Model.h"
#include "tools/common/ImageWriters.h"
#include "tools/common/ModelWriter.h"
#include "tools/common/ShaderWriter.h"

namespace Mirabon::Testing {

namespace fs = std::filesystem;

namespace {

// Backslashes become slashes so Windows-style names from the tests split into directories on every
// platform and can be searched with rfind('/').
std::string Slashed(std::string name) {
    std::replace(name.begin(), name.end(), '\\', '/');
    return name;
}

// The inverse, for paths written into the game's XML: "models/a.mdl" becomes "models\a.mdl".
std::string Backslashed(std::string name) {
    std::replace(name.begin(), name.end(), '/', '\\');
    return name;
}

// The name without its extension (slashes).
std::string Stem(const std::string& name) {
    // A dot before the last slash belongs to a folder, not the file: "a.b/c" has no extension and
    // comes back whole, while "models/x.mdl" gives "models/x".
    const std::string slashed = Slashed(name);
    const std::size_t dot = slashed.rfind('.');
    const std::size_t slash = slashed.rfind('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return slashed;
    }
    return slashed.substr(0, dot);
}

// The part after the last separator, or the whole name when there is none: "game_objects\models\x"
// gives "x".
std::string Leaf(const std::string& name) {
    const std::string slashed = Slashed(name);
    const std::size_t slash = slashed.rfind('/');
    return slash == std::string::npos ? slashed : slashed.substr(slash + 1);
}

// Least significant byte first: 0x01020304 appends 04 03 02 01.
void AppendU32(Bytes& bytes, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

// The float's bit pattern is copied unchanged through memcpy and stored like any 32-bit integer,
// so 1.0f appends 00 00 80 3F.
void AppendF32(Bytes& bytes, float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, 4);
    AppendU32(bytes, bits);
}

// Three channels per pixel, each a copy of the colour in its given order; a 4 x 4 picture holds 48
// bytes.
Tools::Picture Solid(unsigned width, unsigned height, const Rgb& colour) {
    Tools::Picture picture{width, height, 3, {}};
    for (unsigned i = 0; i < width * height; ++i) {
        picture.pixels.insert(picture.pixels.end(), colour.begin(), colour.end());
    }
    return picture;
}

// Four vertices of a triangle list over the rectangle, texture 0..1.
void AddQuadVertices(std::vector<Tools::ModelFileVertex>& vertices, const GuiRect& rect) {
    // The corners go lower-left, upper-left, lower-right, upper-right, so with y up the indices
    // 0,1,2 / 2,1,3 wind clockwise and 0,2,1 / 2,3,1 counter-clockwise; v is 0 at the bottom edge.
    const float x1 = rect.x + rect.width;
    const float y1 = rect.y + rect.height;
    const float corners[4][4] = {
        {rect.x, rect.y, 0, 0}, {rect.x, y1, 0, 1}, {x1, rect.y, 1, 0}, {x1, y1, 1, 1}};
    for (const auto& c : corners) {
        Tools::ModelFileVertex vertex;
        vertex.position = {c[0], c[1], 0.0f};
        vertex.u = c[2];
        vertex.v = c[3];
        vertices.push_back(vertex);
    }
}

Tools::ModelFile QuadModel(const GuiRect& rect, const QuadStyle& style) {
    Tools::ModelFile file;
    // Zero frames is taken as one, giving a static model; more than one gives a morph model.
    const unsigned frames = std::max(style.frames, 1u);
    file.flags =
        (frames > 1 ? Tools::kModelMorph : Tools::kModelStatic) | QuenzaEngine::ModelTriangleList;
    file.frameCount = frames;
    file.speed = style.speed;
    for (unsigned f = 0; f < frames; ++f) {
        GuiRect shown = rect;
        // For a bar of 3 frames and width 80, frames 0, 1 and 2 are 0, 40 and 80 wide, all
        // starting at x; the height is unchanged.
        if (style.growing && frames > 1) {
            shown.width = rect.width * static_cast<float>(f) / static_cast<float>(frames - 1);
        }
        // Every frame adds its own four vertices and one bounding box, so both grow in step with
        // the frame count.
        AddQuadVertices(file.vertices, shown);
        file.boxes.push_back(
            {{shown.x, shown.y, 0.0f}, {shown.x + shown.width, shown.y + shown.height, 0.0f}});
    }
    // The six indices refer to the corners in the order AddQuadVertices writes them.
    file.indices = style.counterClockwise ? std::vector<std::uint32_t>{0, 2, 1, 2, 3, 1}
                                          : std::vector<std::uint32_t>{0, 1, 2, 2, 1, 3};
    return file;
}

}  // namespace

void ResourceList::AddModel(const std::string& name, const std::string& file, bool colorVertices) {
    // The file is written with backslashes and the flag as "1" or "0".
    elements.push_back("<model name=\"" + name + "\" file_name=\"" + Backslashed(file) +
                       "\" color_verticies=\"" + (colorVertices ? "1" : "0") + "\"/>");
}

void ResourceList::AddShader(const std::string& name, const std::string& diffuse,
                             const std::string& opacity) {
    std::string element =
        "<shader name=\"" + name + "\" diffuse_file_name=\"" + Backslashed(diffuse) + "\"";
    // An empty opacity name leaves the attribute out rather than writing it empty.
    if (!opacity.empty()) {
        element += " opacity_file_name=\"" + Backslashed(opacity) + "\"";
    }
    elements.push_back(element + "/>");
}

void ResourceList::AddParticles(const std::string& name, const std::string& file) {
    elements.push_back("<particles name=\"" + name + "\" file_name=\"" + Backslashed(file) +
                       "\"/>");
}

// Each element goes on its own line, indented two spaces, in the order added; an empty list still
// yields the opening and closing tags.
std::string ResourceList::Text() const {
    std::string text = "<resources>\n";
    for (const std::string& element : elements) {
        text += "  " + element + "\n";
    }
    return text + "</resources>\n";
}

Bytes TexturePackBytes(std::uint32_t pageCount, const std::vector<PackPicture>& pictures) {
    // The body is built first so its size is known for the header's length field.
    Bytes body;
    AppendU32(body, pageCount);
    AppendU32(body, static_cast<std::uint32_t>(pictures.size()));
    for (const PackPicture& picture : pictures) {
        // Each name is a length byte counting its terminating zero, then the bytes, then the zero:
        // "tip" gives 04 't' 'i' 'p' 00. The page and u0, v0, u1, v1 follow as 32-bit values.
        body.push_back(static_cast<std::uint8_t>(picture.name.size() + 1));
        body.insert(body.end(), picture.name.begin(), picture.name.end());
        body.push_back(0);
        AppendU32(body, picture.page);
        AppendF32(body, picture.u0);
        AppendF32(body, picture.v0);
        AppendF32(body, picture.u1);
        AppendF32(body, picture.v1);
    }
    Bytes file;
    // 13 is the header itself: the 4-byte length, 5 magic bytes and the 4-byte value 100. The
    // field therefore holds the whole file's size; an empty pack is 13 + 8 = 21 bytes.
    AppendU32(file, static_cast<std::uint32_t>(13 + body.size()));
    const std::string magic = "GFTPF";
    file.insert(file.end(), magic.begin(), magic.end());
    AppendU32(file, 100);
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

CafeFolder::CafeFolder(fs::path gameFolder) : gameFolder(std::move(gameFolder)) {}

fs::path CafeFolder::DataPath(const std::string& name) const {
    // The data folder is always "data" under the game folder, and the name is slashed so nested
    // names become nested directories.
    return gameFolder / "data" / Slashed(name);
}

void CafeFolder::WriteData(const std::string& name, const Bytes& bytes) const {
    const fs::path path = DataPath(name);
    // Directories are made first so any nested name can be written into a fresh folder; existing
    // ones are left alone.
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // This catches both a file that could not be opened and a short write, since either leaves the
    // stream failed.
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

void CafeFolder::WriteDataText(const std::string& name, const std::string& text) const {
    WriteData(name, Bytes(text.begin(), text.end()));
}

void CafeFolder::RemoveData(const std::string& name) const {
    // A missing file is not an error here: std::filesystem::remove reports it by returning false,
    // which is ignored.
    fs::remove(DataPath(name));
}

void CafeFolder::WriteGameObjects(const CafeTables& tables) const {
    WriteDataText("game_objects/provisions.xml", ProvisionsXml(tables));
    WriteDataText("game_objects/room.xml", RoomXml(tables));
    WriteDataText("game_objects/customers.xml", CustomersXml(tables));
    WriteDataText("game_objects/character.xml", CharacterXml(tables));
    WriteDataText("house/upgrades.xml", HouseUpgradesXml(tables));
    // An existing pack is kept, so a pack written by WriteTexturePack for "house/textures"
    // survives whether it came before or after this call.
    if (!fs::exists(DataPath("house/textures/texture_pack.tpf"))) {
        WriteData("house/textures/texture_pack.tpf", TexturePackBytes(0, {}));
    }
}

void CafeFolder::WriteList(const std::string& name, const ResourceList& list) const {
    WriteDataText(name, list.Text());
}

void CafeFolder::WriteQuad(const std::string& file, const GuiRect& rect, const Rgb& colour,
                           const QuadStyle& style) const {
    // For "game_objects/models/x.mdl" the stem is "game_objects/models/x", giving x.srf and x.bmp
    // beside the model. The shader names its picture only as "x.bmp", relative to its own folder.
    const std::string stem = Stem(file);
    Tools::ShaderFileStage stage;
    stage.diffuseName = Leaf(stem) + ".bmp";
    Tools::ShaderFile shader;
    shader.stages = {stage};
    WriteData(file, Tools::EncodeModelFile(QuadModel(rect, style)));
    WriteData(stem + ".srf", Tools::EncodeShaderFile(shader));
    // The picture is square, with style.texels on each side.
    WritePicture(stem + ".bmp", style.texels, style.texels, colour);
}

void CafeFolder::AddQuad(ResourceList& list, const std::string& listFolder, const std::string& name,
                         const GuiRect& rect, const Rgb& colour, const QuadStyle& style) const {
    // Slashes in the resource name become underscores so every model of a list lies flat in one
    // models folder: "customers/models/00/customer" becomes
    // models/customers_models_00_customer.mdl.
    std::string leaf = name;
    std::replace(leaf.begin(), leaf.end(), '/', '_');
    const std::string file = "models/" + leaf + ".mdl";
    // The file is written below the list's folder, while the list records it relative to that
    // folder.
    WriteQuad(Slashed(listFolder) + "/" + file, rect, colour, style);
    list.AddModel(name, file);
}

void CafeFolder::WritePicture(const std::string& name, unsigned width, unsigned height,
                              const Rgb& colour) const {
    WriteData(name, Tools::EncodeBMP(Solid(width, height, colour)));
}

void CafeFolder::WriteTexturePack(const std::string& folder, unsigned width, unsigned height,
                                  const std::vector<Rgb>& pageColours,
                                  const std::vector<PackPicture>& pictures) const {
    // Page i gets texture_pack_i_diffuse.bmp in its colour and a white texture_pack_i_opacity.bmp
    // of the same size.
    const std::string base = Slashed(folder) + "/texture_pack_";
    for (std::size_t i = 0; i < pageColours.size(); ++i) {
        const std::string page = base + std::to_string(i);
        WritePicture(page + "_diffuse.bmp", width, height, pageColours[i]);
        WritePicture(page + "_opacity.bmp", width, height, {255, 255, 255});
    }
    // The page count is the number of colours; the picture records are written as given.
    WriteData(Slashed(folder) + "/texture_pack.tpf",
              TexturePackBytes(static_cast<std::uint32_t>(pageColours.size()), pictures));
}

void CafeFolder::WriteFonts(const std::vector<FontRow>& fonts, const std::string& listName) const {
#ifdef QUENZA_FONT_DIR
    std::string list = "<fonts>\n";
    for (const FontRow& font : fonts) {
        const std::string base = "ui/fonts/" + font.built;
        for (const std::string suffix : {".fnt", "_diffuse.tga", "_opacity.tga"}) {
            // Each built font contributes three files, copied byte for byte to the same names
            // under ui/fonts.
            std::ifstream in(fs::path(QUENZA_FONT_DIR) / (font.built + suffix), std::ios::binary);
            WriteData(base + suffix,
                      Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
        }
        // The list names the copied files with backslashes, relative to the data folder.
        const std::string path = Backslashed(base);
        list += "  <font name=\"" + font.name + "\" size=\"" + std::to_string(font.size) +
                "\"><description_file_path path=\"" + path + ".fnt\"/><diffuse_image_path path=\"" +
                path + "_diffuse.tga\"/><opacity_image_path path=\"" + path +
                "_opacity.tga\"/></font>\n";
    }
    WriteDataText("ui/fonts/" + listName, list + "</fonts>\n");
#else
    (void)fonts;
    (void)listName;
    throw std::logic_error("the test program was not told where the built fonts are");
#endif
}

}  // namespace Mirabon::Testing
