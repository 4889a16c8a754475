#pragma once
// Helpers for the program's paths: narrow strings with backslashes, either
// rooted (a drive or a leading backslash) or relative to the program or game
// folder. None of them throws.

#include <string>
#include <vector>

namespace QuenzaEngine {

// The path unchanged when it holds a colon or is rooted; else "data\" and the path.
std::string ToDataPath(const std::string& path);
// The path after a leading "data\" (exactly these letters); else the path unchanged.
std::string StripDataFolder(const std::string& path);
// The folder and the path joined with one backslash, with "name\.." pairs removed.
std::string CombinePath(const std::string& folder, const std::string& path);
// The text after the last backslash; the whole path when there is none.
std::string GetFileName(const std::string& path);
// The text before the last backslash; empty when there is none.
std::string GetFileFolder(const std::string& path);
// The path as the system spells it (no drive, '/' for each backslash) between
// double quotes: how the log and error texts name a file or folder.
std::string QuotePath(const std::string& path);
// The text after the last '.'; empty when there is none.
std::string GetFileExtension(const std::string& path);
// Replaces, removes (empty extension) or adds the path's extension in place.
void SetFileExtension(std::string& path, const std::string& extension);
// Whether the path's extension equals the given one, case ignored.
bool HasFileExtension(const std::string& path, const std::string& extension);
// The path itself when it holds a colon or is rooted; else below the program folder.
void MakeAbsolutePath(const std::string& path, std::string& out);
// Whether the path (rooted, or below the program folder) exists on disk as a file or folder.
bool PathExistsOnDisk(const std::string& path);
// The user's application-data folder, created when missing; empty when unknown.
std::string GetApplicationDataFolder();
// Creates every folder named by the text before each backslash of the path,
// ignoring failures; the text after the last backslash is not created.
void CreateFolders(const std::string& path);
// Deletes the folder tree (rooted, or below the program folder). Refuses an
// empty path, a root, the program or game folder or a folder above them, and
// a path with a ".." component; symbolic links are not followed.
void DeleteFolder(const std::string& path);
// Renames a file (rooted, or below the program folder), replacing a file of
// the new name; false when it cannot be renamed.
bool RenameFile(const std::string& from, const std::string& to);
// Gives a file (rooted, or below the program folder) a new name without ever
// replacing a file of that name, even one that appears meanwhile; true when
// moved. Otherwise nothing changed, and nameTaken (when given) says whether a
// file of the new name was in the way.
bool MoveFileNoReplace(const std::string& from, const std::string& to, bool* nameTaken = nullptr);
// Appends the lower-cased paths of the files in the folder whose names match
// the mask, and of the files in sub-folders whose names match it too.
void FindFiles(const std::string& folder, const std::string& mask, std::vector<std::string>& out);

}  // namespace QuenzaEngine
