#include "tests/game/support/MachinePlan.h"

#include <algorithm>

#include "game/gameplay/AutomaticMachine.h"
#include "game/gameplay/Food.h"
#include "game/gameplay/GameData.h"

namespace Mirabon::Testing {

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

MachineStep PlanMachineStep(const GameData& data, const std::vector<AutomaticMachine*>& machines,
                            const Food& carried, const std::string& product) {
    for (const AutomaticMachine* machine : machines) {
        const MachineInfo* info = data.FindMachine(machine->GetName());
        const auto made = std::find(info->outputs.begin(), info->outputs.end(), product);
        if (made == info->outputs.end()) {
            continue;
        }
        const std::string& input =
            info->inputs[static_cast<std::size_t>(made - info->outputs.begin())];
        if (machine->GetProcessing() != nullptr) {
            return {};
        }
        if (machine->GetOutput() != nullptr && machine->GetOutput()->name == product) {
            return carried.IsEmpty() ? MachineStep{machine, nullptr} : MachineStep{};
        }
        if (carried.name == input && !carried.IsEmpty()) {
            return {machine, nullptr};
        }
        const FoodInfo* inputRecipe = data.FindFood(input);
        if (inputRecipe != nullptr && StartsRecipe(carried, *inputRecipe)) {
            return {nullptr, inputRecipe};
        }
        return {};
    }
    return {};
}

}  // namespace Mirabon::Testing
