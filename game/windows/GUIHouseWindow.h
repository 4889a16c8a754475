#pragma once
// The house building screen between days: over the picture of the house
// the worker and the girl talk in speech balloons; the girl may pick one of
// at most three house upgrades the player can buy next, which takes the
// money, records the upgrade, changes the girl's mood and reveals the new
// part of the house. After the last upgrade a hundred balloons rise over
// the house. A prompt then fades in, and any key posts 13.

#include <memory>
#include <string>
#include <vector>

#include "framework/GUIFrameworkWindow.h"

namespace GameFramework {
class AudioManager;
class GUIStartGameLogicWindowBase;
class ProfileManagerBase;
}  // namespace GameFramework

namespace GUITools {
class GUIFontTool;
class GUITextTool;
class GUIToolManager;
}  // namespace GUITools

namespace QuenzaEngine {
class GUIWindow;
class Model;
}  // namespace QuenzaEngine

namespace Mirabon {

class GameData;
class GUICharacterWindow;
class GUIGameCursor;
class GUIMenuWindowManager;
class GUITextBalloonWindow;
class HouseBackground;
class Profile;
class PromptPlate;
struct HouseUpgradeInfo;

class GUIHouseWindow : public GameFramework::GUIFrameworkWindow {
public:
    // The result posted by a key once the prompt shows.
    static constexpr int kResultDone = GameFramework::ResultToStart;
    // The number of celebration balloons and the most offers at once.
    static constexpr unsigned kBalloonCount = 100;
    static constexpr std::size_t kMaxOffers = 3;
    // The story bit of a house screen already visited.
    static constexpr std::uint32_t kVisitedBit = 0x80;

    // Builds the hidden container under the parent, the house picture in
    // it, the screen widget, the two portraits, the five balloons and the
    // hundred celebration balloons; nothing shows until Show.
    GUIHouseWindow(GameFramework::AudioManager* audio,
                   GameFramework::ProfileManagerBase* profileManager, GameData* gameData,
                   GUITools::GUIToolManager* toolManager, GUIMenuWindowManager* manager,
                   QuenzaEngine::GUIWindow* parent, GUIGameCursor* cursor,
                   GameFramework::GUIStartGameLogicWindowBase* startScreen);
    // Deletes the balloons, the house picture and the portraits, then removes
    // the widgets and the celebration balloons.
    ~GUIHouseWindow() override;

    // Shows the house fading in and starts the visit: the introductions on
    // a first visit, the greeting on a later one, the prompt alone when
    // everything is built.
    void Show(int opener) override;
    // The screen fades itself out in the following updates.
    void Hide() override;
    // Per frame while the container shows: the house, the prompt, the
    // portraits and balloons, one step of the dialogue, the celebration
    // balloons and the leaving.
    void Update() override;

    int GetStep() const { return step; }
    bool IsActive() const { return active; }
    float GetPromptFade() const { return promptFade; }
    unsigned GetReleaseIndex() const { return releaseIndex; }
    const std::vector<const HouseUpgradeInfo*>& GetOffers() const { return offers; }
    HouseBackground& GetHouse() const { return *house; }
    QuenzaEngine::GUIWindow* GetContainer() const { return container; }
    QuenzaEngine::GUIWindow* GetScreenWidget() const { return screen; }
    const PromptPlate& GetPromptPlate() const { return *promptPlate; }
    GUICharacterWindow& GetWorker() const { return *worker; }
    GUICharacterWindow& GetGirl() const { return *girl; }
    GUITextBalloonWindow& GetBalloon(int kind) const { return *balloons[kind]; }
    GUITextBalloonWindow* GetWorkerBalloon() const { return workerBalloon; }
    GUITextBalloonWindow* GetGirlBalloon() const { return girlBalloon; }
    GUITools::GUIToolManager* GetToolManager() const { return toolManager; }
    GUIMenuWindowManager* GetMenuManager() const { return menuManager; }
    GameFramework::GUIStartGameLogicWindowBase* GetStartScreen() const { return startScreen; }
    const std::vector<QuenzaEngine::Model*>& GetCelebrationBalloons() const {
        return celebrationBalloons;
    }

private:
    Profile* CurrentProfile() const;
    std::size_t UpgradeCount() const;
    void MakeCelebrationBalloon();
    // Gives the balloon one centred text of the key and shows it after the delay.
    GUITextBalloonWindow* Say(int kind, const std::string& key, float delay,
                              GUITextBalloonWindow* partner = nullptr);
    void SetPictures(const std::string& worker, const std::string& girl);
    void UpdatePrompt(float frameTime);
    void UpdateBalloons();
    void RunStep();
    void RunStoryStep();
    void RunChoiceStep();
    void AskWhatToDo();
    void ShowOffers();
    void TakeChoice(int choice);
    void Buy(const HouseUpgradeInfo& upgrade);
    void AfterPurchase();
    void End();
    void Release(float frameTime);
    void UpdateCelebration();
    void Leave();
    void PlaySound(int id) const;
    bool Closed(const GUITextBalloonWindow* balloon) const;

    GameFramework::ProfileManagerBase* profileManager;
    GameFramework::AudioManager* audio;
    GameData* gameData;
    GUITools::GUIToolManager* toolManager;
    GUITools::GUIFontTool* fontTool;
    GUITools::GUITextTool* textTool;
    GUIMenuWindowManager* menuManager;
    GUIGameCursor* cursor;
    GameFramework::GUIStartGameLogicWindowBase* startScreen;
    QuenzaEngine::GUIWindow* container = nullptr;
    std::unique_ptr<HouseBackground> house;
    QuenzaEngine::GUIWindow* screen = nullptr;
    std::unique_ptr<PromptPlate> promptPlate;
    bool active = false;
    float promptFade = 0.0f;
    int step = 0;
    std::unique_ptr<GUICharacterWindow> worker;
    std::unique_ptr<GUICharacterWindow> girl;
    std::unique_ptr<GUITextBalloonWindow> balloons[5];
    GUITextBalloonWindow* workerBalloon = nullptr;
    GUITextBalloonWindow* girlBalloon = nullptr;
    float endTimer = 0.0f;
    float releaseTimer = 0.0f;
    unsigned releaseIndex = kBalloonCount;
    std::vector<QuenzaEngine::Model*> celebrationBalloons;  // owned by the model manager
    std::vector<const HouseUpgradeInfo*> offers;
};

}  // namespace Mirabon
