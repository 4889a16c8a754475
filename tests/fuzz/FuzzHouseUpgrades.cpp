// Damaged house-upgrades files: the bytes as "data\house\house_upgrades.hsu",
// read by the house's reader; a file that reads is written again from its
// records and must read back to the same keys, pictures and places, or the
// reader took something the file does not say.

#include <bit>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/core/MessageManager.h"
#include "game/windows/HousePicture.h"
#include "tools/common/HouseUpgradesWriter.h"

namespace {

bool SamePlaces(const Mirabon::HousePictures& a, const Mirabon::HousePictures& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (auto left = a.begin(), right = b.begin(); left != a.end(); ++left, ++right) {
        const Mirabon::HousePicture& x = *left->second;
        const Mirabon::HousePicture& y = *right->second;
        if (left->first != right->first || x.texture != y.texture ||
            std::bit_cast<std::uint32_t>(x.x) != std::bit_cast<std::uint32_t>(y.x) ||
            std::bit_cast<std::uint32_t>(x.y) != std::bit_cast<std::uint32_t>(y.y)) {
            return false;
        }
    }
    return true;
}

// A name read without its terminator may hold 255 characters; the writer
// keeps 254, so the comparison is made on what the writer keeps.
std::string Kept(const std::string& name) {
    return name.substr(0, 254);
}

Mirabon::HousePictures KeptNames(const Mirabon::HousePictures& pictures) {
    Mirabon::HousePictures kept;
    for (const auto& [key, picture] : pictures) {
        auto copy = std::make_unique<Mirabon::HousePicture>(*picture);
        copy->texture = Kept(copy->texture);
        kept.emplace(Kept(key), std::move(copy));
    }
    return kept;
}

std::vector<Tools::HouseUpgradeRecord> Records(const Mirabon::HousePictures& pictures) {
    std::vector<Tools::HouseUpgradeRecord> records;
    for (const auto& [key, picture] : pictures) {
        records.push_back({key, picture->texture, picture->x, picture->y});
    }
    return records;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzSupport::Start();
    FuzzSupport::FromDiskAndPack("house\\house_upgrades.hsu", data, size, [] {
        const Mirabon::HousePictures pictures =
            KeptNames(Mirabon::ReadHousePictures(Mirabon::kHouseUpgradesPath));
        const FuzzSupport::Bytes again = Tools::EncodeHouseUpgrades(Records(pictures));
        FuzzSupport::WriteGameFile("data/house/again.hsu", again.data(), again.size());
        if (!SamePlaces(pictures, Mirabon::ReadHousePictures("data\\house\\again.hsu"))) {
            std::abort();
        }
    });
    QuenzaEngine::MessageManager::GetInstance()->ClearLogRecords();
    return 0;
}
