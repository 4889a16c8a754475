#include "tools/mkdata/Output.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "engine/core/FileBinary.h"
#include "engine/core/VersionedHeader.h"
#include "platform/FileSystem.h"
#include "tools/common/PackWriter.h"
#include "tools/mkdata/DataSet.h"
#include "tools/mkdata/Manifest.h"

namespace Tools {

namespace {

namespace fs = std::filesystem;

constexpr const char* kPackNames[] = {"pack0.pak", "pack1.pak", "pack2.pak"};

void WriteBytes(const fs::path& path, const std::uint8_t* data, std::size_t size) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    // The stream is checked once after the write, so a failed open and a failed write both end in
    // this throw.
    if (!out) {
        throw std::runtime_error("cannot write \"" + path.string() + "\"");
    }
}

fs::path NativeOf(const fs::path& folder, const std::string& path) {
    std::string native = path;
    // Turning backslashes into slashes lets std::filesystem split the path into folders, so
    // "ui\kit\cup.png" becomes folder/ui/kit/cup.png.
    std::replace(native.begin(), native.end(), '\\', '/');
    return folder / native;
}

// A fresh data folder: only what this run writes is left in it.
fs::path FreshDataFolder(const std::string& gameFolder) {
    const fs::path data = fs::path(gameFolder) / "data";
    fs::remove_all(data);
    fs::create_directories(data);
    return data;
}

// The pack's sources, in the order of their names; throws when the pack would
// not fit in the memory the game holds a pack in.
std::vector<PackSource> PackSources(std::vector<const DataFile*> files) {
    // Sorting by raw path fixes the order of entries in the pack, whatever order the files were
    // added in.
    std::sort(files.begin(), files.end(),
              [](const DataFile* a, const DataFile* b) { return a->path < b->path; });
    std::vector<PackSource> sources;
    // The estimate counts the versioned header plus four bytes. Each file then adds its path
    // length capped at 254, ten more bytes and its contents; a 100-byte "a.png" adds 5 + 2 + 8 +
    // 100 = 115.
    std::uint64_t size = QuenzaEngine::kVersionedHeaderSize + 4;
    for (const DataFile* file : files) {
        sources.push_back(PackSource{file->path, file->bytes});
        size += std::min<std::size_t>(file->path.size(), 254) + 2 + 8 + file->bytes.size();
    }
    if (size > kMaxPackSize) {
        throw std::runtime_error("a pack would hold " + std::to_string(size) +
                                 " bytes, more than 16 MiB");
    }
    return sources;
}

void WritePackFile(const fs::path& path, const std::vector<PackSource>& sources) {
    QuenzaEngine::FileBinary file(Platform::FromNativePath(fs::absolute(path).string()), 1);
    WritePack(file, sources);
}

void WriteOwnFiles(const DataSet& dataSet, const fs::path& folder) {
    for (const DataFile& file : dataSet.GetFiles()) {
        // Pack and disk files are written by the callers; this loop takes only game-place files.
        if (file.place == DataPlace::Game) {
            WriteBytes(NativeOf(folder, file.path), file.bytes.data(), file.bytes.size());
        }
    }
    const std::string manifest = MakeManifest(dataSet);
    WriteBytes(folder / kManifestName, reinterpret_cast<const std::uint8_t*>(manifest.data()),
               manifest.size());
}

}  // namespace

void WriteGameFolder(const DataSet& dataSet, const std::string& gameFolder) {
    std::vector<const DataFile*> packs[3];
    for (const DataFile& file : dataSet.GetFiles()) {
        if (file.place == DataPlace::Pack0 || file.place == DataPlace::Pack1 ||
            file.place == DataPlace::Pack2) {
            // Indexing by the enum's value relies on Pack0, Pack1 and Pack2 converting to 0, 1 and
            // 2.
            packs[static_cast<int>(file.place)].push_back(&file);
        }
    }
    std::vector<PackSource> sources[3];
    for (int i = 0; i < 3; ++i) {
        sources[i] = PackSources(packs[i]);
    }
    const fs::path data = FreshDataFolder(gameFolder);
    for (int i = 0; i < 3; ++i) {
        WritePackFile(data / kPackNames[i], sources[i]);
    }
    for (const DataFile& file : dataSet.GetFiles()) {
        if (file.place == DataPlace::Disk) {
            WriteBytes(NativeOf(data, file.path), file.bytes.data(), file.bytes.size());
        }
    }
    // Game-place files and the manifest go into the game folder itself, beside data\.
    WriteOwnFiles(dataSet, gameFolder);
}

void WriteLooseFolder(const DataSet& dataSet, const std::string& folder) {
    const fs::path data = FreshDataFolder(folder);
    for (const DataFile& file : dataSet.GetFiles()) {
        if (file.place != DataPlace::Game) {
            WriteBytes(NativeOf(data, file.path), file.bytes.data(), file.bytes.size());
        }
    }
    WriteOwnFiles(dataSet, folder);
}

}  // namespace Tools
