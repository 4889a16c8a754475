#pragma once
// The café's game-object files as tables a test fills in: one row per
// ingredient, food, distributor, machine, customer kind and upgrade. The
// functions below turn them into the text of the five XML files exactly as
// the game reads them. An optional field left empty leaves its attribute (or
// element) out of the file, so a test can check the game's default.
//
//     CafeTables tables = CafeTables::Small();
//     tables.foods.push_back({"cake_2", "cake", 12, {{"cracker"}, {"jelly", false}}});
//     folder.WriteGameObjects(tables);

#include <optional>
#include <string>
#include <vector>

namespace Mirabon::Testing {

struct IngredientRow {
    std::string name;
    int cost = 1;
};

// One ingredient of a recipe; visible empty leaves "visible" out.
struct RecipeRow {
    std::string name;
    std::optional<bool> visible = std::nullopt;
};

struct FoodRow {
    std::string name;
    std::string group;
    int cost = 10;
    std::vector<RecipeRow> ingredients = {};
    std::optional<bool> canOrder = std::nullopt;
};

// requiredMachines empty leaves the "automatic_machines" element out; an
// empty list writes the element without children.
struct DistributorRow {
    std::string name;
    std::string ingredient;
    std::optional<std::vector<std::string>> requiredMachines = std::nullopt;
};

struct ProductionRow {
    std::string input;
    std::string output;
};

struct AnimationRow {
    std::string group;
    std::string layer = "lower upper";
    unsigned startFrame = 0;
    unsigned endFrame = 1;
    float time = 1.0f;
};

struct MachineRow {
    std::string name;
    std::optional<int> layer = std::nullopt;
    std::optional<bool> hideInput = std::nullopt;
    std::vector<ProductionRow> productions = {};
    std::vector<AnimationRow> animations = {};
};

struct CustomerGroupRow {
    std::string group;
    std::optional<bool> mustOrder = std::nullopt;
};

struct CustomerRow {
    std::string name;
    std::vector<CustomerGroupRow> groups = {};
};

struct MachineUpgradeRow {
    std::string name;
    int qualification = 0;
    int cost = 100;
};

struct CafeClassRow {
    float costMultiplier = 1.0f;
    float dayMultiplier = 1.0f;
};

struct HouseUpgradeRow {
    std::string name;
    int cost = 100;
    std::vector<std::string> parts = {};
};

// Every table of the five files.
struct CafeTables {
    // provisions.xml
    std::vector<IngredientRow> ingredients = {};
    std::vector<FoodRow> foods = {};
    // room.xml
    float dayTime = 60.0f;
    std::vector<DistributorRow> distributors = {};
    std::vector<MachineRow> machines = {};
    // customers.xml
    float minMoodTime = 20.0f;
    float maxMoodTime = 40.0f;
    std::vector<CustomerRow> customers = {};
    // character.xml: "tips" of each qualification level as written (not summed).
    float dayMoodChange = -0.05f;
    float buildMoodChange = 0.25f;
    std::vector<unsigned> qualificationTips = {};
    std::vector<MachineUpgradeRow> machineUpgrades = {};
    std::vector<CafeClassRow> cafeClasses = {};
    // data\house\upgrades.xml
    std::vector<HouseUpgradeRow> houseUpgrades = {};

    // A small complete café: two ingredients, a hand-made cake, a coffee cup
    // and the coffee the machine makes from it, the dustbin, two customer
    // kinds, two café classes and one house upgrade.
    static CafeTables Small();
};

// The text of "data\game_objects\provisions.xml".
std::string ProvisionsXml(const CafeTables& tables);
// The text of "data\game_objects\room.xml".
std::string RoomXml(const CafeTables& tables);
// The text of "data\game_objects\customers.xml".
std::string CustomersXml(const CafeTables& tables);
// The text of "data\game_objects\character.xml".
std::string CharacterXml(const CafeTables& tables);
// The text of "data\house\upgrades.xml".
std::string HouseUpgradesXml(const CafeTables& tables);

}  // namespace Mirabon::Testing
