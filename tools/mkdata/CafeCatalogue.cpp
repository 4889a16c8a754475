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

// The prices set the café's pace with the machine and house costs below: a
// first day with its lessons earns about 350 (the coffee machine and the
// shop's introduction need 300), a full café about 2,000 a day, and the
// story, with the trip's savings at its end, takes about 30 days.
const std::vector<FoodEntry>& Foods() {
    static const std::vector<FoodEntry> foods = {
        // Cakes, stacked by hand from the bottom up.
        {"cake_13", "cake", 10, {"cracker_waffle", "jelly_green", "cracker_chocolate"}},
        {"cake_07", "cake", 11, {"cracker_fancy", "jelly_red", "cracker_fancy"}},
        {"cake_02", "cake", 7, {"cracker_waffle", "jelly_red"}},
        {"cake_05", "cake", 7, {"cracker_chocolate", "jelly_green"}},
        {"cake_11", "cake", 10, {"cracker_chocolate", "jelly_red", "cracker_waffle"}},
        // What a machine takes: handed out, never ordered.
        {"coffee_cup", "coffee", 2, {"coffee_cup"}, false},
        {"soda_glass", "soda", 2, {"soda_glass"}, false},
        {"cone", "ice_cream", 2, {"cone"}, false},
        {"stick", "candyfloss", 1, {"stick"}, false},
        {"popcorn_bowl", "popcorn", 2, {"popcorn_bowl"}, false},
        // What the machines make.
        {"coffee_black", "coffee", 6, {"coffee_black"}},
        {"coffee_latte", "coffee", 8, {"coffee_latte"}},
        {"coffee_mocha", "coffee", 9, {"coffee_mocha"}},
        {"coffee_with_cream_black", "coffee", 8, {"coffee_with_cream_black"}},
        {"coffee_with_cream_latte", "coffee", 10, {"coffee_with_cream_latte"}},
        {"coffee_with_cream_mocha", "coffee", 11, {"coffee_with_cream_mocha"}},
        {"soda_orange", "soda", 5, {"soda_orange"}},
        {"soda_berry", "soda", 7, {"soda_berry"}},
        {"soda_mint", "soda", 8, {"soda_mint"}},
        {"ice_cream_vanilla", "ice_cream", 7, {"ice_cream_vanilla"}},
        {"ice_cream_chocolate", "ice_cream", 9, {"ice_cream_chocolate"}},
        {"ice_cream_strawberry", "ice_cream", 10, {"ice_cream_strawberry"}},
        {"candyfloss_pink", "candyfloss", 8, {"candyfloss_pink"}},
        {"candyfloss_blue", "candyfloss", 9, {"candyfloss_blue"}},
        {"popcorn_salt", "popcorn", 6, {"popcorn_salt"}},
        {"popcorn_caramel", "popcorn", 9, {"popcorn_caramel"}},
    };
    return foods;
}

// The first two within the first day's takings; after them a machine every
// day or two, each dearer than the last.
const std::vector<MachineEntry>& Machines() {
    static const std::vector<MachineEntry> machines = {
        {"coffee_black", 0, 150, {{"coffee_cup", "coffee_black"}}, 0xC8435A, 1},
        {"soda_orange", 0, 300, {{"soda_glass", "soda_orange"}}, 0xFF9A2E, 5},
        {"cream_whipper",
         1,
         800,
         {{"coffee_black", "coffee_with_cream_black"},
          {"coffee_latte", "coffee_with_cream_latte"},
          {"coffee_mocha", "coffee_with_cream_mocha"}},
         0x8CC8EC,
         4},
        {"popcorn_salt", 1, 1000, {{"popcorn_bowl", "popcorn_salt"}}, 0xE8473F, 8},
        {"ice_cream_vanilla", 2, 1100, {{"cone", "ice_cream_vanilla"}}, 0xF4D27A, 10},
        {"coffee_latte", 2, 1300, {{"coffee_cup", "coffee_latte"}}, 0xC99A6B, 2},
        {"soda_berry", 3, 1400, {{"soda_glass", "soda_berry"}}, 0xB8337A, 6},
        {"ice_cream_chocolate", 3, 1550, {{"cone", "ice_cream_chocolate"}}, 0x8A5030, 11},
        {"popcorn_caramel", 4, 1750, {{"popcorn_salt", "popcorn_caramel"}}, 0xE0A040, 9},
        {"coffee_mocha", 4, 2000, {{"coffee_cup", "coffee_mocha"}}, 0x6B3A2A, 3},
        // The candyfloss brings the last kind of customer, and with five
        // kinds every place of the counter may wait at once: late in the story.
        {"candyfloss_pink", 5, 2100, {{"stick", "candyfloss_pink"}}, 0xFFA8D2, 13},
        {"candyfloss_blue", 5, 2200, {{"stick", "candyfloss_blue"}}, 0x8FD0FF, 14},
        {"soda_mint", 6, 2400, {{"soda_glass", "soda_mint"}}, 0x5FD6A8, 7},
        // Keeps what it is given cool and hands it back unchanged.
        {"cream_cooler", 6, 2650, {}, 0xBFE3F5, 15},
        {"ice_cream_strawberry", 7, 3100, {{"cone", "ice_cream_strawberry"}}, 0xFF9DB5, 12},
    };
    return machines;
}

// Each kind after the first comes once the café makes what it must order:
// the kinds of a day set how many customers may wait at once (one kind one,
// two or three kinds two, four kinds three, five kinds every place), so the
// counter fills step by step with the machines bought.
const std::vector<CustomerEntry>& CustomerKinds() {
    static const std::vector<CustomerEntry> kinds = {
        {"student", {{"cake"}, {"coffee"}, {"soda"}}},
        {"granny", {{"cake"}, {"coffee", true}, {"ice_cream"}}},
        {"artist", {{"cake"}, {"candyfloss"}, {"ice_cream"}, {"soda", true}}},
        {"builder", {{"coffee"}, {"cake"}, {"popcorn", true}}},
        {"kid", {{"candyfloss", true}, {"ice_cream"}, {"popcorn"}, {"soda"}}},
    };
    return kinds;
}

// About two days of tips for the first level, then a level every two or
// three days, the highest after about 20 days.
const std::vector<unsigned>& QualificationSteps() {
    static const std::vector<unsigned> steps = {0, 200, 350, 500, 650, 800, 950, 1100};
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
        {"porch", 1300, {}},
        {"garden", 2000, {}},
        {"chimney", 2400, {"porch"}},
        {"balcony", 3100, {"porch", "garden"}},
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
