// Reading the text files and finding texts by key.

#include "guitools/GUITextTool.h"

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "gametools/XMLNode.h"
#include "gametools/XMLParser.h"
#include "gametools/XMLQueries.h"

namespace GUITools {

using namespace GameTools;

// The document gets a new child for each file, in order, even when its parse fails. That leaves
// "texts" null for that file, which is logged, and the null is kept in textRoots.
GUITextTool::GUITextTool(const std::string& languageCode)
    : languageCode(languageCode), document(new XMLNode()) {
    // The default texts are read only when the game's own texts were read:
    // a failure of the first file ends the reading.
    try {
        XMLParser().ParseFile(document->AddNewChild(), "data\\ui\\texts\\texts.xml");
        XMLParser().ParseFile(document->AddNewChild(), "data\\ui\\texts\\default_texts.xml");
    } catch (const QuenzaEngine::FileError& error) {
        QuenzaEngine::Log::Error(error.GetText());
    }
    for (XMLNode* file : document->children) {
        XMLNode* texts = file->GetChild("texts", XMLFailQuiet);
        if (texts == nullptr) {
            QuenzaEngine::Log::Error("Incorrect \"text file\" format");
        }
        textRoots.push_back(texts);
    }
}

GUITextTool::~GUITextTool() {
    delete document;
}

const std::wstring* GUITextTool::FindText(const std::string& key) const {
    // The language code is appended as one more path step: key "menu/start" with "en" searches
    // "menu/start/en".
    const std::string path = key + "/" + languageCode;
    // The roots follow the order of the files, so the first file's text wins over the default
    // texts.
    for (XMLNode* root : textRoots) {
        if (root == nullptr) {
            continue;
        }
        XMLNode* element = SelectXMLNode(root, path);
        if (element == nullptr) {
            continue;
        }
        if (const XMLValue* text = element->GetAttribute("text", XMLFailQuiet)) {
            // The pointer refers into document, which lives until the destructor, so callers must
            // not keep it past the tool's life.
            return &text->GetWString();
        }
    }
    return nullptr;
}

std::wstring GUITextTool::GetText(const std::string& key) const {
    const std::wstring* text = FindText(key);
    // An unknown key gives the visible text "UNKNOWN" and not an empty string.
    return text != nullptr ? *text : std::wstring(L"UNKNOWN");
}

bool GUITextTool::HasText(const std::string& key) const {
    return FindText(key) != nullptr;
}

}  // namespace GUITools
