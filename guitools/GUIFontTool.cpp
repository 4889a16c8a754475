// Reading the fonts files: one engine font per usable font element, with the
// current language's entries winning over the general ones.

#include "guitools/GUIFontTool.h"

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/graphics/ShaderDescriptor.h"
#include "engine/graphics/ShaderManager.h"
#include "engine/gui/GUIFont.h"
#include "engine/gui/GUIFontManager.h"
#include "engine/gui/GUIManager.h"
#include "gametools/XMLNode.h"
#include "gametools/XMLParser.h"
#include "gametools/XMLQueries.h"

namespace GUITools {

using namespace GameTools;
using QuenzaEngine::GUIFont;

namespace {

const char kErrorHead[] = "(GUIFontTool::GUIFontTool): font with \"";

// The text of the attribute, or empty when the node or the attribute is missing.
std::string TextOf(const XMLValue* value) {
    return value != nullptr ? value->GetString() : std::string();
}

// The attribute "path" of the element below the language's element, else of
// the font element's own child of that name.
std::string PathOf(XMLNode& font, const std::string& language, const std::string& element) {
    if (const XMLValue* value = SelectXMLAttribute(&font, language + "/" + element, "path")) {
        return value->GetString();
    }
    const XMLNode* child = font.GetChild(element, XMLFailQuiet);
    return child != nullptr ? TextOf(child->GetAttribute("path", XMLFailQuiet)) : std::string();
}

// Applies the attributes that a properties element has.
void ApplyProperties(const XMLNode* properties, GUIFont& font, float size) {
    if (properties == nullptr) {
        return;
    }
    if (const XMLValue* space = properties->GetAttribute("space", XMLFailQuiet)) {
        font.spaceFactor = space->GetFloat();
    }
    if (const XMLValue* shift = properties->GetAttribute("shift", XMLFailQuiet)) {
        font.spacingFactor = shift->GetFloat();
    }
    if (const XMLValue* virtualSize = properties->GetAttribute("virtual_size", XMLFailQuiet)) {
        font.lineHeightFactor = virtualSize->GetFloat() / size;
    }
}

}  // namespace

GUIFontTool::GUIFontTool(const std::string& languageCode)
    : fontManager(QuenzaEngine::GUIManager::GetInstance()->GetFontManager()),
      languageCode(languageCode) {
    LoadFonts("data\\ui\\fonts\\fonts_basic.xml");
}

GUIFontTool::~GUIFontTool() {
    for (const auto& [name, index] : nameToIndex) {
        fontManager->RemoveFont(index);
    }
    for (const auto& [index, user] : duplicates) {
        fontManager->RemoveFont(index);
    }
    QuenzaEngine::ShaderManager* shaders = QuenzaEngine::ShaderManager::GetInstance();
    for (const auto& [name, user] : nameToShaderUser) {
        shaders->RemoveShaderUser(user);
    }
    for (const auto& [index, user] : duplicates) {
        shaders->RemoveShaderUser(user);
    }
}

void GUIFontTool::LoadAdditionalFonts() {
    LoadFonts("data\\ui\\fonts\\fonts_additional.xml");
}

void GUIFontTool::LoadFonts(const std::string& fileName) {
    XMLNode document;
    try {
        XMLParser().ParseFile(&document, fileName);
    } catch (const QuenzaEngine::FileError& error) {
        // The elements read before a syntax error are still used.
        QuenzaEngine::Log::Error(error.GetText());
    }
    const XMLNode* fonts = document.GetChild("fonts", XMLFailQuiet);
    if (fonts == nullptr) {
        return;
    }
    int position = 0;
    for (XMLNode* element : fonts->children) {
        LoadFont(*element, position++);
    }
}

bool GUIFontTool::LoadFont(XMLNode& element, int position) {
    const std::string name = TextOf(element.GetAttribute("name", XMLFailQuiet));
    const XMLValue* size = SelectXMLAttribute(&element, languageCode, "size");
    if (size == nullptr) {
        size = element.GetAttribute("size", XMLFailQuiet);
    }
    const std::string fontFile = PathOf(element, languageCode, "description_file_path");
    const std::string diffuse = PathOf(element, languageCode, "diffuse_image_path");
    const std::string opacity = PathOf(element, languageCode, "opacity_image_path");

    // Every missing item is reported; an element that lacks one makes no font,
    // since a font cannot be built from an empty path or size.
    bool complete = true;
    auto report = [&complete](const std::string& text) {
        QuenzaEngine::Log::Error(text);
        complete = false;
    };
    if (name.empty()) {
        report(kErrorHead + QuenzaEngine::IntToString(position) + "\" index have not name");
    }
    if (size == nullptr || size->GetString().empty()) {
        report(kErrorHead + name + "\" name have not size");
    }
    if (fontFile.empty()) {
        report(kErrorHead + name + "\" name have not description file");
    }
    if (diffuse.empty()) {
        report(kErrorHead + name + "\" name have not diffuse image");
    }
    if (opacity.empty()) {
        report(kErrorHead + name + "\" name have not opacity image");
    }
    if (!complete) {
        return false;
    }

    const bool temporaryTextures =
        element.HasAttribute("temporary_textures") &&
        element.GetAttribute("temporary_textures", XMLFailQuiet)->GetBool();
    QuenzaEngine::ShaderUser* user = QuenzaEngine::ShaderManager::GetInstance()->GetShaderUser(
        QuenzaEngine::ShaderDescriptor(true, diffuse, opacity, true), temporaryTextures);
    GUIFont* font = fontManager->CreateFont(fontCount, user, fontFile);
    if (nameToIndex.emplace(name, fontCount).second) {
        nameToShaderUser.emplace(name, user);
    } else {
        // A repeated name keeps answering with its first font; the later font
        // is still the tool's to release.
        duplicates.emplace_back(fontCount, user);
    }
    ++fontCount;
    if (font == nullptr) {
        return true;
    }

    const float fontSize = size->GetFloat();
    font->size = fontSize;
    const XMLValue* monospace = element.GetAttribute("monospace", XMLFailQuiet);
    if (monospace != nullptr && monospace->GetBool()) {
        font->monospace = true;
    }
    const std::string letterCase = TextOf(element.GetAttribute("case", XMLFailQuiet));
    if (letterCase == "upper") {
        font->CopyUpperToLowerCase();
    } else if (letterCase == "lower") {
        font->CopyLowerToUpperCase();
    }
    ApplyProperties(element.GetChild("properties", XMLFailQuiet), *font, fontSize);
    ApplyProperties(SelectXMLNode(&element, languageCode + "/properties"), *font, fontSize);
    return true;
}

int GUIFontTool::GetFontIndex(const std::string& name) const {
    auto found = nameToIndex.find(name);
    return found != nameToIndex.end() ? found->second : -1;
}

GUIFont* GUIFontTool::GetFont(const std::string& name) const {
    const int index = GetFontIndex(name);
    return index >= 0 ? fontManager->GetFont(index) : nullptr;
}

}  // namespace GUITools
