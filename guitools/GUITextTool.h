#pragma once
// The store of every text shown to the player, for one language: the two
// text files are read once and texts are found by key, the key being a path
// of element names below the files' "texts" elements.

#include <string>
#include <vector>

namespace GameTools {
class XMLNode;
}

namespace GUITools {

class GUITextTool {
public:
    // Reads "data\ui\texts\texts.xml" and then "data\ui\texts\default_texts.xml"
    // for the language; failures are logged and leave their texts unknown.
    explicit GUITextTool(const std::string& languageCode);
    // Deletes every parsed text.
    virtual ~GUITextTool();

    GUITextTool(const GUITextTool&) = delete;
    GUITextTool& operator=(const GUITextTool&) = delete;

    // The text of the key in the tool's language; "UNKNOWN" when no file has it.
    std::wstring GetText(const std::string& key) const;
    // Whether GetText finds a text for the key.
    bool HasText(const std::string& key) const;

    // The language the texts are read for.
    const std::string& GetLanguageCode() const { return languageCode; }

private:
    // The value of the key's "text" attribute in the first file that has one, or null.
    const std::wstring* FindText(const std::string& key) const;

    std::string languageCode;
    GameTools::XMLNode* document = nullptr;      // owned: one child per file read
    std::vector<GameTools::XMLNode*> textRoots;  // each file's "texts", or null
};

}  // namespace GUITools
