/*
 * Implements the path helpers over backslash-separated narrow strings and hands disk work to the
 * Platform layer. Two tests decide where a path lies: HoldsColon (a colon anywhere, or rooted)
 * serves ToDataPath, StripDataFolder and MakeAbsolutePath, while OnDisk, used by each call that
 * touches the disk, checks only whether the path is rooted and otherwise puts the program folder
 * in front. The program folder comes from GetProgramFolder on every use.
 */
#include "engine/core/Paths.h"

#include "engine/core/FileManager.h"
#include "engine/core/Strings.h"
#include "platform/FileSystem.h"

namespace QuenzaEngine {

namespace {

// A path taken as it stands: one holding a colon anywhere, or a rooted one
// (which on Linux begins with a backslash).
bool HoldsColon(const std::string& path) {
    return path.find(':') != std::string::npos || Platform::IsRootedPath(path);
}

// The path itself when it names a drive (or is rooted); else below the program folder.
std::string OnDisk(const std::string& path) {
    return Platform::IsRootedPath(path) ? path : GetProgramFolder() + "\\" + path;
}

// The prefix is matched letter for letter, so StripDataFolder leaves "Data\x" unchanged.
const std::string kDataFolder = "data\\";

}  // namespace

std::string ToDataPath(const std::string& path) {
    return HoldsColon(path) ? path : kDataFolder + path;
}

std::string StripDataFolder(const std::string& path) {
    // A path shorter than the prefix, such as "data", fails the comparison and is returned whole.
    if (!HoldsColon(path) && path.compare(0, kDataFolder.size(), kDataFolder) == 0) {
        return path.substr(kDataFolder.size());
    }
    return path;
}

std::string CombinePath(const std::string& folder, const std::string& path) {
    if (folder.empty() || path.empty()) {
        return path;
    }
    // Exactly one backslash separates the parts; a folder already ending in one is used as it
    // stands.
    std::string result = folder.back() == '\\' ? folder + path : folder + "\\" + path;
    // Each "name\..\" collapses; a ".." at the very start has nothing to remove.
    for (std::size_t b = result.find(".."); b != std::string::npos && b >= 2;
         b = result.find("..")) {
        // "a\b\..\c" finds ".." at 4 and the backslash at 1, so from is 2 and erasing "b\..\"
        // leaves "a\c". In "x\..\y" no backslash lies before index 0, so from is 0 and "y"
        // remains.
        const std::size_t c = result.rfind('\\', b - 2);
        const std::size_t from = c == std::string::npos ? 0 : c + 1;
        result.erase(from, b + 3 - from);
    }
    return result;
}

std::string GetFileName(const std::string& path) {
    const std::size_t slash = path.rfind('\\');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string GetFileFolder(const std::string& path) {
    const std::size_t slash = path.rfind('\\');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string QuotePath(const std::string& path) {
    return "\"" + Platform::ToNativePath(path) + "\"";
}

std::string GetFileExtension(const std::string& path) {
    const std::size_t dot = path.rfind('.');
    return dot == std::string::npos ? std::string() : path.substr(dot + 1);
}

void SetFileExtension(std::string& path, const std::string& extension) {
    const std::size_t dot = path.rfind('.');
    if (dot != std::string::npos) {
        // "x.tga" with "png" keeps "x." and gives "x.png"; an empty extension also cuts the dot,
        // leaving "x".
        path.erase(extension.empty() ? dot : dot + 1);
        path += extension;
    } else if (!extension.empty()) {
        path += "." + extension;
    }
}

bool HasFileExtension(const std::string& path, const std::string& extension) {
    return ToLower(GetFileExtension(path)) == ToLower(extension);
}

void MakeAbsolutePath(const std::string& path, std::string& out) {
    out = HoldsColon(path) ? path : GetProgramFolder() + "\\" + path;
}

bool PathExistsOnDisk(const std::string& path) {
    return Platform::PathExists(OnDisk(path));
}

std::string GetApplicationDataFolder() {
    return Platform::GetApplicationDataPath();
}

void CreateFolders(const std::string& path) {
    // For "C:\a\b\f.txt" the prefixes are "C:", "C:\a" and "C:\a\b"; no backslash follows the last
    // component, so it is never created.
    for (std::size_t slash = path.find('\\'); slash != std::string::npos;
         slash = path.find('\\', slash + 1)) {
        const std::string folder = path.substr(0, slash);
        // The empty text before a leading backslash and a bare drive are no folders.
        if (!folder.empty() && !(folder.size() == 2 && folder[1] == ':')) {
            Platform::CreateFolder(folder);
        }
    }
}

void DeleteFolder(const std::string& path) {
    if (path.empty()) {
        return;
    }
    // The program folder, and the manager's base folder when a FileManager instance exists, are
    // passed to DeleteTree as folders to keep.
    std::vector<std::string> kept = {GetProgramFolder()};
    if (const FileManager* files = FileManager::GetInstance()) {
        kept.push_back(files->GetBaseFolder());
    }
    Platform::DeleteTree(OnDisk(path), kept);
}

bool RenameFile(const std::string& from, const std::string& to) {
    return Platform::RenameFile(OnDisk(from), OnDisk(to));
}

bool MoveFileNoReplace(const std::string& from, const std::string& to, bool* nameTaken) {
    const Platform::MoveResult result = Platform::MoveFileNoReplace(OnDisk(from), OnDisk(to));
    if (nameTaken != nullptr) {
        *nameTaken = result == Platform::MoveResult::NameTaken;
    }
    return result == Platform::MoveResult::Moved;
}

void FindFiles(const std::string& folder, const std::string& mask, std::vector<std::string>& out) {
    std::string search;
    MakeAbsolutePath(folder, search);
    if (search.empty() || search.back() != '\\') {
        search += '\\';
    }
    // Names added to out use the caller's spelling of the folder, not the absolute search path,
    // with a backslash added only when the folder lacks one.
    const bool endsInBackslash = !folder.empty() && folder.back() == '\\';
    for (const Platform::FolderEntry& entry : Platform::ListFolder(search, mask)) {
        if (entry.isFolder) {
            // The recursive call gets the absolute search path as its folder, so files below the
            // top level are reported under that absolute path.
            FindFiles(search + entry.name, mask, out);
        } else {
            out.push_back(
                ToLower(endsInBackslash ? folder + entry.name : folder + "\\" + entry.name));
        }
    }
}

}  // namespace QuenzaEngine
