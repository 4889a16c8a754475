/*
 * Works out a test player's next move toward a machine product. PlanMachineStep starts PlanStep at
 * depth zero. PlanStep finds the first machine that lists the product among its outputs and takes
 * the input at the same position. It then names that machine to click, or returns the input's
 * recipe so the pile can be built with StartsRecipe's check, or plans the machine that makes the
 * input one level deeper.
 */
#include "tests/game/support/MachinePlan.h"

#include <algorithm>

#include "game/gameplay/AutomaticMachine.h"
#include "game/gameplay/Food.h"
#include "game/gameplay/GameData.h"

namespace Mirabon::Testing {

// An empty pile starts every recipe. A pile {flour, egg} starts {flour, egg, milk}, but {egg} does
// not, since ingredients are compared position by position.
bool StartsRecipe(const Food& carried, const FoodInfo& recipe) {
    const std::size_t count = static_cast<std::size_t>(carried.GetIngredientCount());
    if (count > recipe.ingredients.size()) {
        return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (carried.GetIngredientName(static_cast<int>(i)) != recipe.ingredients[i]) {
            return false;
        }
    }
    return true;
}

namespace {

// Machines fed by other machines' products, one behind the other: a chain
// longer than this is taken for a loop in the data.
constexpr int kLongestChain = 8;

MachineStep PlanStep(const GameData& data, const std::vector<AutomaticMachine*>& machines,
                     const Food& carried, const std::string& product, int depth) {
    for (const AutomaticMachine* machine : machines) {
        const MachineInfo* info = data.FindMachine(machine->GetName());
        // Outputs and inputs are parallel lists: the product's index in one picks the input in the
        // other.
        const auto made = std::find(info->outputs.begin(), info->outputs.end(), product);
        if (made == info->outputs.end()) {
            continue;
        }
        const std::string& input =
            info->inputs[static_cast<std::size_t>(made - info->outputs.begin())];
        if (machine->GetProcessing() != nullptr) {
            return {};
        }
        // A waiting product is checked before the carried input, so a finished product keeps the
        // machine from being fed again.
        if (machine->GetOutput() != nullptr && machine->GetOutput()->name == product) {
            return carried.IsEmpty() ? MachineStep{machine, nullptr} : MachineStep{};
        }
        if (carried.name == input && !carried.IsEmpty()) {
            return {machine, nullptr};
        }
        const FoodInfo* inputRecipe = data.FindFood(input);
        // Depths 0 through 8 are planned; a call at depth 8 that needs yet another machine returns
        // an empty step.
        if (inputRecipe != nullptr && !inputRecipe->madeByHand) {
            // The input is another machine's product: that one comes first.
            return depth < kLongestChain ? PlanStep(data, machines, carried, input, depth + 1)
                                         : MachineStep{};
        }
        if (inputRecipe != nullptr && StartsRecipe(carried, *inputRecipe)) {
            return {nullptr, inputRecipe};
        }
        return {};
    }
    return {};
}

}  // namespace

MachineStep PlanMachineStep(const GameData& data, const std::vector<AutomaticMachine*>& machines,
                            const Food& carried, const std::string& product) {
    return PlanStep(data, machines, carried, product, 0);
}

}  // namespace Mirabon::Testing
