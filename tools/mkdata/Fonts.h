#pragma once
// The fonts of the data set: the font files mkfont built (one description
// per language, the two pictures shared by both) and the fonts XML files.

#include <string>
#include <vector>

namespace Tools {

class DataSet;

// One line of the font table.
struct FontEntry {
    std::string name;
    std::string face;
    unsigned pixels = 0;
    bool additional = false;
    std::string fill;
    unsigned outline = 0;
    std::string outlineColour;
};

// The fonts listed in the table's text; throws std::runtime_error on a
// malformed line.
std::vector<FontEntry> ParseFontTable(const std::string& text);

// Adds each font's files from the folder mkfont wrote them into (NAME.fnt,
// NAME_diffuse.tga, NAME_opacity.tga) and the two fonts XML files.
void AddFonts(DataSet& dataSet, const std::vector<FontEntry>& fonts, const std::string& builtFolder,
              const std::vector<std::string>& languages);

}  // namespace Tools
