#pragma once
// What a test player does next to get a machine's product into its hands:
// shared by the day's autopilot and the whole-game autopilot, which differ
// only in how they click.

#include <string>
#include <vector>

namespace Mirabon {
class AutomaticMachine;
class Food;
class GameData;
struct FoodInfo;
}  // namespace Mirabon

namespace Mirabon::Testing {

// Whether the pile is the start of the recipe, ingredient by ingredient.
bool StartsRecipe(const Food& carried, const FoodInfo& recipe);

struct MachineStep {
    // The machine to click (take its product, or put the carried input in).
    const AutomaticMachine* click = nullptr;
    // Else the recipe of the input whose next ingredient to add.
    const FoodInfo* build = nullptr;
};

// The first machine that makes the product decides: nothing while it works
// or while the hands are full when its product waits; else a click on it, or
// the input's recipe when the carried pile starts it. An input that is
// itself a machine's product is planned the same way first.
MachineStep PlanMachineStep(const GameData& data, const std::vector<AutomaticMachine*>& machines,
                            const Food& carried, const std::string& product);

}  // namespace Mirabon::Testing
