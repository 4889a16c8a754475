#include "platform/FileSystem.h"

#include "platform/CodePage.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <signal.h>
#include <stdlib.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>
#include <set>
#include <system_error>

namespace Platform {

namespace {

namespace fs = std::filesystem;

bool HasDrive(const std::string& path) {
    return path.size() > 1 && path[1] == ':';
}

// glibc has no text mode: the Windows 't' letter is dropped, every other
// letter is passed on unchanged.
std::string ToNativeMode(const char* mode) {
    std::string native(mode);
    native.erase(std::remove(native.begin(), native.end(), 't'), native.end());
    return native;
}

// Names compare lower-cased as the program lower-cases them, so a name it
// lists and lower-cases finds its file again.
std::string LowerName(const std::string& text) {
    std::string lower(text);
    for (char& c : lower) {
        c = ToLowerNarrow(c);
    }
    return lower;
}

bool EntryExists(const std::string& nativePath) {
    struct stat info;
    return lstat(nativePath.c_str(), &info) == 0;
}

std::string JoinNative(const std::string& folder, const std::string& name) {
    if (folder.empty()) {
        return name;
    }
    if (folder.back() == '/') {
        return folder + name;
    }
    return folder + "/" + name;
}

std::vector<std::string> SplitNative(const std::string& nativePath) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= nativePath.size()) {
        std::size_t slash = nativePath.find('/', start);
        if (slash == std::string::npos) {
            slash = nativePath.size();
        }
        if (slash > start) {
            parts.push_back(nativePath.substr(start, slash - start));
        }
        start = slash + 1;
    }
    return parts;
}

// The entry of the folder whose name equals `name` without regard to case; of several, the first in
// byte order, so the choice never depends on the order the folder is read in.
std::optional<std::string> FindNoCase(const std::string& folder, const std::string& name) {
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr) {
        return std::nullopt;
    }
    const std::string wanted = LowerName(name);
    std::optional<std::string> found;
    while (const dirent* entry = readdir(dir)) {
        std::string candidate(entry->d_name);
        if (LowerName(candidate) == wanted && (!found || candidate < *found)) {
            found = candidate;
        }
    }
    closedir(dir);
    return found;
}

// Whether `ancestor` is `path` itself or a folder above it; both absolute and
// normalised.
bool IsSameOrAbove(const fs::path& ancestor, const fs::path& path) {
    auto a = ancestor.begin();
    auto p = path.begin();
    for (; a != ancestor.end(); ++a, ++p) {
        if (a->empty()) {
            continue;  // the empty element after a trailing separator
        }
        if (p == path.end() || *a != *p) {
            return false;
        }
    }
    return true;
}

fs::path Normalised(const fs::path& path) {
    std::error_code error;
    fs::path absolute = fs::absolute(path, error).lexically_normal();
    if (absolute.has_relative_path() && absolute.filename().empty()) {
        absolute = absolute.parent_path();
    }
    return absolute;
}

// The path with its folders' symbolic links resolved but not the last
// component, which is what a deletion acts on.
fs::path CanonicalParent(const fs::path& path) {
    std::error_code error;
    fs::path parent = fs::weakly_canonical(path.parent_path(), error);
    if (error) {
        return path;
    }
    return parent / path.filename();
}

bool HasParentComponent(const std::string& nativePath) {
    for (const std::string& part : SplitNative(nativePath)) {
        if (part == "..") {
            return true;
        }
    }
    return false;
}

bool IsProtected(const fs::path& target, const std::vector<std::string>& protectedFolders) {
    const fs::path canonicalTarget = CanonicalParent(target);
    for (const std::string& folder : protectedFolders) {
        if (folder.empty()) {
            continue;
        }
        const fs::path kept = Normalised(ResolvePath(folder));
        std::error_code error;
        const fs::path canonicalKept = fs::weakly_canonical(kept, error);
        if (IsSameOrAbove(target, kept) || IsSameOrAbove(canonicalTarget, kept) ||
            (!error && (IsSameOrAbove(target, canonicalKept) ||
                        IsSameOrAbove(canonicalTarget, canonicalKept)))) {
            return true;
        }
    }
    return false;
}

mode_t NewFileMode(const std::string& targetPath) {
    struct stat info;
    if (stat(targetPath.c_str(), &info) == 0) {
        return info.st_mode & 07777;
    }
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

void SyncFolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::string folder =
        slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

bool g_failArmed = false;
std::size_t g_failAfter = 0;

// The steps of saves taken in this process, the step at which the process
// is killed (0: none) and the listener told of each version about to land.
std::uint64_t g_saveSteps = 0;
std::uint64_t g_killAtStep = 0;
TestHooks::SaveListener g_saveListener;

// The temporary files of the saves under way in this process.
std::mutex g_liveTempsMutex;
std::set<std::string> g_liveTemps;

bool IsLiveTemp(const std::string& path) {
    const std::lock_guard<std::mutex> lock(g_liveTempsMutex);
    return g_liveTemps.count(path) != 0;
}

void SetLiveTemp(const std::string& path, bool live) {
    const std::lock_guard<std::mutex> lock(g_liveTempsMutex);
    if (live) {
        g_liveTemps.insert(path);
    } else {
        g_liveTemps.erase(path);
    }
}

// Counts one step of a save. At the chosen step the process dies at once, as
// in a crash or a power cut: the bytes written so far are handed to the
// system first, so that a killed write leaves a torn temporary file.
void SaveStep(std::FILE* file) {
    if (++g_saveSteps != g_killAtStep) {
        return;
    }
    if (file != nullptr) {
        std::fflush(file);
    }
    raise(SIGKILL);
}

constexpr char kTempSuffix[] = ".XXXXXX";
constexpr std::size_t kTempSuffixLength = sizeof(kTempSuffix) - 1;

// Whether the entry is a temporary file of a save of the file: "." + the
// file's name (case ignored) + "." + the six letters or digits mkstemp puts
// there.
bool IsTempNameOf(const std::string& entry, const std::string& fileName) {
    if (entry.size() != fileName.size() + 1 + kTempSuffixLength || entry[0] != '.' ||
        entry[fileName.size() + 1] != '.' ||
        strncasecmp(entry.c_str() + 1, fileName.c_str(), fileName.size()) != 0) {
        return false;
    }
    return std::all_of(entry.end() - (kTempSuffixLength - 1), entry.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    });
}

// Removes the temporary files that earlier saves of the file left behind
// when they were stopped before their end; those of saves under way in this
// process stay.
void RemoveLeftTemps(const std::string& folder, const std::string& fileName) {
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr) {
        return;
    }
    std::vector<std::string> left;
    while (const dirent* entry = readdir(dir)) {
        if (IsTempNameOf(entry->d_name, fileName)) {
            left.push_back(folder + entry->d_name);
        }
    }
    closedir(dir);
    for (const std::string& path : left) {
        struct stat info;
        if (!IsLiveTemp(path) && lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
            unlink(path.c_str());
        }
    }
}

}  // namespace

bool IsRootedPath(const std::string& path) {
    return HasDrive(path) || (!path.empty() && path[0] == '\\');
}

std::string ToNativePath(const std::string& path) {
    std::string native = HasDrive(path) ? path.substr(2) : path;
    std::replace(native.begin(), native.end(), '\\', '/');
    return native;
}

std::string FromNativePath(const std::string& nativePath) {
    std::string path(nativePath);
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

std::string ResolvePath(const std::string& path) {
    const std::string native = ToNativePath(path);
    if (native.empty() || EntryExists(native)) {
        return native;
    }
    const std::vector<std::string> parts = SplitNative(native);
    std::string resolved = native[0] == '/' ? "/" : "";
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::string exact = JoinNative(resolved, parts[i]);
        if (EntryExists(exact) || parts[i] == "." || parts[i] == "..") {
            resolved = exact;
            continue;
        }
        std::optional<std::string> match = FindNoCase(resolved, parts[i]);
        if (!match) {
            for (; i < parts.size(); ++i) {
                resolved = JoinNative(resolved, parts[i]);
            }
            break;
        }
        resolved = JoinNative(resolved, *match);
    }
    if (native.back() == '/' && (resolved.empty() || resolved.back() != '/')) {
        resolved += '/';
    }
    return resolved;
}

std::FILE* OpenFile(const std::string& path, const char* mode) {
    if (mode == nullptr) {
        return nullptr;
    }
    std::FILE* file = std::fopen(ResolvePath(path).c_str(), ToNativeMode(mode).c_str());
    if (file != nullptr && mode[0] == 'r') {
        // glibc opens a folder for reading; a folder is never a file here.
        struct stat info;
        if (fstat(fileno(file), &info) != 0 || S_ISDIR(info.st_mode)) {
            std::fclose(file);
            errno = EISDIR;
            return nullptr;
        }
    }
    return file;
}

bool PathExists(const std::string& path) {
    const std::string native = ResolvePath(path);
    return !native.empty() && access(native.c_str(), F_OK) == 0;
}

bool FolderExists(const std::string& path) {
    const std::string native = ResolvePath(path);
    struct stat info;
    return !native.empty() && stat(native.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool CreateFolder(const std::string& path) {
    const std::string native = ResolvePath(path);
    return !native.empty() && mkdir(native.c_str(), 0777) == 0;
}

std::vector<FolderEntry> ListFolder(const std::string& folder, const std::string& mask) {
    std::vector<FolderEntry> entries;
    const std::string native = ResolvePath(folder);
    DIR* dir = opendir(native.empty() ? "." : native.c_str());
    if (dir == nullptr) {
        return entries;
    }
    // "*.*" matches every name on Windows, those without a dot included.
    const std::string pattern = mask == "*.*" ? "*" : mask;
    while (const dirent* entry = readdir(dir)) {
        const std::string name(entry->d_name);
        if (name == "." || name == ".." ||
            fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD) != 0) {
            continue;
        }
        const std::string full = JoinNative(native, name);
        struct stat info;
        if (lstat(full.c_str(), &info) != 0) {
            continue;
        }
        if (S_ISDIR(info.st_mode)) {
            entries.push_back({name, true});
        } else if (S_ISREG(info.st_mode) ||
                   (S_ISLNK(info.st_mode) && stat(full.c_str(), &info) == 0 &&
                    S_ISREG(info.st_mode))) {
            entries.push_back({name, false});
        }
    }
    closedir(dir);
    std::sort(entries.begin(), entries.end(), [](const FolderEntry& a, const FolderEntry& b) {
        const std::string la = LowerName(a.name);
        const std::string lb = LowerName(b.name);
        return la != lb ? la < lb : a.name < b.name;
    });
    return entries;
}

bool DeleteTree(const std::string& path, const std::vector<std::string>& protectedFolders) {
    const std::string native = ToNativePath(path);
    if (native.empty() || HasParentComponent(native)) {
        return false;
    }
    const std::string resolved = ResolvePath(path);
    if (!EntryExists(resolved)) {
        return false;
    }
    const fs::path target = Normalised(resolved);
    if (!target.has_relative_path() || IsProtected(target, protectedFolders)) {
        return false;
    }
    std::error_code error;
    fs::remove_all(target, error);
    return !error;
}

bool RenameFile(const std::string& from, const std::string& to) {
    return std::rename(ResolvePath(from).c_str(), ResolvePath(to).c_str()) == 0;
}

MoveResult MoveFileNoReplace(const std::string& from, const std::string& to) {
    const std::string source = ResolvePath(from);
    const std::string target = ResolvePath(to);
    if (renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
        return MoveResult::Moved;
    }
    if (errno == EEXIST) {
        return MoveResult::NameTaken;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return MoveResult::Failed;
    }
    // The file system cannot rename without replacing: a link is never made
    // over an existing name either.
    if (link(source.c_str(), target.c_str()) != 0) {
        return errno == EEXIST ? MoveResult::NameTaken : MoveResult::Failed;
    }
    if (unlink(source.c_str()) != 0) {
        unlink(target.c_str());
        return MoveResult::Failed;
    }
    return MoveResult::Moved;
}

std::string GetApplicationDataPath() {
    std::string base;
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (dataHome != nullptr && dataHome[0] == '/') {
        base = dataHome;
    } else if (home != nullptr && home[0] != '\0') {
        base = JoinNative(home, ".local/share");
    } else {
        return std::string();
    }
    std::error_code error;
    fs::create_directories(base, error);
    if (!fs::is_directory(base, error)) {
        return std::string();
    }
    while (base.size() > 1 && base.back() == '/') {
        base.pop_back();
    }
    return FromNativePath(base);
}

std::unique_ptr<SaveFile> SaveFile::Create(const std::string& path) {
    const std::string target = ResolvePath(path);
    struct stat info;
    if (target.empty() || target.back() == '/' ||
        (stat(target.c_str(), &info) == 0 && S_ISDIR(info.st_mode))) {
        return nullptr;
    }
    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
    const std::string fileName = slash == std::string::npos ? target : target.substr(slash + 1);
    RemoveLeftTemps(folder, fileName);
    std::string temp = folder + "." + fileName + kTempSuffix;
    int fd = mkstemp(temp.data());
    if (fd < 0) {
        return nullptr;
    }
    fchmod(fd, NewFileMode(target));
    std::FILE* file = fdopen(fd, "wb");
    if (file == nullptr) {
        close(fd);
        unlink(temp.c_str());
        return nullptr;
    }
    std::unique_ptr<SaveFile> save(new SaveFile(file, temp, target));
    SaveStep(file);
    return save;
}

SaveFile::SaveFile(std::FILE* file, std::string tempPath, std::string targetPath)
    : file(file), tempPath(std::move(tempPath)), targetPath(std::move(targetPath)) {
    SetLiveTemp(this->tempPath, true);
}

SaveFile::~SaveFile() {
    Discard();
}

std::size_t SaveFile::Write(const void* data, std::size_t count) {
    if (file == nullptr) {
        return 0;
    }
    std::size_t written = 0;
    if (!g_failArmed || count <= g_failAfter) {
        written = std::fwrite(data, 1, count, file);
        if (g_failArmed) {
            g_failAfter -= written;
        }
    } else {
        written = std::fwrite(data, 1, g_failAfter, file);
        g_failArmed = false;
        g_failAfter = 0;
    }
    SaveStep(file);
    return written;
}

bool SaveFile::Seek(long offset, int whence) {
    if (file == nullptr) {
        return false;
    }
    const bool moved = std::fseek(file, offset, whence) == 0;
    SaveStep(file);
    return moved;
}

bool SaveFile::Commit(std::string& error) {
    if (file == nullptr) {
        error = "the file is closed";
        return false;
    }
    // A flush that failed inside an earlier seek or write dropped its bytes
    // and left only the stream's error flag, after which a flush, sync and
    // close all succeed: the flag is read before the file is put in place.
    int failure = 0;
    if (std::fflush(file) != 0 || fsync(fileno(file)) != 0) {
        failure = errno;
    }
    const bool writeFailed = std::ferror(file) != 0;
    if (std::fclose(file) != 0 && failure == 0) {
        failure = errno;
    }
    file = nullptr;
    if (failure == 0 && !writeFailed) {
        SaveStep(nullptr);
        if (g_saveListener) {
            g_saveListener(targetPath, tempPath);
        }
        if (std::rename(tempPath.c_str(), targetPath.c_str()) != 0) {
            failure = errno;
        }
    }
    if (failure == 0 && !writeFailed) {
        SetLiveTemp(tempPath, false);
        tempPath.clear();
        SaveStep(nullptr);
        SyncFolderOf(targetPath);
        SaveStep(nullptr);
        return true;
    }
    error = failure != 0 ? std::strerror(failure) : "a write failed";
    unlink(tempPath.c_str());
    SetLiveTemp(tempPath, false);
    tempPath.clear();
    return false;
}

void SaveFile::Discard() {
    if (file != nullptr) {
        std::fclose(file);
        file = nullptr;
    }
    if (!tempPath.empty()) {
        unlink(tempPath.c_str());
        SetLiveTemp(tempPath, false);
        tempPath.clear();
    }
}

namespace TestHooks {

void FailWritesAfter(std::size_t bytes) {
    g_failArmed = true;
    g_failAfter = bytes;
}

void KillAtSaveStep(std::uint64_t step) {
    g_killAtStep = step;
}

std::uint64_t SaveStepsTaken() {
    return g_saveSteps;
}

void ListenToSaves(SaveListener listener) {
    g_saveListener = std::move(listener);
}

}  // namespace TestHooks

}  // namespace Platform
