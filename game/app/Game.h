#pragma once
// The café game's application object. The framework's GameBase owns the
// engine, the services, the standard screens and the running day, and drives
// every frame; Game fills in what the framework leaves to the game: the engine
// settings, the default volumes, the sounds and music, the resource lists, a
// factory for every manager and screen, the menu background and the menu
// windows' manager that every menu screen shares, the game's own screens with
// their update, acknowledgement and handlers, and the music, background and
// cursor changes around the framework's screen flow.

#include <string>
#include <vector>

#include "framework/GameBase.h"

namespace QuenzaEngine {
class GUIWindow;
}

namespace GUITools {
class GUIWindowBase;
}

namespace Mirabon {

class GameData;
class GUIBackground;
class GUIDayCompleteWindow;
class GUIFinalWindow;
class GUIHouseWindow;
class GUIGameCursor;
class GUIIntroductionWindow;
class GUIMechanicWindow;
class GUIMeetingWindow;
class GUIMenuWindowManager;
class GUINoticeWindow;
class GUIResetProfileWindow;
class GUIUpgradeWindow;
class GameLogic;
class LevelManager;
class ProfileManager;
class Profile;

class Game : public GameFramework::GameBase {
public:
    // The default volumes of a fresh configuration.
    static constexpr float kDefaultMusicVolume = 0.32f;
    static constexpr float kDefaultSoundVolume = 0.26f;
    // The window icon among the program's resources.
    static constexpr int kIconResourceId = 101;

    // The framework's construction, then the whole start-up up to the logos.
    Game(const std::string& makerName, const std::string& productTitle, int versionNumber,
         const std::string& registryPath, const std::string& gameFolder,
         const std::string& publisherName);
    // The game's own screens, the menu-window manager and the background, then
    // everything of the framework.
    ~Game() override;

    // One frame; asks for the end of the run once the run time set by
    // SetRunTime has passed.
    void Update() override;
    // Ends the run by itself after the seconds on the main clock (0: never).
    void SetRunTime(double seconds) { runTime = seconds; }

    void FillEngineSettings(QuenzaEngine::EngineSettings& settings) override;
    void LoadSounds() override;
    void CreateWindows() override;
    void PrintCheatModeHelp() override;
    float GetDefaultMusicVolume() override;
    float GetDefaultSoundVolume() override;

    GameFramework::LevelManagerBase* CreateLevelManager() override;
    GameFramework::ProfileManagerBase* CreateProfileManager() override;
    GameTools::DataKeeper* CreateDataKeeper() override;
    GameFramework::GUIGameCursorBase* CreateGameCursor() override;
    GameFramework::GUILogosWindowBase* CreateLogosWindow() override;
    GameFramework::GUILoadingWindowBase* CreateLoadingWindow() override;
    GameFramework::GUILoadingWindowBase* CreateGameLogicLoadingWindow() override;
    GameFramework::GUITutorialWindowBase* CreateTutorialWindow() override;
    GameFramework::GUIWelcomeWindowBase* CreateWelcomeWindow() override;
    GameFramework::GUIExitWindowBase* CreateExitWindow() override;
    GameFramework::GUIMainMenuWindowBase* CreateMainMenuWindow() override;
    GameFramework::GUIProfilesWindowBase* CreateProfilesWindow() override;
    GameFramework::GUINewProfileWindowBase* CreateNewProfileWindow() override;
    GameFramework::GUIRenameProfileWindowBase* CreateRenameProfileWindow() override;
    GameFramework::GUIDeleteProfileWindowBase* CreateDeleteProfileWindow() override;
    GameFramework::GUIProfileNameConflictWindowBase* CreateProfileNameConflictWindow() override;
    GameFramework::GUIStartGameLogicWindowBase* CreateStartGameLogicWindow() override;
    GameFramework::GUIContinueGameLogicWindowBase* CreateContinueGameLogicWindow() override;
    GameFramework::GUIHighScoresWindowBase* CreateHighScoresWindow() override;
    GameFramework::GUIOptionsWindowBase* CreateOptionsWindow() override;
    GameFramework::GUIHelpWindowBase* CreateHelpWindow() override;
    GameFramework::GUIGameLogicWindowBase* CreateGameLogicWindow() override;
    GameFramework::GUIGameLogicPauseWindowBase* CreateGameLogicPauseWindow() override;
    GameFramework::GUIGameLogicMenuWindowBase* CreateGameLogicMenuWindow() override;
    GameFramework::GUIGameLogicMenuExitWindowBase* CreateGameLogicMenuExitWindow() override;
    GameFramework::GUIGameLogicRestartWindowBase* CreateGameLogicRestartWindow() override;
    GameFramework::GUIGameLogicGameExitWindowBase* CreateGameLogicGameExitWindow() override;
    GameFramework::GUILevelCompleteWindowBase* CreateLevelCompleteWindow() override;
    GameFramework::GUIStageCompleteWindowBase* CreateStageCompleteWindow() override;
    GameFramework::GUIGameCompleteWindowBase* CreateGameCompleteWindow() override;
    GameFramework::GUIGameOverWindowBase* CreateGameOverWindow() override;
    GameTools::DataKeeper* CreateGameLogicData(GameFramework::StageRecord* stage,
                                               GameFramework::LevelRecord* level) override;
    GameFramework::GameLogicBase* CreateGameLogic(GameFramework::StageRecord* stage,
                                                  GameFramework::LevelRecord* level,
                                                  int carriedValue) override;

    void DispatchWindowResults() override;
    void AcknowledgeWindowResults() override;
    void UpdateWindows() override;

    void HandleLogosWindow() override;
    void HandleLoadingWindow() override;
    void HandleStartGameLogicWindow() override;
    void HandleGameLogicLoadingWindow() override;
    void HandleGameLogicWindow() override;
    void HandleGameLogicPauseWindow() override;
    void HandleGameLogicMenuWindow() override;
    void HandleGameLogicGameExitWindow() override;
    void HandleGameLogicMenuExitWindow() override;
    void HandleGameLogicRestartWindow() override;
    void OnLevelWon() override;
    void OnLevelLost() override;
    void HandleLevelCompleteWindow() override;
    void HandleStageCompleteWindow() override;
    void HandleGameOverWindow() override;

    // The game's own screens' handlers.
    virtual void HandleHouseWindow();
    virtual void HandleIntroductionWindow();
    virtual void HandleUpgradeWindow();
    virtual void HandleDayCompleteWindow();
    virtual void HandleMeetingWindow();
    virtual void HandleMechanicWindow();
    virtual void HandleFinalWindow();
    virtual void HandleResetProfileWindow();

    // What tests may read of the running game, never to act on it: the
    // windows built from descriptions that it holds now (the menu windows,
    // the tutorial, the HUD, the comic), the running day (null when none),
    // the café's data (null before the start-up loading) and the tutorial's
    // lessons.
    std::vector<GUITools::GUIWindowBase*> GetDescribedWindows() const;
    const GameLogic* GetRunningDay() const;
    const GameData* GetCafeData() const;
    const GameFramework::Tutorial* GetTutorialLessons() const;
    // The story's screens without a description (the house building and
    // the credits) and the current player's profile (null when none).
    const GUIHouseWindow* GetHouseScreen() const { return houseWindow; }
    const GUIFinalWindow* GetCreditsScreen() const { return finalWindow; }
    // The notice of files that could not be saved or read (null before the
    // screens are made).
    const GUINoticeWindow* GetNoticeWindow() const { return noticeWindow; }
    const Profile* GetCurrentPlayer() const;

protected:
    // For a subclass that must see the start-up (a test harness): the
    // framework's construction only; the subclass calls Initialize itself.
    struct DeferredStart {};
    Game(const std::string& makerName, const std::string& productTitle, int versionNumber,
         const std::string& registryPath, const std::string& gameFolder,
         const std::string& publisherName, DeferredStart);

    GameData* GetGameData() const;
    GUIGameCursor* GetGameCursor() const;
    // The parent of every screen's window: the background's front widget.
    QuenzaEngine::GUIWindow* GetScreenParent() const;
    // Stops every track and fades the one in on the channel of its number.
    void PlayMusic(int track, float speed);

    GUIBackground* background = nullptr;
    GUIMenuWindowManager* menuWindowManager = nullptr;
    GUIHouseWindow* houseWindow = nullptr;
    GUIIntroductionWindow* introductionWindow = nullptr;
    GUIUpgradeWindow* upgradeWindow = nullptr;
    GUIDayCompleteWindow* dayCompleteWindow = nullptr;
    GUIMeetingWindow* meetingWindow = nullptr;
    GUIMechanicWindow* mechanicWindow = nullptr;
    GUIFinalWindow* finalWindow = nullptr;
    GUIResetProfileWindow* resetProfileWindow = nullptr;
    GUINoticeWindow* noticeWindow = nullptr;
    // The logos are over on a first start: the comic starts once no notice
    // of the files is open or waiting.
    bool introductionWaits = false;
    // Which of the two day tracks the next day plays.
    int inGameMusicToggle = 0;

private:
    void RegisterWidgetSounds();
    void RegisterMusic();
    void RegisterEffects();
    void AddGameResourceLists(GameTools::DataKeeper* keeper) const;
    void SetCursorTrail(bool enabled) const;
    void ShowMenuBackground(bool fade);
    void DeleteIntroduction();
    // The game's own screens that exist, in update and dispatch order.
    std::vector<GameFramework::GUIFrameworkWindow*> OwnScreens() const;

    double runTime = 0.0;
};

}  // namespace Mirabon
