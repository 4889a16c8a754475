#pragma once
// Turns the fonts XML files of the data folder into engine fonts for one
// language and finds them again by name. Indexes are given in load order from
// 0, the basic fonts first and the additional fonts after them.

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace QuenzaEngine {
class GUIFont;
class GUIFontManager;
class ShaderUser;
}  // namespace QuenzaEngine

namespace GameTools {
class XMLNode;
}

namespace GUITools {

class GUIFontTool {
public:
    // Takes the GUI manager's font manager and loads "data\ui\fonts\fonts_basic.xml".
    explicit GUIFontTool(const std::string& languageCode);
    // Removes every registered font from the font manager, in name order, then
    // gives back the fonts' shader users.
    virtual ~GUIFontTool();

    GUIFontTool(const GUIFontTool&) = delete;
    GUIFontTool& operator=(const GUIFontTool&) = delete;

    // Loads "data\ui\fonts\fonts_additional.xml"; its indexes follow the basic fonts'.
    void LoadAdditionalFonts();
    // Reads one fonts file and registers each usable font element; what cannot
    // be read is logged and skipped.
    void LoadFonts(const std::string& fileName);
    // The index of the font of that name, -1 for an unknown name.
    int GetFontIndex(const std::string& name) const;
    // The loaded font of that name, null for an unknown name.
    QuenzaEngine::GUIFont* GetFont(const std::string& name) const;

    // The number of fonts registered so far (the index the next font gets).
    int GetFontCount() const { return fontCount; }

private:
    // Builds the font of one element (the i-th of its file); false when a
    // required item is missing, which is logged.
    bool LoadFont(GameTools::XMLNode& element, int position);

    QuenzaEngine::GUIFontManager* fontManager = nullptr;
    std::string languageCode;
    int fontCount = 0;
    std::map<std::string, int> nameToIndex;
    std::map<std::string, QuenzaEngine::ShaderUser*> nameToShaderUser;
    // Fonts whose name was already taken: their index and shader user.
    std::vector<std::pair<int, QuenzaEngine::ShaderUser*>> duplicates;
};

}  // namespace GUITools
