#pragma once
// Finding the window-description files of the data folder.

#include <string>
#include <vector>

namespace GUITools {

// The folder that holds the window descriptions.
inline constexpr char kWindowDescriptionFolder[] = "data\\ui\\windows";

// Every "*.xml" below the window-description folder, on disk (whatever the
// case of the game folder's and the files' names) and in the pack files, each
// name once and in name order, as names the file manager opens
// ("data\ui\windows\a.xml"; the file on disk wins over a pack's).
void ListWindowDescriptionFiles(std::vector<std::string>& out);

}  // namespace GUITools
