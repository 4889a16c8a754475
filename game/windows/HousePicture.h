#pragma once
// One picture of the house: a record of "data\house\house_upgrades.hsu",
// which places a picture of the house texture pack at a point of the house
// under a key that the house background description names. The file is a
// versioned file ("HSUMB", version 100): the record count, then per record
// the key, the picture's name, x and y, and two 32-bit words kept as read.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace Mirabon {

struct HousePicture {
    std::string texture;  // the picture's name in the house texture pack
    float x = 0.0f;       // the window's position in GUI units
    float y = 0.0f;
    std::uint32_t value3 = 0;  // kept with the record, read by nothing
    std::uint32_t value4 = 0;
};

using HousePictures = std::map<std::string, std::unique_ptr<HousePicture>>;

// The path of the house-upgrades file below the game folder.
inline constexpr char kHouseUpgradesPath[] = "data\\house\\house_upgrades.hsu";

// Reads the records of the file at the path; of two records with the same
// key the first is kept. Throws FileError for a missing, damaged or short
// file and for a record count the bytes left cannot hold.
HousePictures ReadHousePictures(const std::string& path);

}  // namespace Mirabon
