#pragma once
// The data of the house, the final credits, the day results and the upgrade
// shop in a café folder, written over the story data: five house upgrades
// and five machine upgrades in the game objects, the house texture pack and
// house-upgrades file, the house and final background descriptions, the
// window descriptions "window_day_complete" and "window_upgrade", the
// texts, the fonts (with "tip") and the resource list of their pictures.
//
//     bench.moreData = [](const CafeFolder& folder) { WriteHouseFolder(folder); };
//     bench.moreResources = {kHouseResources};

#include <string>
#include <vector>

#include "tests/game/support/CafeFolder.h"
#include "tools/common/HouseUpgradesWriter.h"

namespace Mirabon::Testing {

// The resource list of the house data, as the keeper loads it.
inline constexpr char kHouseResources[] = "data\\house\\resources.xml";

// Options of the house data.
struct HouseOptions {
    // Leave these controls out of the two window descriptions (full names).
    std::vector<std::string> missingControls = {};
    // The shop's level text (one style run) and cost text (two).
    std::string levelText = "'Level {rule color(1 1 1 1)}{%PROFESSIONALISM%} yours %LEVEL%'";
    std::string costText = "'Cost {rule color(1 1 1 1)}{%COST%} of {rule color(1 1 1 1)}{%MONEY%}'";
    // The machine upgrades of the shop (name, qualification, cost).
    std::vector<MachineUpgradeRow> machineUpgrades = {{"mixer", 1, 150},
                                                      {"coffee_black", 0, 200},
                                                      {"gift", 0, 0},
                                                      {"fridge", 1, 300},
                                                      {"oven", 2, 500}};
    // The house upgrades: porch, roof and pool stand alone, the garden needs
    // the porch and the tower the roof.
    std::vector<HouseUpgradeRow> houseUpgrades = {{"porch", 100, {}},
                                                  {"roof", 200, {}},
                                                  {"garden", 300, {"porch"}},
                                                  {"pool", 400, {}},
                                                  {"tower", 500, {"roof"}}};
};

// The records of the fixture's house-upgrades file: the porch, its lamp, the
// roof (twice: the second record is a stranger's), the garden, a sign and a
// picture whose key is written in other letter case.
std::vector<Tools::HouseUpgradeRecord> HouseRecords();

// Writes everything above.
void WriteHouseFolder(const CafeFolder& folder, const HouseOptions& options = {});

}  // namespace Mirabon::Testing
