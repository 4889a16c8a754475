#pragma once
// The GUI tool layer for one language: the font tool, the text tool and the
// description root, which holds the top-level elements of every window
// description file in file-name order.

#include <string>

namespace GameTools {
class XMLNode;
}

namespace GUITools {

class GUIFontTool;
class GUITextTool;

class GUIToolManager {
public:
    // Creates the font tool (basic fonts) and the text tool for the language
    // and reads every "*.xml" of "data\ui\windows"; files that cannot be read
    // are logged and left out.
    explicit GUIToolManager(const std::string& languageCode);
    // Deletes the font tool, the text tool and the description root; the
    // windows built from the descriptions must be gone by then.
    virtual ~GUIToolManager();

    GUIToolManager(const GUIToolManager&) = delete;
    GUIToolManager& operator=(const GUIToolManager&) = delete;

    // The language the tools and the descriptions serve.
    const std::string& GetLanguageCode() const { return languageCode; }
    // The font tool.
    GUIFontTool* GetFontTool() const { return fontTool; }
    // The text tool.
    GUITextTool* GetTextTool() const { return textTool; }
    // The nameless node whose children are the window descriptions' top-level elements.
    GameTools::XMLNode* GetDescriptionRoot() const { return descriptionRoot; }

private:
    std::string languageCode;
    GUIFontTool* fontTool = nullptr;                // owned
    GUITextTool* textTool = nullptr;                // owned
    GameTools::XMLNode* descriptionRoot = nullptr;  // owned
};

}  // namespace GUITools
