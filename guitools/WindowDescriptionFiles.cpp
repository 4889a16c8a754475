#include "guitools/WindowDescriptionFiles.h"

#include <algorithm>

#include "engine/core/FileManager.h"
#include "engine/core/Strings.h"

namespace GUITools {

void ListWindowDescriptionFiles(std::vector<std::string>& out) {
    QuenzaEngine::FileManager* files = QuenzaEngine::FileManager::GetInstance();
    std::vector<std::string> found;
    files->GetFileList(kWindowDescriptionFolder, "*.xml", found);
    // The disk part of the list holds full lower-cased paths below the game
    // folder, the pack part names below the data folder: both become names
    // below the data folder, which sort and compare alike and open from disk
    // first (whatever the case on disk), then from the packs.
    const std::string folder = QuenzaEngine::ToLower(kWindowDescriptionFolder);
    const std::string diskPrefix =
        QuenzaEngine::ToLower(files->GetBaseFolder() + "\\" + kWindowDescriptionFolder);
    out.clear();
    for (const std::string& entry : found) {
        std::string name = QuenzaEngine::ToLower(entry);
        if (name.starts_with(diskPrefix)) {
            name = folder + name.substr(diskPrefix.size());
        }
        out.push_back(std::move(name));
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

}  // namespace GUITools
