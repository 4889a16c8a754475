#pragma once
// The café's records as the sample data has them: ingredients with their
// look, foods with their recipes, the machines with their productions, shop
// order and slot on the back counter, the customer kinds, the qualification
// levels, the café classes and the house upgrades. The game-object files and
// the café's pictures are both made from these tables.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Tools {

// The silhouette an ingredient is drawn with.
enum class Silhouette {
    Waffle,
    Jelly,
    Slab,
    Flower,
    Heart,
    Cup,
    Glass,
    Cone,
    Stick,
    Bowl,
    FilledCup,
    FilledGlass,
    Scoop,
    Floss,
    Popcorn
};

struct IngredientEntry {
    std::string name;
    int cost = 1;
    Silhouette silhouette = Silhouette::Slab;
    std::uint32_t colour = 0;
    // A second colour (the topping, the drink), where the silhouette has one.
    std::uint32_t accent = 0;
    // Handed out by a distributor of the same name.
    bool distributed = false;
};

struct FoodEntry {
    std::string name;
    std::string group;
    int cost = 0;
    std::vector<std::string> ingredients;
    bool canOrder = true;
};

struct MachineEntry {
    std::string name;
    // Shop order: qualification level, then cost.
    int qualification = 0;
    int cost = 0;
    // Input food to output food; none for a machine that hands back what it gets.
    std::vector<std::pair<std::string, std::string>> productions;
    std::uint32_t colour = 0;
    // Slot on the back counter: 0-7 on the lower row, 8-15 on the shelf above.
    int slot = 0;
};

struct CustomerGroup {
    std::string group;
    bool mustOrder = false;
};

struct CustomerEntry {
    std::string name;
    std::vector<CustomerGroup> groups;
};

struct HouseUpgradeEntry {
    std::string name;
    int cost = 0;
    // Upgrades that must be bought first.
    std::vector<std::string> prerequisites;
};

struct CafeClassEntry {
    float costMultiplier = 1.0f;
    float dayMultiplier = 1.0f;
};

const std::vector<IngredientEntry>& Ingredients();
const std::vector<FoodEntry>& Foods();
// The dustbin's slot.
inline constexpr int kDustbinSlot = 0;
// The 15 machine upgrades in shop order.
const std::vector<MachineEntry>& Machines();
const std::vector<CustomerEntry>& CustomerKinds();
// Tips to reach each qualification level after the one before (the first 0).
const std::vector<unsigned>& QualificationSteps();
const std::vector<CafeClassEntry>& CafeClasses();
const std::vector<HouseUpgradeEntry>& HouseUpgrades();

// The food groups, in first-use order.
std::vector<std::string> FoodGroups();
// The longest recipe of a group.
std::size_t LongestRecipe(const std::string& group);
const IngredientEntry& FindIngredient(const std::string& name);

// Frames of a machine's working animation (its picture's frames), and its
// length in seconds.
inline constexpr unsigned kMachineFrames = 8;
inline constexpr float kMachineTime = 1.6f;

// Seconds of a working day at café class 0.
inline constexpr float kDayTime = 150.0f;
// A customer's patience: the minimum with the girl's mood at 0, the maximum
// at 1; the minimum still gives a newcomer some 25 s before the face turns red.
inline constexpr float kMinMoodTime = 40.0f;
inline constexpr float kMaxMoodTime = 70.0f;
inline constexpr float kDayMoodChange = -0.05f;
inline constexpr float kBuildMoodChange = 0.25f;
// Customer places along the service counter, balloon places in a balloon:
// five places leave room for five balloons of three orders side by side.
inline constexpr int kCustomerPlaces = 5;
inline constexpr int kBalloonPlaces = 3;

}  // namespace Tools
