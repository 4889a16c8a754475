#pragma once
// The file layer between the program's backslash-separated paths and the
// Linux file system. Inside the program a path keeps the Windows form; it is
// converted only at the operating-system call, where each component is
// matched against the disk without regard to case.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Platform {

// Whether the path is rooted: a drive ("C:...") or a leading backslash, which
// stands for the Linux root.
bool IsRootedPath(const std::string& path);

// The native form of a program path: a leading drive letter and colon are
// dropped and every backslash becomes '/'.
std::string ToNativePath(const std::string& path);

// The program form of a native path: every '/' becomes a backslash.
std::string FromNativePath(const std::string& nativePath);

// The native path of a program path with each component that exists on disk
// under another case replaced by its name on disk (an exact match is
// preferred). Components from the first one that exists in no case on are
// kept as given, so the result also names a file or folder to be created.
std::string ResolvePath(const std::string& path);

// Opens a program path with a C library mode ("rb", "wt", "at", ...); the
// text-mode letter 't' is accepted. Returns null when the file cannot be
// opened, and for reading also when the path is a folder.
std::FILE* OpenFile(const std::string& path, const char* mode);

// Whether the path exists on disk as a file or a folder (access with F_OK).
bool PathExists(const std::string& path);

// Whether the path exists on disk as a folder.
bool FolderExists(const std::string& path);

// Creates one folder; false when it cannot be created (or exists already).
bool CreateFolder(const std::string& path);

// One entry of a folder listing.
struct FolderEntry {
    std::string name;  // as stored on disk
    bool isFolder;     // a real folder (a symbolic link to a folder is never listed)
};

// The entries of a folder whose names match the mask ('*' and '?' wildcards,
// case ignored), "." and ".." excluded, sorted by their lower-cased names in
// byte order. Regular files (or links to them) and real folders are listed;
// symbolic links to folders and other kinds of entry are not. Empty when the
// folder cannot be read.
std::vector<FolderEntry> ListFolder(const std::string& folder, const std::string& mask);

// Deletes a file or a whole folder tree without following symbolic links.
// Refuses (returns false, deletes nothing) an empty path, a root, a path with
// a ".." component, and any path that is one of the protected folders or lies
// above one of them.
bool DeleteTree(const std::string& path, const std::vector<std::string>& protectedFolders);

// Renames a file, replacing any file of the new name; false (nothing changed)
// when the file cannot be renamed.
bool RenameFile(const std::string& from, const std::string& to);

// How MoveFileNoReplace ended.
enum class MoveResult {
    Moved,      // the file has the new name now
    NameTaken,  // a file of the new name exists; nothing changed
    Failed,     // the file cannot be moved (no permission, another file system...)
};
// Gives a file a new name without ever replacing a file of that name, even
// one that appears while it moves: the system's no-replace rename, or where
// the file system lacks it a hard link to the new name and the old name's
// removal. Nothing changes unless Moved.
MoveResult MoveFileNoReplace(const std::string& from, const std::string& to);

// The per-user application-data folder ($XDG_DATA_HOME, else
// $HOME/.local/share) in program form, created when missing; empty when it is
// unknown or cannot be created.
std::string GetApplicationDataPath();

// A file being saved: the bytes go to a temporary file beside the target,
// which replaces the target only on Commit. Destroying it without a commit
// removes the temporary file and leaves the target untouched. The temporary
// file is hidden (".name.XXXXXX"), so no listing by the target's extension
// picks it up; those that earlier saves of the target left behind (a process
// killed in mid-save) are removed when the next save of the target starts.
class SaveFile {
public:
    // Starts saving the program path; null when the temporary file cannot be
    // created (missing folder, no permission, or the target is a folder).
    static std::unique_ptr<SaveFile> Create(const std::string& path);
    // Removes the temporary file unless it was committed.
    ~SaveFile();
    SaveFile(const SaveFile&) = delete;
    SaveFile& operator=(const SaveFile&) = delete;

    // Writes up to count bytes; returns the number written.
    std::size_t Write(const void* data, std::size_t count);
    // Moves the write place like fseek; false on failure.
    bool Seek(long offset, int whence);
    // Flushes the bytes to disk and renames the temporary file over the
    // target. It fails as well when an earlier write or seek of the stream
    // failed to write its bytes (reason "a write failed"). On failure the
    // temporary file is removed, the target is left as it was, and false is
    // returned with the reason in `error`.
    bool Commit(std::string& error);
    // Removes the temporary file; the target is left as it was.
    void Discard();

private:
    SaveFile(std::FILE* file, std::string tempPath, std::string targetPath);

    std::FILE* file;
    std::string tempPath;
    std::string targetPath;
};

namespace TestHooks {
// Makes the next writes of saved files fail once `bytes` more bytes have been
// written: the write that crosses the limit is cut short and the limit is
// then cleared.
void FailWritesAfter(std::size_t bytes);

// Kills the process with SIGKILL at the step-th step of its saves (counted
// from 1 since the start of the process; 0 for never). The steps: the
// temporary file made, each write, each seek, the bytes flushed to disk and
// the file closed, the rename over the target, the folder synced. A killed
// write hands its bytes to the system first, leaving a torn temporary file.
void KillAtSaveStep(std::uint64_t step);
// The steps of saves taken so far in this process.
std::uint64_t SaveStepsTaken();

// Hears of each version of a saved file once its bytes are on disk in the
// temporary file and just before that file replaces the target (native
// paths); an empty function stops listening.
using SaveListener = std::function<void(const std::string& target, const std::string& temp)>;
void ListenToSaves(SaveListener listener);
}  // namespace TestHooks

}  // namespace Platform
