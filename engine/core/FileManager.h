#pragma once
// The engine's single door to data files: names are resolved against the game
// folder and looked up on disk first, then in the pack files.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/FileTextual.h"
#include "engine/core/GlobalPointerHolder.h"
#include "engine/core/Paths.h"

namespace QuenzaEngine {

class FileBinary;
class PackFile;

class FileManager : public GlobalPointerHolder<FileManager> {
public:
    // Takes the base folder (the program folder when empty) and, with usePacks,
    // opens the pack appended to the program file and the "*.pak" files of the
    // pack folder; packs no larger than packMemoryLimit are held in memory.
    FileManager(const std::string& baseFolder, bool usePacks, const std::string& packFolder,
                std::uint32_t packMemoryLimit);
    // Closes every pack.
    virtual ~FileManager();

    FileManager(const FileManager&) = delete;
    FileManager& operator=(const FileManager&) = delete;

    // Whether the file exists on disk or in a pack.
    bool FileExists(const std::string& name) const;
    // Whether the folder exists on disk or (below the pack folder) in a pack.
    bool FolderExists(const std::string& name) const;
    // Opens the file for writing (creating its folders) or reading (from disk,
    // else from a pack); the caller owns the result. Throws FileError when the
    // file can be neither found nor created.
    FileBinary* OpenFileBinary(const std::string& name, bool write, std::uint32_t inMemoryLimit);
    // Opens the file as text (mode 0 reads, 1 writes) over OpenFileBinary
    // with a 1 MiB in-memory limit; the caller owns the result.
    FileTextual* OpenFileTextual(const std::string& name, int mode, TextEncoding encoding);
    // Lists the files of the folder that match the mask, on disk and in the
    // packs, sorted and without repeats; replaces the contents of out.
    void GetFileList(const std::string& folder, const std::string& mask,
                     std::vector<std::string>& out) const;
    // Finds the name in the first pack that holds it and fills the outputs
    // that are given; false when no pack holds it.
    bool FindInPacks(const std::string& name, std::uint32_t* size = nullptr,
                     std::uint8_t** memory = nullptr, bool* ownsMemory = nullptr,
                     std::FILE** handle = nullptr, std::uint32_t* offset = nullptr) const;

    // The folder names are resolved against.
    const std::string& GetBaseFolder() const { return baseFolder; }

private:
    void OpenAppendedPack(std::uint32_t packMemoryLimit);
    void OpenPackFolder(const std::string& searchFolder, std::uint32_t packMemoryLimit);
    std::string PathOf(const std::string& name) const;

    std::string baseFolder;
    std::string packPrefix;
    std::vector<PackFile*> packs;
};

}  // namespace QuenzaEngine
