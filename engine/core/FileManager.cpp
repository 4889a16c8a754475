/*
 * Resolves data file names against a base folder and serves them from disk first, then from pack
 * files opened at construction: one appended to the program file and each "*.pak" of the pack
 * folder. Pack lookups strip the pack folder prefix, so only names below that folder can come from
 * a pack. Opening returns a FileBinary over either the disk path or the block, shared handle and
 * offset a pack reports. Packs are owned here and deleted on destruction.
 */
#include "engine/core/FileManager.h"

#include <algorithm>

#include "engine/core/Error.h"
#include "engine/core/FileBinary.h"
#include "engine/core/Log.h"
#include "engine/core/MessageManager.h"
#include "engine/core/PackFile.h"
#include "engine/core/PointerVector.h"
#include "engine/core/Strings.h"
#include "platform/FileSystem.h"
#include "platform/ProgramPath.h"

namespace QuenzaEngine {

namespace {

// GetModuleFileNameA truncates a path that does not fit and returns the buffer size, so a length
// below the size means the whole path was read; otherwise the buffer doubles (4096, 8192, ...) and
// the call repeats.
std::string ProgramFile() {
    std::vector<char> buffer(4096);
    for (;;) {
        const DWORD length =
            GetModuleFileNameA(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length < buffer.size()) {
            return std::string(buffer.data(), length);
        }
        buffer.resize(buffer.size() * 2);
    }
}

bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

FileManager::FileManager(const std::string& baseFolder, bool usePacks,
                         const std::string& packFolder, std::uint32_t packMemoryLimit)
    : baseFolder(baseFolder.empty() ? GetProgramFolder() : baseFolder) {
    Log::Message("Initialization of File Manager...");
    // The appended pack is pushed first, so find_if in FindInPacks prefers it over folder packs
    // for a name both hold.
    if (usePacks) {
        OpenAppendedPack(packMemoryLimit);
    }
    packPrefix = ToLower(packFolder);
    // searchFolder is built before the trailing backslash is added, so a pack folder "Data" is
    // searched as base\Data while packPrefix becomes "data\", the form lookups strip.
    const std::string searchFolder = this->baseFolder + "\\" + packPrefix;
    if (!packPrefix.empty() && packPrefix.back() != '\\') {
        packPrefix += '\\';
    }
    if (usePacks) {
        OpenPackFolder(searchFolder, packMemoryLimit);
    }
}

FileManager::~FileManager() {
    DeleteAll(packs);
}

void FileManager::OpenAppendedPack(std::uint32_t packMemoryLimit) {
    const std::string programFile = ProgramFile();
    std::uint32_t startOffset = 0;
    std::uint32_t length = 0;
    if (!FindAppendedPack(programFile, startOffset, length)) {
        return;
    }
    try {
        packs.push_back(new PackFile(programFile, startOffset, length, packMemoryLimit));
    } catch (const Error&) {
        // The pack has logged why it cannot be used.
    }
}

void FileManager::OpenPackFolder(const std::string& searchFolder, std::uint32_t packMemoryLimit) {
    std::vector<std::string> found;
    FindFiles(searchFolder, "*.pak", found);
    for (const std::string& path : found) {
        try {
            packs.push_back(new PackFile(path, 0, 0, packMemoryLimit));
        } catch (const Error&) {
            // The pack has logged why it cannot be used; the others still serve.
        }
    }
}

std::string FileManager::PathOf(const std::string& name) const {
    if (Platform::IsRootedPath(name)) {
        return name;
    }
    return baseFolder + "\\" + name;
}

bool FileManager::FindInPacks(const std::string& name, std::uint32_t* size, std::uint8_t** memory,
                              bool* ownsMemory, std::FILE** handle, std::uint32_t* offset) const {
    std::string key = ToLower(name);
    // Doubled backslashes collapse to one, then the prefix is stripped: with packPrefix "data\", a
    // name "Data\\Maps\a.MAP" becomes key "maps\a.map".
    ReplaceAll(key, "\\\\", "\\");
    if (!StartsWith(key, packPrefix)) {
        return false;
    }
    key.erase(0, packPrefix.size());
    const auto pack = std::find_if(packs.begin(), packs.end(),
                                   [&key](const PackFile* p) { return p->ContainsFile(key); });
    if (pack == packs.end()) {
        return false;
    }
    if (size != nullptr) {
        (*pack)->GetFileSize(key, *size);
    }
    // The location is asked only when memory is requested; otherwise the handle and offset outputs
    // are left untouched.
    if (memory != nullptr) {
        bool owns = false;
        std::FILE* file = nullptr;
        std::uint32_t at = 0;
        (*pack)->GetFileLocation(key, *memory, owns, file, at);
        if (ownsMemory != nullptr) {
            *ownsMemory = owns;
        }
        if (handle != nullptr) {
            *handle = file;
        }
        if (offset != nullptr) {
            *offset = at;
        }
    }
    return true;
}

bool FileManager::FileExists(const std::string& name) const {
    return PathExistsOnDisk(PathOf(name)) || FindInPacks(name);
}

bool FileManager::FolderExists(const std::string& name) const {
    if (PathExistsOnDisk(PathOf(name))) {
        return true;
    }
    // Unlike FindInPacks, the name is compared as given, without lowercasing or collapsing
    // backslashes.
    if (!StartsWith(name, packPrefix)) {
        return false;
    }
    const std::string rest = name.substr(packPrefix.size());
    return std::any_of(packs.begin(), packs.end(),
                       [&rest](const PackFile* p) { return p->ContainsFolder(rest); });
}

FileBinary* FileManager::OpenFileBinary(const std::string& name, bool write,
                                        std::uint32_t inMemoryLimit) {
    const std::string path = PathOf(name);
    std::uint32_t size = 0;
    std::uint8_t* memory = nullptr;
    bool ownsMemory = false;
    std::FILE* handle = nullptr;
    std::uint32_t offset = 0;
    if (write) {
        CreateFolders(path);
    } else if (!PathExistsOnDisk(path)) {
        FindInPacks(name, &size, &memory, &ownsMemory, &handle, &offset);
    }
    return new FileBinary(path, write ? 1 : 0, inMemoryLimit, size, memory, ownsMemory, handle,
                          offset);
}

FileTextual* FileManager::OpenFileTextual(const std::string& name, int mode,
                                          TextEncoding encoding) {
    constexpr std::uint32_t kTextInMemoryLimit = 1048576;
    FileBinary* file = OpenFileBinary(name, mode != 0, kTextInMemoryLimit);
    return new FileTextual(file, mode, encoding);
}

void FileManager::GetFileList(const std::string& folder, const std::string& mask,
                              std::vector<std::string>& out) const {
    // A colon marks a drive-qualified folder, which is searched as given.
    const bool rooted = folder.find(':') != std::string::npos || Platform::IsRootedPath(folder);
    std::vector<std::string> list;
    FindFiles(rooted ? folder : baseFolder + "\\" + folder, mask, list);
    if (StartsWith(folder, packPrefix)) {
        const std::string rest = folder.substr(packPrefix.size());
        for (const PackFile* pack : packs) {
            const std::size_t first = list.size();
            pack->FindFiles(rest, mask, list);
            // Pack listings are relative to the pack folder. The prefix is put back so they match
            // disk names, and duplicates between disk and packs collapse in the sort and unique
            // below.
            for (std::size_t i = first; i < list.size(); ++i) {
                list[i] = packPrefix + list[i];
            }
        }
    }
    std::sort(list.begin(), list.end());
    list.erase(std::unique(list.begin(), list.end()), list.end());
    out = std::move(list);
}

}  // namespace QuenzaEngine
