#include "game/windows/HousePicture.h"

#include "engine/core/Error.h"
#include "engine/core/FileBinary.h"
#include "engine/core/Paths.h"
#include "gametools/VersionedFile.h"

namespace Mirabon {

namespace {

constexpr char kMagic[] = "HSUMB";
constexpr int kVersion = 100;
// The fewest bytes a record takes: two count bytes, two floats and two words.
constexpr std::uint64_t kSmallestRecord = 1 + 1 + 4 * 4;

void ReadRecord(QuenzaEngine::FileBinary& file, HousePicture& picture) {
    file.ReadString(picture.texture);
    picture.x = file.ReadFloat();
    picture.y = file.ReadFloat();
    picture.value3 = file.ReadUInt32();
    picture.value4 = file.ReadUInt32();
}

}  // namespace

HousePictures ReadHousePictures(const std::string& path) {
    GameTools::VersionedFile versioned(kMagic, kVersion);
    versioned.Open(path, false);
    QuenzaEngine::FileBinary& file = *versioned.GetFile();
    const std::uint32_t count = file.ReadUInt32();
    const std::uint64_t left = file.GetSize() - file.GetPosition();
    if (static_cast<std::uint64_t>(count) * kSmallestRecord > left) {
        throw QuenzaEngine::FileError("Incorrect " + QuenzaEngine::QuotePath(path) +
                                      " file format");
    }
    HousePictures pictures;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::string key;
        file.ReadString(key);
        auto picture = std::make_unique<HousePicture>();
        ReadRecord(file, *picture);
        // A later record of a key already read is read in full and dropped.
        pictures.emplace(key, std::move(picture));
    }
    versioned.Close();
    return pictures;
}

}  // namespace Mirabon
