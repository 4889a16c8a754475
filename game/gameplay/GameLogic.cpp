/*
 * Builds one working day's café room from the current profile and the game data, and answers
 * lookups on the objects it creates. The constructor first works out the day number, the café
 * class and the room names. It then creates the shared objects in order, each from the ones made
 * before it. From the room's machine productions and the orderable hand-made foods it builds an
 * inputs table and an outputs table. The inputs decide which distributors stand; the outputs
 * decide which foods are ordered and which customer kinds come. The destructor stops an active tip
 * and deletes everything it created, removing the root window last.
 */
#include "game/gameplay/GameLogic.h"

#include <algorithm>
#include <set>

#include "engine/core/MessageManager.h"
#include "engine/core/PointerVector.h"
#include "engine/core/Window.h"
#include "engine/gui/GUIManager.h"
#include "engine/gui/GUIWindow.h"
#include "framework/ProfileManagerBase.h"
#include "framework/Tutorial.h"
#include "game/gameplay/AutomaticMachine.h"
#include "game/gameplay/Background.h"
#include "game/gameplay/Clock.h"
#include "game/gameplay/CursorFood.h"
#include "game/gameplay/CustomerManager.h"
#include "game/gameplay/Distributor.h"
#include "game/gameplay/Finances.h"
#include "game/gameplay/GUIGameLogicTextManager.h"
#include "game/gameplay/GameData.h"
#include "game/gameplay/OrderManager.h"
#include "game/gameplay/Profile.h"
#include "guitools/GUIToolManager.h"

namespace Mirabon {

using namespace QuenzaEngine;

namespace {

template <class T>
bool Contains(const std::vector<T>& list, const T& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

void LogError(const std::string& text) {
    MessageManager::GetInstance()->LogError(text);
}

}  // namespace

GameLogic::GameLogic(GameFramework::ProfileManagerBase* profileManager,
                     GameFramework::AudioManager* audioManager, GameData* gameData,
                     GameLogicData* levelData, GameFramework::Tutorial* tutorial,
                     GUITools::GUIToolManager* toolManager, GameFramework::StageRecord* stageRecord,
                     GameFramework::LevelRecord* levelRecord, int carriedValue)
    : GameLogicBase(audioManager, stageRecord, levelRecord, carriedValue),
      profileManager(profileManager),
      gameData(gameData),
      levelData(levelData),
      tutorial(tutorial),
      levelRecord(levelRecord),
      stageRecord(stageRecord),
      toolManager(toolManager),
      fontTool(toolManager->GetFontTool()),
      textTool(toolManager->GetTextTool()) {
    // Days completed counts from zero, so the first day is day 0; the tutorial and RearmTutorial
    // test for that.
    Profile& profile = CurrentProfile();
    dayNumber = profile.daysCompleted;
    // The class is indexed by the number of bought machines: with 2 bought machines,
    // cafeClasses[2] scales this day's length here and the customers' prices below.
    const CafeClassInfo& cafeClass = CafeClass(profile.boughtMachines.size());
    dayLength = gameData->dayTime * cafeClass.dayMultiplier;
    // Must run before the Background and the machines are created, since both are built from
    // roomNames.
    ReadRoomNames(profile);

    background = new Background(gameData, gameData->roomWindow, roomNames);
    rootWindow =
        GUIManager::GetInstance()->CreateWindow(GUIWindowShown, background->GetFrontWindow());
    finances = new Finances;
    texts = new GUIGameLogicTextManager(textTool, fontTool, "tip", rootWindow);
    orders = new OrderManager(gameData, tutorial, static_cast<std::int32_t>(dayNumber));
    cursorFood = new CursorFood(gameData, rootWindow);
    // Mood is clamped before use, so a stored mood of 1.4 reaches the customers as 1.0 and -0.2 as
    // 0.0.
    customers = new CustomerManager(audioManager, gameData, toolManager, orders, cursorFood,
                                    rootWindow, finances, texts, dayNumber,
                                    std::clamp(profile.mood, 0.0f, 1.0f), cafeClass.costMultiplier,
                                    static_cast<std::uint32_t>(profile.boughtMachines.size()));
    clock = new Clock(audioManager, gameData, levelTimer, rootWindow, dayLength);
    CreateMachines();

    // Both tables are keyed by food name and may hold null FoodInfo entries for names the data
    // lacks; every reader below skips those.
    FoodTable inputs;
    FoodTable outputs;
    BuildFoodTables(inputs, outputs);
    RegisterOrderableFoods(outputs);
    CreateDistributors(inputs);
    AddCustomerKinds(outputs);

    endTimer = 0.0f;
    PauseTimer(false);
    RearmTutorial();
}

GameLogic::~GameLogic() {
    // A tip left running would hold the tutorial when the next day starts.
    // It ends here unshown, so that the next day's rearming starts the
    // interrupted lesson afresh, even when it was left at its last tip.
    if (tutorial->IsActive()) {
        tutorial->StopTip();
    }
    if (QuenzaEngine::Window* window = QuenzaEngine::Window::GetInstance()) {
        window->HoldBackAltEnter(false);
    }
    DeleteAll(distributors);
    DeleteAll(machines);
    delete clock;
    delete customers;
    delete cursorFood;
    delete orders;
    delete texts;
    delete finances;
    delete background;
    if (GUIManager* gui = GUIManager::GetInstance()) {
        gui->RemoveWindow(rootWindow);
    }
}

Profile& GameLogic::CurrentProfile() const {
    // Relies on the current profile existing and being a Profile.
    return *static_cast<Profile*>(profileManager->GetCurrentProfile());
}

// A profile with more machines than the data has café classes gets the last
// class; without any class the day runs at the plain prices and length.
const CafeClassInfo& GameLogic::CafeClass(std::size_t index) const {
    // Default multipliers of 1.0 leave the day's length and prices unchanged.
    static const CafeClassInfo kPlain;
    const std::vector<CafeClassInfo*>& classes = gameData->character.cafeClasses;
    if (index < classes.size()) {
        return *classes[index];
    }
    // For example, 5 bought machines with 3 classes in the data logs this error and uses
    // classes[2].
    LogError("There is no cafe class " + std::to_string(index) + "; the " +
             (classes.empty() ? std::string("plain one") : "last one") + " is used");
    return classes.empty() ? kPlain : *classes.back();
}

// A bought machine the game data no longer knows stays out of the room, so
// that the player's profile can still play its days.
void GameLogic::ReadRoomNames(const Profile& profile) {
    // The dustbin is always the first room name, so it is created as a machine even when nothing
    // has been bought.
    roomNames = {"dustbin"};
    for (const std::string& name : profile.boughtMachines) {
        if (gameData->FindMachine(name) == nullptr) {
            LogError("The bought machine \"" + name + "\" is unknown; it stays out of the room");
            continue;
        }
        roomNames.push_back(name);
    }
}

void GameLogic::CreateMachines() {
    for (const std::string& name : roomNames) {
        machines.push_back(
            new AutomaticMachine(audioManager, gameData, cursorFood, rootWindow, orders, name));
    }
}

// Whether a machine of the game data makes the input and does not stand in
// the room today.
bool GameLogic::IsMadeOutsideTheRoom(const std::string& input) const {
    // Only the first machine in the data that lists the food as an output decides the answer;
    // foods that no machine makes return false.
    for (const MachineInfo* machine : gameData->machines) {
        if (Contains(machine->outputs, input)) {
            return !Contains(roomNames, machine->name);
        }
    }
    return false;
}

void GameLogic::BuildFoodTables(FoodTable& inputs, FoodTable& outputs) const {
    for (const std::string& name : roomNames) {
        const MachineInfo* machine = gameData->FindMachine(name);
        if (machine == nullptr) {
            continue;
        }
        // Inputs and outputs are paired by index; entries beyond the shorter list are ignored.
        const std::size_t count = std::min(machine->inputs.size(), machine->outputs.size());
        for (std::size_t i = 0; i < count; ++i) {
            // If a production's input can only come from a machine absent today, the whole
            // production is dropped, its output too, because nothing could feed it.
            if (IsMadeOutsideTheRoom(machine->inputs[i])) {
                continue;
            }
            // emplace keeps the first entry for a name, so a food listed by several machines is
            // stored once.
            inputs.emplace(machine->inputs[i], gameData->FindFood(machine->inputs[i]));
            outputs.emplace(machine->outputs[i], gameData->FindFood(machine->outputs[i]));
        }
    }
    // Hand-made orderable foods count as both inputs and outputs: they are assembled from
    // distributor ingredients and are also ordered directly.
    for (FoodInfo* food : gameData->foods) {
        if (food->madeByHand && food->canOrder) {
            inputs.emplace(food->name, food);
            outputs.emplace(food->name, food);
        }
    }
}

void GameLogic::RegisterOrderableFoods(const FoodTable& outputs) {
    for (const auto& [name, food] : outputs) {
        if (food != nullptr && food->canOrder) {
            orders->RegisterFood(name);
        }
    }
}

void GameLogic::CreateDistributors(const FoodTable& inputs) {
    // Collects, without duplicates, every ingredient of every food that goes into a production or
    // is made by hand today.
    std::vector<std::string> needed;
    for (const auto& [name, food] : inputs) {
        if (food == nullptr) {
            continue;
        }
        for (const std::string& ingredient : food->ingredients) {
            if (!Contains(needed, ingredient)) {
                needed.push_back(ingredient);
            }
        }
    }
    for (const DistributorInfo* info : gameData->distributors) {
        // A distributor with an empty requiredMachines list passes this test.
        const bool machinesThere = std::all_of(
            info->requiredMachines.begin(), info->requiredMachines.end(),
            [this](const std::string& machine) { return Contains(roomNames, machine); });
        // A distributor also needs its ingredient to be in some input food, so stands whose
        // ingredient nothing uses stay out.
        if (!machinesThere || !Contains(needed, info->ingredient)) {
            continue;
        }
        // distributorNames stays parallel to distributors, one name per created stand.
        distributorNames.push_back(info->name);
        distributors.push_back(
            new Distributor(audioManager, gameData, cursorFood, rootWindow, info->name));
    }
}

void GameLogic::AddCustomerKinds(const FoodTable& outputs) {
    // These are the food groups that can be ordered today.
    std::set<std::string> groups;
    for (const auto& [name, food] : outputs) {
        if (food != nullptr) {
            groups.insert(food->group);
        }
    }
    for (CustomerInfo* kind : gameData->customers) {
        bool comes = true;
        // A group without a matching mustOrder flag never blocks the kind. For example, groups
        // {cake, coffee} with flags {false, true} and no coffee output keeps that kind away.
        for (std::size_t i = 0; i < kind->groups.size() && i < kind->mustOrder.size(); ++i) {
            if (kind->mustOrder[i] && groups.count(kind->groups[i]) == 0) {
                comes = false;
            }
        }
        if (comes) {
            customers->AddKind(kind);
        }
    }
}

// The first day always replays its lesson, and an interrupted coffee lesson
// starts again from its beginning.
void GameLogic::RearmTutorial() {
    // Tip 1 shown on day 0 means this first day was played before. Tip 10 shown without tip 22
    // means the coffee lesson stopped before its last tip.
    if ((dayNumber == 0 && tutorial->IsTipShown(1)) ||
        (tutorial->IsTipShown(10) && !tutorial->IsTipShown(22))) {
        tutorial->ResetShownTips();
    }
}

std::uint32_t GameLogic::GetMoney() const {
    return finances->earned;
}

AutomaticMachine* GameLogic::FindMachine(const std::string& name) const {
    // Linear search by name; if two machines share a name, the first one created wins.
    for (AutomaticMachine* machine : machines) {
        if (machine->GetName() == name) {
            return machine;
        }
    }
    return nullptr;
}

Distributor* GameLogic::FindDistributor(const std::string& name) const {
    for (Distributor* distributor : distributors) {
        if (distributor->GetName() == name) {
            return distributor;
        }
    }
    return nullptr;
}

void GameLogic::OnCheatKey(bool shift, int key) {
    GameLogicBase::OnCheatKey(shift, key);
}

}  // namespace Mirabon
