// Creating the tools and reading the window descriptions.

#include "guitools/GUIToolManager.h"

#include <vector>

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "gametools/XMLNode.h"
#include "gametools/XMLParser.h"
#include "guitools/GUIFontTool.h"
#include "guitools/GUITextTool.h"
#include "guitools/WindowDescriptionFiles.h"

namespace GUITools {

using namespace GameTools;

// The font tool, the text tool and the description root are all made before any file is read; the
// destructor deletes all three.
GUIToolManager::GUIToolManager(const std::string& languageCode) : languageCode(languageCode) {
    fontTool = new GUIFontTool(languageCode);
    textTool = new GUITextTool(languageCode);
    descriptionRoot = new XMLNode();

    std::vector<std::string> files;
    // The file names come back in the order the description root keeps, as the header states.
    ListWindowDescriptionFiles(files);
    for (const std::string& file : files) {
        XMLNode* element = nullptr;
        try {
            // A file holds one top-level element; a second one refuses the file.
            XMLParser().ParseFile(&element, file);
        } catch (const QuenzaEngine::FileError& error) {
            QuenzaEngine::Log::Error(error.GetText());
            // The element stays null unless the parser stored one; deleting null does nothing.
            delete element;
            continue;
        }
        // A file that parsed but yielded no element adds nothing.
        if (element != nullptr) {
            descriptionRoot->AddChild(element);
        }
    }
}

GUIToolManager::~GUIToolManager() {
    delete fontTool;
    delete textTool;
    delete descriptionRoot;
}

}  // namespace GUITools
