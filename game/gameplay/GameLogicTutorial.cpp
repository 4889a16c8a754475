// The day's tutorial lessons: tips 1 to 9 on the first day, tips 10 to 22
// on the first day with the coffee machine. The starting half starts the
// next tip while the tutorial window is idle; the advancing half finishes
// the active tip once the player has done what it asks.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/MessageManager.h"
#include "engine/input/Controls.h"
#include "framework/Tutorial.h"
#include "game/gameplay/AutomaticMachine.h"
#include "game/gameplay/CursorFood.h"
#include "game/gameplay/CustomerManager.h"
#include "game/gameplay/Distributor.h"
#include "game/gameplay/Food.h"
#include "game/gameplay/GameLogic.h"

namespace Mirabon {

namespace {

constexpr int kLastTip = 22;
constexpr float kCountdownAfterLesson = 1.8f;

// What a tip makes clickable when it starts.
struct TipStart {
    float delay;
    const char* distributors[2];
    const char* machine;
    bool customers;
};

// Indexed by the tip number.
constexpr TipStart kTips[kLastTip + 1] = {
    {0.0f, {}, nullptr, false},
    {2.0f, {}, nullptr, false},
    {2.2f, {"cracker_waffle"}, nullptr, false},
    {0.3f, {"jelly_green"}, nullptr, false},
    {0.3f, {"cracker_chocolate"}, nullptr, false},
    {0.3f, {}, nullptr, true},
    {2.2f, {"cracker_fancy", "jelly_red"}, nullptr, false},
    {2.0f, {"jelly_green"}, nullptr, false},
    {1.0f, {}, "dustbin", false},
    {1.4f, {}, nullptr, false},
    {2.0f, {}, nullptr, false},
    {0.5f, {"coffee_cup"}, nullptr, false},
    {0.5f, {}, "coffee_black", false},
    {3.5f, {}, "coffee_black", true},
    {2.0f, {"coffee_cup"}, nullptr, false},
    {0.1f, {}, "coffee_black", false},
    {0.5f, {"coffee_cup"}, nullptr, false},
    {0.5f, {}, "coffee_black", false},
    {0.5f, {}, nullptr, false},
    {0.5f, {}, "coffee_black", false},
    {0.0f, {}, "coffee_black", false},
    {0.0f, {}, "coffee_black", true},
    {0.0f, {}, nullptr, false},
};

QuenzaEngine::Controls* Keys() {
    return QuenzaEngine::Controls::GetInstance();
}

bool EndsOnKey(int tip) {
    return tip == 1 || tip == 9 || tip == 10 || tip == 22;
}

}  // namespace

bool GameLogic::TipEndsOnAnyKey() const {
    return tutorial->IsActive() && EndsOnKey(tutorial->GetTip());
}

void GameLogic::StartTutorialTips() {
    if (!tutorial->IsWindowDone()) {
        return;
    }
    for (int tip = 1; tip <= kLastTip; ++tip) {
        if (MayStartTip(tip)) {
            StartTip(tip);
            return;
        }
    }
}

bool GameLogic::MayStartTip(int tip) const {
    if (tutorial->IsTipShown(tip)) {
        return false;
    }
    if (tip == 1) {
        return dayNumber == 0;
    }
    if (tip == 10) {
        return dayNumber != 0 &&
               std::find(roomNames.begin(), roomNames.end(), "coffee_black") != roomNames.end();
    }
    return tutorial->IsTipShown(tip - 1);
}

void GameLogic::StartTip(int tip) {
    // A tip whose target is not in the room could never end: it is passed over.
    std::vector<Distributor*> stands;
    AutomaticMachine* machine = nullptr;
    if (!FindTipTargets(tip, stands, machine)) {
        tutorial->MarkTipShown(tip);
        return;
    }
    tutorial->StartTip(tip, kTips[tip].delay);
    // The targets alone take clicks while the tip is up.
    for (Distributor* stand : stands) {
        stand->AddToModalList();
    }
    if (machine != nullptr) {
        machine->AddToModalList();
    }
    if (kTips[tip].customers) {
        customers->AddCustomersToModalList();
    }
    switch (tip) {
        case 1:
            customers->holdSpawning = true;
            PauseTimer(true);
            break;
        case 2:
        case 6:
            customers->spawnCountdown = -1.0f;
            break;
        case 10:
            PauseTimer(true);
            customers->holdSpawning = true;
            customers->spawnCountdown = -1.0f;
            break;
        default:
            break;
    }
}

// The tip's distributors and machine; false (with a logged error) when one
// of them is not in the room.
bool GameLogic::FindTipTargets(int tip, std::vector<Distributor*>& stands,
                               AutomaticMachine*& machine) {
    const TipStart& start = kTips[tip];
    for (const char* name : start.distributors) {
        if (name == nullptr) {
            continue;
        }
        Distributor* stand = FindDistributor(name);
        if (stand == nullptr) {
            QuenzaEngine::MessageManager::GetInstance()->LogError(
                "Tutorial tip " + std::to_string(tip) + " is skipped: there is no \"" + name +
                "\" distributor");
            return false;
        }
        stands.push_back(stand);
    }
    machine = start.machine != nullptr ? FindMachine(start.machine) : nullptr;
    if (start.machine != nullptr && machine == nullptr) {
        QuenzaEngine::MessageManager::GetInstance()->LogError(
            "Tutorial tip " + std::to_string(tip) + " is skipped: there is no \"" + start.machine +
            "\" machine");
        return false;
    }
    return true;
}

void GameLogic::AdvanceTutorialTip() {
    const int tip = tutorial->GetTip();
    if (!IsTipDone(tip)) {
        return;
    }
    if (EndsOnKey(tip)) {
        // The key that ends the tip must not also act on the café.
        Keys()->LockInput();
    }
    tutorial->FinishTip();
    if (tip == 9 || tip == 22) {
        PauseTimer(false);
        customers->holdSpawning = false;
        customers->spawnCountdown = kCountdownAfterLesson;
    } else if (tip == 13) {
        customers->spawnCountdown = -1.0f;
    }
}

// Step 0 while the cup is carried, step 1 once it has been; the tip ends
// when the cursor is empty and the coffee machine holds nothing.
bool GameLogic::UpdateCoffeeSteps(bool empty) {
    if (empty) {
        tutorial->ClearStep(0);
    } else {
        tutorial->SetStep(0);
        tutorial->SetStep(1);
    }
    const AutomaticMachine* coffee = FindMachine("coffee_black");
    return empty && (coffee == nullptr ||
                     (coffee->GetProcessing() == nullptr && coffee->GetOutput() == nullptr));
}

void GameLogic::KeepTwoCustomersWaiting() {
    if (customers->CountWaiting() < 2) {
        customers->spawnCountdown = -1.0f;
    }
}

// Whether the active tip has been done; also keeps the tip's steps and the
// lesson's customers coming.
bool GameLogic::IsTipDone(int tip) {
    const Food& carried = *cursorFood->GetFood();
    const bool empty = carried.IsEmpty();
    switch (tip) {
        case 1:
        case 10:
        case 9:
        case 22:
            // Judged as the last update found the tip, as the window's
            // Alt+Enter was in this frame.
            return nextKeyEndsTip && Keys() != nullptr && Keys()->IsAnyKeyPressed();
        case 2:
            return carried.HasIngredient("cracker_waffle");
        case 3:
            return carried.HasIngredient("jelly_green");
        case 4:
            return carried.HasIngredient("cracker_chocolate");
        case 5:
        case 8:
        case 12:
        case 18:
        case 20:
            return empty;
        case 6:
            if (carried.GetIngredientCount() == 3) {
                tutorial->SetStep(0);
            }
            return customers->GetCustomerCount() == 2 && customers->CountWaiting() == 0 && empty;
        case 7:
            return !empty;
        case 11:
            return carried.HasIngredient("coffee_cup");
        case 13:
            return UpdateCoffeeSteps(empty);
        case 14:
        case 16:
            KeepTwoCustomersWaiting();
            return carried.HasIngredient("coffee_cup");
        case 15:
            KeepTwoCustomersWaiting();
            return empty;
        case 17:
        case 19:
            return carried.name == "coffee_black";
        case 21: {
            const AutomaticMachine* coffee = FindMachine("coffee_black");
            return empty && (coffee == nullptr || coffee->GetOutput() == nullptr);
        }
        default:
            return false;
    }
}

}  // namespace Mirabon
