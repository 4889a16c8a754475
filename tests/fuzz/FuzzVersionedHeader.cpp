// Damaged versioned headers: read from a file held in memory, and checked by
// the game's versioned files when they open one (of the right kind and
// version, and of any version).

#include <cstring>

#include "FuzzSupport.h"
#include "engine/core/Error.h"
#include "engine/core/FileBinary.h"
#include "engine/core/VersionedHeader.h"
#include "gametools/VersionedFile.h"

using namespace QuenzaEngine;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzSupport::Start();
    auto* block = new std::uint8_t[size == 0 ? 1 : size];
    if (size > 0) {
        std::memcpy(block, data, size);
    }
    try {
        FileBinary file("header.bin", 0, 0, static_cast<std::uint32_t>(size), block, true);
        const VersionedHeader header = ReadVersionedHeader(file);
        header.HasMagic("QEPSF");
    } catch (const Error&) {
    }
    FuzzSupport::FromDiskAndPack("profile.dat", data, size, [] {
        for (bool anyVersion : {false, true}) {
            try {
                GameTools::VersionedFile file("QPROF", 3);
                int version = 0;
                file.Open("data\\profile.dat", false, anyVersion, &version);
                std::uint32_t word = 0;
                file.GetFile()->Read(&word, sizeof word, nullptr);
            } catch (const FileError&) {
            }
        }
    });
    return 0;
}
