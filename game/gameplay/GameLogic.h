#pragma once
// The café's logic of one working day. Its constructor reads the current
// profile and the game data, decides which machines, distributors, products
// and kinds of customer the day has and builds every object of the room; its
// update moves them, runs the tutorial lessons and, once the café has closed
// and the last customer has left, writes the day's results into the profile
// and reports the day as won.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "framework/GameLogicBase.h"

namespace QuenzaEngine {
class GUIWindow;
}

namespace GameFramework {
class AudioManager;
class ProfileManagerBase;
class Tutorial;
}  // namespace GameFramework

namespace GUITools {
class GUIFontTool;
class GUITextTool;
class GUIToolManager;
}  // namespace GUITools

namespace Mirabon {

class AutomaticMachine;
class Background;
class Clock;
class CursorFood;
class CustomerManager;
class Distributor;
class GameData;
class GameLogicData;
class GUIGameLogicTextManager;
class OrderManager;
class Profile;
struct CafeClassInfo;
struct FoodInfo;
struct Finances;

class GameLogic : public GameFramework::GameLogicBase {
public:
    // Builds the day's room from the current profile (which must exist) and
    // the game data; the level timer starts running.
    GameLogic(GameFramework::ProfileManagerBase* profileManager,
              GameFramework::AudioManager* audioManager, GameData* gameData,
              GameLogicData* levelData, GameFramework::Tutorial* tutorial,
              GUITools::GUIToolManager* toolManager, GameFramework::StageRecord* stageRecord,
              GameFramework::LevelRecord* levelRecord, int carriedValue);
    // Deletes every object of the day and removes the root window.
    ~GameLogic() override;

    // Once per frame: the room, the tutorial, the customers and the day's end.
    // While the day runs a tip that ends on a key, the window's Alt+Enter is
    // held back: the press ends the tip alone.
    void Update() override;
    // Whether the active tip is one that ends on any key (tips 1, 9, 10 and
    // 22), from its start, delay and all: the keys are the tip's while it is
    // up, and act on nothing else. A key ends it only later (nextKeyEndsTip).
    bool TipEndsOnAnyKey() const;
    // Cheat-mode function keys: the base's.
    void OnCheatKey(bool shift, int key) override;

    // The day's earnings so far, tips included.
    std::uint32_t GetMoney() const;
    // The first machine or distributor of the name, or null.
    AutomaticMachine* FindMachine(const std::string& name) const;
    Distributor* FindDistributor(const std::string& name) const;

    const std::vector<std::string>& GetRoomNames() const { return roomNames; }
    const std::vector<std::string>& GetDistributorNames() const { return distributorNames; }
    const std::vector<AutomaticMachine*>& GetMachines() const { return machines; }
    const std::vector<Distributor*>& GetDistributors() const { return distributors; }
    CustomerManager* GetCustomers() const { return customers; }
    OrderManager* GetOrders() const { return orders; }
    CursorFood* GetCursorFood() const { return cursorFood; }
    Clock* GetClock() const { return clock; }
    const Finances& GetFinances() const { return *finances; }
    GUIGameLogicTextManager* GetTexts() const { return texts; }
    Background* GetBackground() const { return background; }
    QuenzaEngine::GUIWindow* GetRootWindow() const { return rootWindow; }
    float GetEndTimer() const { return endTimer; }
    std::uint32_t GetDayNumber() const { return dayNumber; }
    float GetDayLength() const { return dayLength; }

    // A day's average grade from its customers' grade sum: the mean plus
    // 0.35, truncated; 0 for a day without customers.
    static std::uint32_t AverageGrade(float gradeSum, std::uint32_t customerCount);

private:
    using FoodTable = std::map<std::string, FoodInfo*>;

    Profile& CurrentProfile() const;
    const CafeClassInfo& CafeClass(std::size_t index) const;
    void ReadRoomNames(const Profile& profile);
    void CreateMachines();
    void BuildFoodTables(FoodTable& inputs, FoodTable& outputs) const;
    bool IsMadeOutsideTheRoom(const std::string& input) const;
    void RegisterOrderableFoods(const FoodTable& outputs);
    void CreateDistributors(const FoodTable& inputs);
    void AddCustomerKinds(const FoodTable& outputs);
    void RearmTutorial();

    void UpdateRunning();
    void KeepLessonClockStill();
    bool IsLessonRunning() const;
    void UpdateEndOfDay(bool open);
    void WriteDayResults();
    void SaveHouseAndMood(Profile& profile);

    void StartTutorialTips();
    bool MayStartTip(int tip) const;
    void StartTip(int tip);
    bool FindTipTargets(int tip, std::vector<Distributor*>& stands, AutomaticMachine*& machine);
    void AdvanceTutorialTip();
    bool IsTipDone(int tip);
    bool UpdateCoffeeSteps(bool empty);
    void KeepTwoCustomersWaiting();

    GameFramework::ProfileManagerBase* profileManager;
    GameData* gameData;
    GameLogicData* levelData;
    GameFramework::Tutorial* tutorial;
    GameFramework::LevelRecord* levelRecord;
    GameFramework::StageRecord* stageRecord;
    GUITools::GUIToolManager* toolManager;
    GUITools::GUIFontTool* fontTool;
    GUITools::GUITextTool* textTool;
    QuenzaEngine::GUIWindow* rootWindow = nullptr;
    std::vector<std::string> roomNames;
    std::vector<std::string> distributorNames;
    GUIGameLogicTextManager* texts = nullptr;
    Background* background = nullptr;
    Finances* finances = nullptr;
    OrderManager* orders = nullptr;
    CursorFood* cursorFood = nullptr;
    CustomerManager* customers = nullptr;
    Clock* clock = nullptr;
    std::vector<Distributor*> distributors;
    std::vector<AutomaticMachine*> machines;
    float endTimer = 0.0f;
    // Whether a key pressed in the next frame ends the active tip, as the
    // last update found it: the day runs, and the tip ends on any key and has
    // shown past its first half second. The window's Alt+Enter (read before
    // the day's update) is held back by the same answer the tip ends by.
    bool nextKeyEndsTip = false;
    std::uint32_t dayNumber = 0;
    float dayLength = 0.0f;
};

}  // namespace Mirabon
