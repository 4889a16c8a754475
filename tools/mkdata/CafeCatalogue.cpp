#include "tools/mkdata/CafeCatalogue.h"

#include <algorithm>
#include <stdexcept>

namespace Tools {

const std::vector<IngredientEntry>& Ingredients() {
    using S = Silhouette;
    static const std::vector<IngredientEntry> ingredients = {
        // Handed out by the distributors along the front counter.
        {"cracker_waffle", 3, S::Waffle, 0xE8B04A, 0xB8721F, true},
        {"jelly_green", 2, S::Jelly, 0x5CC25A, 0x2F8A3A, true},
        {"cracker_chocolate", 3, S::Slab, 0x7A4A2E, 0x4A2A18, true},
        {"cracker_fancy", 4, S::Flower, 0xF59AC0, 0xC8435A, true},
        {"jelly_red", 2, S::Heart, 0xE0413F, 0xA02428, true},
        {"coffee_cup", 2, S::Cup, 0xFFFFFF, 0xD9CFC4, true},
        {"soda_glass", 2, S::Glass, 0xDFF3FB, 0x8CC8EC, true},
        {"cone", 2, S::Cone, 0xE8B86A, 0xB8721F, true},
        {"stick", 1, S::Stick, 0xF2E2C4, 0xB8721F, true},
        {"popcorn_bowl", 2, S::Bowl, 0xE8473F, 0xFFFFFF, true},
        // What the machines make.
        {"coffee_black", 1, S::FilledCup, 0xFFFFFF, 0x4A2A18},
        {"coffee_latte", 1, S::FilledCup, 0xFFFFFF, 0xC99A6B},
        {"coffee_mocha", 1, S::FilledCup, 0xFFFFFF, 0x6B3A2A},
        {"coffee_with_cream_black", 1, S::FilledCup, 0xFFFFFF, 0xFFF8EC},
        {"coffee_with_cream_latte", 1, S::FilledCup, 0xF4E6D0, 0xFFF8EC},
        {"coffee_with_cream_mocha", 1, S::FilledCup, 0xD9C2A8, 0xFFF8EC},
        {"soda_orange", 1, S::FilledGlass, 0xDFF3FB, 0xFF9A2E},
        {"soda_berry", 1, S::FilledGlass, 0xDFF3FB, 0xB8337A},
        {"soda_mint", 1, S::FilledGlass, 0xDFF3FB, 0x5FD6A8},
        {"ice_cream_vanilla", 1, S::Scoop, 0xFFF1C9, 0xE8B86A},
        {"ice_cream_chocolate", 1, S::Scoop, 0x8A5030, 0xE8B86A},
        {"ice_cream_strawberry", 1, S::Scoop, 0xFF9DB5, 0xE8B86A},
        {"candyfloss_pink", 1, S::Floss, 0xFFA8D2, 0xF2E2C4},
        {"candyfloss_blue", 1, S::Floss, 0x8FD0FF, 0xF2E2C4},
        {"popcorn_salt", 1, S::Popcorn, 0xFFF6D8, 0xE8473F},
        {"popcorn_caramel", 1, S::Popcorn, 0xE0A040, 0xE8473F},
    };
    return ingredients;
}

const std::vector<FoodEntry>& Foods() {
    static const std::vector<FoodEntry> foods = {
        // Cakes, stacked by hand from the bottom up.
        {"cake_13", "cake", 20, {"cracker_waffle", "jelly_green", "cracker_chocolate"}},
        {"cake_07", "cake", 22, {"cracker_fancy", "jelly_red", "cracker_fancy"}},
        {"cake_02", "cake", 14, {"cracker_waffle", "jelly_red"}},
        {"cake_05", "cake", 14, {"cracker_chocolate", "jelly_green"}},
        {"cake_11", "cake", 21, {"cracker_chocolate", "jelly_red", "cracker_waffle"}},
        // What a machine takes: handed out, never ordered.
        {"coffee_cup", "coffee", 2, {"coffee_cup"}, false},
        {"soda_glass", "soda", 2, {"soda_glass"}, false},
        {"cone", "ice_cream", 2, {"cone"}, false},
        {"stick", "candyfloss", 1, {"stick"}, false},
        {"popcorn_bowl", "popcorn", 2, {"popcorn_bowl"}, false},
        // What the machines make.
        {"coffee_black", "coffee", 12, {"coffee_black"}},
        {"coffee_latte", "coffee", 15, {"coffee_latte"}},
        {"coffee_mocha", "coffee", 18, {"coffee_mocha"}},
        {"coffee_with_cream_black", "coffee", 16, {"coffee_with_cream_black"}},
        {"coffee_with_cream_latte", "coffee", 19, {"coffee_with_cream_latte"}},
        {"coffee_with_cream_mocha", "coffee", 22, {"coffee_with_cream_mocha"}},
        {"soda_orange", "soda", 10, {"soda_orange"}},
        {"soda_berry", "soda", 13, {"soda_berry"}},
        {"soda_mint", "soda", 15, {"soda_mint"}},
        {"ice_cream_vanilla", "ice_cream", 14, {"ice_cream_vanilla"}},
        {"ice_cream_chocolate", "ice_cream", 17, {"ice_cream_chocolate"}},
        {"ice_cream_strawberry", "ice_cream", 20, {"ice_cream_strawberry"}},
        {"candyfloss_pink", "candyfloss", 15, {"candyfloss_pink"}},
        {"candyfloss_blue", "candyfloss", 18, {"candyfloss_blue"}},
        {"popcorn_salt", "popcorn", 12, {"popcorn_salt"}},
        {"popcorn_caramel", "popcorn", 17, {"popcorn_caramel"}},
    };
    return foods;
}

const std::vector<MachineEntry>& Machines() {
    static const std::vector<MachineEntry> machines = {
        {"coffee_black", 0, 150, {{"coffee_cup", "coffee_black"}}, 0xC8435A, 1},
        {"soda_orange", 0, 300, {{"soda_glass", "soda_orange"}}, 0xFF9A2E, 5},
        {"cream_whipper",
         1,
         350,
         {{"coffee_black", "coffee_with_cream_black"},
          {"coffee_latte", "coffee_with_cream_latte"},
          {"coffee_mocha", "coffee_with_cream_mocha"}},
         0x8CC8EC,
         4},
        {"popcorn_salt", 1, 450, {{"popcorn_bowl", "popcorn_salt"}}, 0xE8473F, 8},
        {"ice_cream_vanilla", 2, 500, {{"cone", "ice_cream_vanilla"}}, 0xF4D27A, 10},
        {"coffee_latte", 2, 600, {{"coffee_cup", "coffee_latte"}}, 0xC99A6B, 2},
        {"candyfloss_pink", 3, 650, {{"stick", "candyfloss_pink"}}, 0xFFA8D2, 13},
        {"soda_berry", 3, 700, {{"soda_glass", "soda_berry"}}, 0xB8337A, 6},
        {"ice_cream_chocolate", 4, 800, {{"cone", "ice_cream_chocolate"}}, 0x8A5030, 11},
        {"popcorn_caramel", 4, 900, {{"popcorn_salt", "popcorn_caramel"}}, 0xE0A040, 9},
        {"coffee_mocha", 5, 950, {{"coffee_cup", "coffee_mocha"}}, 0x6B3A2A, 3},
        {"candyfloss_blue", 5, 1000, {{"stick", "candyfloss_blue"}}, 0x8FD0FF, 14},
        {"soda_mint", 6, 1100, {{"soda_glass", "soda_mint"}}, 0x5FD6A8, 7},
        // Keeps what it is given cool and hands it back unchanged.
        {"cream_cooler", 6, 1200, {}, 0xBFE3F5, 15},
        {"ice_cream_strawberry", 7, 1400, {{"cone", "ice_cream_strawberry"}}, 0xFF9DB5, 12},
    };
    return machines;
}

const std::vector<CustomerEntry>& CustomerKinds() {
    static const std::vector<CustomerEntry> kinds = {
        {"student", {{"cake"}, {"coffee"}, {"soda"}}},
        {"granny", {{"cake"}, {"coffee"}, {"ice_cream"}}},
        {"artist", {{"cake"}, {"candyfloss"}, {"ice_cream"}, {"soda"}}},
        {"builder", {{"coffee", true}, {"cake"}, {"popcorn"}}},
        {"kid", {{"candyfloss", true}, {"ice_cream"}, {"popcorn"}, {"soda"}}},
    };
    return kinds;
}

const std::vector<unsigned>& QualificationSteps() {
    static const std::vector<unsigned> steps = {0, 40, 70, 100, 130, 160, 190, 220};
    return steps;
}

const std::vector<CafeClassEntry>& CafeClasses() {
    static const std::vector<CafeClassEntry> classes = [] {
        std::vector<CafeClassEntry> list;
        for (int i = 0; i < 16; ++i) {
            list.push_back(
                {1.0f + 0.05f * static_cast<float>(i), 1.0f + 0.02f * static_cast<float>(i)});
        }
        return list;
    }();
    return classes;
}

const std::vector<HouseUpgradeEntry>& HouseUpgrades() {
    static const std::vector<HouseUpgradeEntry> upgrades = {
        {"porch", 600, {}},
        {"garden", 900, {}},
        {"chimney", 1100, {"porch"}},
        {"balcony", 1400, {"porch", "garden"}},
    };
    return upgrades;
}

std::vector<std::string> FoodGroups() {
    std::vector<std::string> groups;
    for (const FoodEntry& food : Foods()) {
        if (std::find(groups.begin(), groups.end(), food.group) == groups.end()) {
            groups.push_back(food.group);
        }
    }
    return groups;
}

std::size_t LongestRecipe(const std::string& group) {
    std::size_t longest = 0;
    for (const FoodEntry& food : Foods()) {
        if (food.group == group) {
            longest = std::max(longest, food.ingredients.size());
        }
    }
    return longest;
}

const IngredientEntry& FindIngredient(const std::string& name) {
    for (const IngredientEntry& ingredient : Ingredients()) {
        if (ingredient.name == name) {
            return ingredient;
        }
    }
    throw std::runtime_error("no ingredient \"" + name + "\"");
}

}  // namespace Tools
