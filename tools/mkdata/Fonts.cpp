/*
 * Packs the fonts mkfont built into the data set and writes the basic and additional fonts XML
 * lists. ParseFontTable turns the table's whitespace-separated lines into FontEntry values.
 * AddFonts reads each font's description and two pictures, and measures its cell height from the
 * first glyph record and the picture's TGA header. It adds the description once per language and
 * the pictures once. It then appends the font's XML element to the list its table entry chooses.
 */
#include "tools/mkdata/Fonts.h"

#include <cmath>
#include <cstdio>
#include <sstream>
#include <stdexcept>

#include "engine/core/LittleEndian.h"
#include "engine/core/VersionedHeader.h"
#include "tools/mkdata/DataSet.h"
#include "tools/mkdata/SourceFiles.h"

namespace Tools {

namespace {

// Pixels per GUI unit at 1024 x 768.
constexpr double kPixelsPerUnit = 1024.0 / 800.0;
// Offset of a font file's first glyph's height (after the count and the
// record's code, u, v and width).
constexpr std::size_t kFirstGlyphHeight = QuenzaEngine::kVersionedHeaderSize + 4 + 2 + 12;

// The font's cell height in pixels: a glyph's height in texture units times
// the picture's height.
unsigned CellHeight(const std::vector<std::uint8_t>& font, const std::vector<std::uint8_t>& tga,
                    const std::string& name) {
    // 18 bytes is a TGA header, whose bytes 14..15 hold the picture height little-endian. Example:
    // a glyph height of 0.125 on a 256-pixel picture gives a cell of 32.
    if (font.size() < kFirstGlyphHeight + 4 || tga.size() < 18) {
        throw std::runtime_error("the built font \"" + name + "\" is too short");
    }
    const float height = QuenzaEngine::LoadLE<float>(font.data() + kFirstGlyphHeight);
    const auto pictureHeight = QuenzaEngine::LoadLE<std::uint16_t>(tga.data() + 14);
    return static_cast<unsigned>(std::lround(height * pictureHeight));
}

std::string FontElement(const FontEntry& font, unsigned cellHeight,
                        const std::vector<std::string>& languages) {
    char size[32];
    // Converts the cell from pixels to GUI units by dividing by 1.28; a 32-pixel cell gives
    // "25.000", used for both size and virtual_size.
    std::snprintf(size, sizeof size, "%.3f", cellHeight / kPixelsPerUnit);
    std::string xml = "  <font name=\"" + font.name + "\" size=\"" + size + "\"" +
                      (font.face == "mono" ? " monospace=\"1\"" : "") + ">\n";
    xml += "    <diffuse_image_path path=\"ui\\fonts\\" + font.name + "_d.tga\"/>\n";
    xml += "    <opacity_image_path path=\"ui\\fonts\\" + font.name + "_a.tga\"/>\n";
    xml +=
        "    <properties space=\"0.3\" shift=\"1\" virtual_size=\"" + std::string(size) + "\"/>\n";
    for (const std::string& language : languages) {
        xml += "    <" + language + "><description_file_path path=\"ui\\fonts\\" + language + "\\" +
               font.name + ".fnt\"/></" + language + ">\n";
    }
    return xml + "  </font>\n";
}

}  // namespace

std::vector<FontEntry> ParseFontTable(const std::string& text) {
    std::vector<FontEntry> fonts;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // Blank lines and lines starting with '#' are skipped. Any other line needs seven fields
        // in order: name, face, pixels, list, fill, outline, outlineColour. The list field must
        // read basic or additional, or the whole table throws. Fields past the seventh are not
        // read.
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream fields(line);
        FontEntry font;
        std::string list;
        if (!(fields >> font.name >> font.face >> font.pixels >> list >> font.fill >>
              font.outline >> font.outlineColour) ||
            (list != "basic" && list != "additional")) {
            throw std::runtime_error("bad line in the font table: \"" + line + "\"");
        }
        font.additional = list == "additional";
        fonts.push_back(font);
    }
    return fonts;
}

void AddFonts(DataSet& dataSet, const std::vector<FontEntry>& fonts, const std::string& builtFolder,
              const std::vector<std::string>& languages) {
    // Index 0 holds the basic list and index 1 the additional list; both files are written even
    // with no fonts in them, as an empty fonts element.
    std::string lists[2] = {"<fonts>\n", "<fonts>\n"};
    for (const FontEntry& font : fonts) {
        const std::string base = builtFolder + "/" + font.name;
        // Paths are builtFolder/NAME plus a suffix; mkfont's _diffuse/_opacity names are stored
        // under the shorter _d/_a names the XML refers to.
        std::vector<std::uint8_t> description = ReadSourceFile(base + ".fnt");
        std::vector<std::uint8_t> diffuse = ReadSourceFile(base + "_diffuse.tga");
        std::vector<std::uint8_t> opacity = ReadSourceFile(base + "_opacity.tga");
        // The cell height is read from diffuse before the pictures are moved into the data set; a
        // file too short for the fields read makes this throw.
        const unsigned cellHeight = CellHeight(description, diffuse, font.name);
        for (const std::string& language : languages) {
            // description goes in as an lvalue on every language's call, while each picture is
            // moved in once after its last use.
            dataSet.AddPacked("ui\\fonts\\" + language + "\\" + font.name + ".fnt", "font",
                              "GUIFont", description);
        }
        dataSet.AddPacked("ui\\fonts\\" + font.name + "_d.tga", "tga", "ImageTGA",
                          std::move(diffuse));
        dataSet.AddPacked("ui\\fonts\\" + font.name + "_a.tga", "tga", "ImageTGA",
                          std::move(opacity));
        lists[font.additional ? 1 : 0] += FontElement(font, cellHeight, languages);
    }
    dataSet.AddPacked("ui\\fonts\\fonts_basic.xml", "fonts xml", "GUIFontTool",
                      lists[0] + "</fonts>\n");
    dataSet.AddPacked("ui\\fonts\\fonts_additional.xml", "fonts xml", "GUIFontTool",
                      lists[1] + "</fonts>\n");
}

}  // namespace Tools
