#pragma once
// The café's records as read from the game-object files: ingredients, foods,
// customer kinds, automatic machines and their animations, distributors, the
// character's progression (machine upgrades, café classes) and the house
// upgrades. They are plain records; GameData creates them when it loads and
// deletes them when it goes, and everyone else holds plain pointers.

#include <cstdint>
#include <string>
#include <vector>

namespace Mirabon {

struct IngredientInfo {
    std::string name;
    std::int32_t cost = 0;
};

struct FoodInfo {
    std::string name;
    std::string group;
    // False when an automatic machine lists the food among its outputs.
    bool madeByHand = true;
    bool canOrder = true;
    std::int32_t cost = 0;
    // The ingredients' names in order, and whether each shows on the food.
    std::vector<std::string> ingredients;
    std::vector<bool> ingredientVisible;
};

// One kind of customer and the food groups it orders from.
struct CustomerInfo {
    std::string name;
    std::vector<std::string> groups;
    // Per group: the kind comes only on a day when that group can be ordered.
    std::vector<bool> mustOrder;
};

struct MachineAnimationInfo {
    std::string group;
    // Contains "lower" and/or "upper": the picture layers it animates.
    std::string layer;
    std::uint32_t startFrame = 0;
    std::uint32_t endFrame = 0;
    float framesPerSecond = 0.0f;
    float time = 0.0f;
};

// One kind of automatic machine; it owns its animation records.
struct MachineInfo {
    std::string name;
    std::int32_t layer = 0;
    bool hideInput = false;
    // Per production: the food it takes and the food it makes.
    std::vector<std::string> inputs;
    std::vector<std::string> outputs;
    std::vector<MachineAnimationInfo*> animations;
};

struct DistributorInfo {
    std::string name;
    std::string ingredient;
    // The distributor stands in the room only when all of these machines do.
    std::vector<std::string> requiredMachines;
};

// A machine on sale in the upgrade shop.
struct MachineUpgradeInfo {
    std::string name;
    std::int32_t qualification = 0;
    std::int32_t cost = 0;
};

struct CafeClassInfo {
    float costMultiplier = 1.0f;
    float dayMultiplier = 1.0f;
};

struct HouseUpgradeInfo {
    std::string name;
    std::int32_t cost = 0;
    std::vector<std::string> parts;
};

// The owner's progression. The records in its lists belong to GameData.
struct CharacterInfo {
    float dayMoodChange = 0.0f;
    float buildMoodChange = 0.0f;
    // Cumulative tip thresholds of the qualification levels.
    std::vector<std::uint32_t> qualificationTips;
    std::vector<MachineUpgradeInfo*> machineUpgrades;
    // Indexed by the number of machines the player has bought.
    std::vector<CafeClassInfo*> cafeClasses;
};

}  // namespace Mirabon
