#pragma once
// Writes the house-upgrades file: the versioned header ("HSUMB", version 100),
// the record count and one record per picture of the house: its key, the
// texture-pack picture it shows, its place in GUI units and two values no
// reader uses (written as 0). Shared by mkhsu, the data tool and the tests.

#include <cstdint>
#include <string>
#include <vector>

namespace Tools {

struct HouseUpgradeRecord {
    std::string key;
    std::string texture;
    float x = 0.0f;
    float y = 0.0f;
};

// The bytes of the file, its header's length field filled in last. Names
// longer than 254 characters are cut to 254.
std::vector<std::uint8_t> EncodeHouseUpgrades(const std::vector<HouseUpgradeRecord>& records);

// The records of a list: one per line, "KEY TEXTURE X Y" separated by blanks;
// empty lines and lines starting with '#' are skipped. Throws
// std::runtime_error naming the line when one is malformed.
std::vector<HouseUpgradeRecord> ParseHouseUpgradeList(const std::string& text);

}  // namespace Tools
