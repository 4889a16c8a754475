#pragma once
// The abstract application object. It owns the engine and every framework
// service for the whole run (languages, audio, GUI tools, the data keepers,
// the level and profile managers, high scores, the tutorial, the cursor,
// every screen and the logic of the running day), runs one frame at a time,
// hands the screens' results to their handlers and calls the game through
// its virtual operations: factories that the game must fill, and operations
// with a body here that the game extends, as a rule calling the base first.

#include <cstdint>
#include <memory>
#include <string>

namespace QuenzaEngine {
class Engine;
class EngineSettings;
class TextureManager;
class GUISoundManager;
}  // namespace QuenzaEngine

namespace GameTools {
class DataKeeper;
}

namespace GUITools {
class GUIToolManager;
class GUIFontTool;
class GUITextTool;
}  // namespace GUITools

namespace GameFramework {

class LanguageManager;
class AudioManager;
class LevelManagerBase;
class ProfileManagerBase;
class HighScoresTable;
class Tutorial;
class GUITutorialWindowBase;
class GUIGameCursorBase;
class GameLogicBase;
struct StageRecord;
struct LevelRecord;
struct LevelResult;

class GUIFrameworkWindow;
class GUILogosWindowBase;
class GUILoadingWindowBase;
class GUIWelcomeWindowBase;
class GUIExitWindowBase;
class GUIMainMenuWindowBase;
class GUIProfilesWindowBase;
class GUINewProfileWindowBase;
class GUIRenameProfileWindowBase;
class GUIDeleteProfileWindowBase;
class GUIProfileNameConflictWindowBase;
class GUIStartGameLogicWindowBase;
class GUIContinueGameLogicWindowBase;
class GUIHighScoresWindowBase;
class GUIOptionsWindowBase;
class GUIHelpWindowBase;
class GUIGameLogicWindowBase;
class GUIGameLogicPauseWindowBase;
class GUIGameLogicMenuWindowBase;
class GUIGameLogicMenuExitWindowBase;
class GUIGameLogicRestartWindowBase;
class GUIGameLogicGameExitWindowBase;
class GUILevelCompleteWindowBase;
class GUIStageCompleteWindowBase;
class GUIGameCompleteWindowBase;
class GUIGameOverWindowBase;

class GameBase {
public:
    // Stores the values, composes the per-user folder below the user's
    // application-data folder and sets every pointer to null; creates nothing.
    // The game's constructor calls Initialize as its last step.
    GameBase(const std::string& makerName, const std::string& productTitle, int versionNumber,
             const std::string& registryPath, const std::string& gameFolder,
             const std::string& publisherName);
    // Deletes what exists, screens first and the engine last (which saves the
    // configuration and closes the log). Also runs when start-up failed.
    virtual ~GameBase();

    GameBase(const GameBase&) = delete;
    GameBase& operator=(const GameBase&) = delete;

    // One frame.
    virtual void Update();
    // Start-up: the engine, the services, the start-up screens, the logos shown.
    virtual void Initialize();
    // Fills the engine's start-up settings.
    virtual void FillEngineSettings(QuenzaEngine::EngineSettings& settings);
    // Registers the framework's console variables and commands.
    virtual void RegisterConsoleCommands();
    // Asks the engine for the drop-down console.
    virtual void CreateConsole();
    // Registers the game's sounds and music; nothing here.
    virtual void LoadSounds();
    // Creates every screen but the logos and the start-up loading screen.
    virtual void CreateWindows();

    virtual LevelManagerBase* CreateLevelManager() = 0;
    virtual ProfileManagerBase* CreateProfileManager() = 0;
    // The interface's data keeper.
    virtual GameTools::DataKeeper* CreateDataKeeper() = 0;
    virtual GUIGameCursorBase* CreateGameCursor() = 0;
    virtual GUILogosWindowBase* CreateLogosWindow() = 0;
    // The start-up loading screen.
    virtual GUILoadingWindowBase* CreateLoadingWindow() = 0;
    // The level loading screen.
    virtual GUILoadingWindowBase* CreateGameLogicLoadingWindow() = 0;
    virtual GUITutorialWindowBase* CreateTutorialWindow() = 0;
    virtual GUIWelcomeWindowBase* CreateWelcomeWindow() = 0;
    virtual GUIExitWindowBase* CreateExitWindow() = 0;
    virtual GUIMainMenuWindowBase* CreateMainMenuWindow() = 0;
    virtual GUIProfilesWindowBase* CreateProfilesWindow() = 0;
    virtual GUINewProfileWindowBase* CreateNewProfileWindow() = 0;
    virtual GUIRenameProfileWindowBase* CreateRenameProfileWindow() = 0;
    virtual GUIDeleteProfileWindowBase* CreateDeleteProfileWindow() = 0;
    virtual GUIProfileNameConflictWindowBase* CreateProfileNameConflictWindow() = 0;
    virtual GUIStartGameLogicWindowBase* CreateStartGameLogicWindow() = 0;
    virtual GUIContinueGameLogicWindowBase* CreateContinueGameLogicWindow() = 0;
    virtual GUIHighScoresWindowBase* CreateHighScoresWindow() = 0;
    virtual GUIOptionsWindowBase* CreateOptionsWindow() = 0;
    virtual GUIHelpWindowBase* CreateHelpWindow() = 0;
    virtual GUIGameLogicWindowBase* CreateGameLogicWindow() = 0;
    virtual GUIGameLogicPauseWindowBase* CreateGameLogicPauseWindow() = 0;
    virtual GUIGameLogicMenuWindowBase* CreateGameLogicMenuWindow() = 0;
    virtual GUIGameLogicMenuExitWindowBase* CreateGameLogicMenuExitWindow() = 0;
    virtual GUIGameLogicRestartWindowBase* CreateGameLogicRestartWindow() = 0;
    virtual GUIGameLogicGameExitWindowBase* CreateGameLogicGameExitWindow() = 0;
    virtual GUILevelCompleteWindowBase* CreateLevelCompleteWindow() = 0;
    virtual GUIStageCompleteWindowBase* CreateStageCompleteWindow() = 0;
    virtual GUIGameCompleteWindowBase* CreateGameCompleteWindow() = 0;
    virtual GUIGameOverWindowBase* CreateGameOverWindow() = 0;
    // The data keeper of one day.
    virtual GameTools::DataKeeper* CreateGameLogicData(StageRecord* stage, LevelRecord* level) = 0;
    // The logic of one day.
    virtual GameLogicBase* CreateGameLogic(StageRecord* stage, LevelRecord* level,
                                           int carriedValue) = 0;
    // A new zero-filled level result.
    virtual LevelResult* CreateLevelResult();
    // Fills the result from the running day.
    virtual void FillLevelResult(LevelResult* result);

    // Answers the framework's console commands that are pending.
    virtual void ProcessConsoleCommands();
    // Logs the cheat-mode help.
    virtual void PrintCheatModeHelp();
    virtual float GetDefaultMusicVolume();
    virtual float GetDefaultSoundVolume();
    // Makes the lost render device again.
    virtual void RestoreRenderDevice();

    // One pass handing each existing screen's result to its handler.
    virtual void DispatchWindowResults();
    // One pass clearing the results that were seen.
    virtual void AcknowledgeWindowResults();
    // Updates the tutorial, every existing screen and the day's logic.
    virtual void UpdateWindows();

    virtual void HandleLogosWindow();
    virtual void HandleLoadingWindow();
    virtual void HandleWelcomeWindow();
    virtual void HandleExitWindow();
    virtual void HandleMainMenuWindow();
    virtual void HandleProfilesWindow();
    virtual void HandleGameLogicLoadingWindow();
    virtual void HandleNewProfileWindow();
    virtual void HandleRenameProfileWindow();
    virtual void HandleDeleteProfileWindow();
    virtual void HandleProfileNameConflictWindow();
    virtual void HandleStartGameLogicWindow();
    virtual void HandleContinueGameLogicWindow();
    virtual void HandleHighScoresWindow();
    virtual void HandleOptionsWindow();
    virtual void HandleHelpWindow();
    virtual void HandleGameLogicWindow();
    virtual void HandleGameLogicPauseWindow();
    virtual void HandleGameLogicMenuWindow();
    virtual void HandleGameLogicMenuExitWindow();
    virtual void HandleGameLogicRestartWindow();
    virtual void HandleGameLogicGameExitWindow();
    // The day was won: the profile advances and the level-complete screen opens.
    virtual void OnLevelWon();
    // Steps the current level back and returns to the start screen.
    virtual void ReturnToPreviousLevel();
    // The day was lost: the game-over screen opens.
    virtual void OnLevelLost();
    virtual void HandleLevelCompleteWindow();
    virtual void HandleStageCompleteWindow();
    virtual void HandleGameCompleteWindow();
    virtual void HandleGameOverWindow();

    // "audio\<folder>\<name>.wav" when that file exists below the data
    // folder, else the same with ".ogg".
    std::string GetSoundFileName(const std::string& folderName, const std::string& soundName) const;
    // Whether the console command "exit" is pending.
    bool IsExitRequested() const;

    // The phrase that switches cheat mode on when typed.
    static constexpr const char* kCheatPhrase = "let me in ok";

protected:
    // Hides the HUD and deletes the day's logic.
    void EndDay();
    // Hides the screen, enables the HUD and lets the day run again.
    void ResumeDay(GUIFrameworkWindow* screen);
    // Starts a day from the start screen: a new data keeper, its lists queued
    // and the level loading screen opened.
    void StartDay();
    // Watches the letters of the cheat phrase while the console is disabled.
    void WatchCheatPhrase();
    // Whether the frame ends early for a window without focus (after
    // pausing what a focus loss pauses).
    bool HandleFocus();
    // Pauses (rest true) or resumes the sound device, once each way.
    void RestSoundDevice(bool rest);

    std::string makerName;
    std::string productTitle;
    int versionNumber;
    std::string publisherName;
    std::string registryPath;
    std::string gameFolder;
    // The application-data folder, the maker and the title; once the engine
    // runs, the publisher is appended and it is the save folder.
    std::string perUserFolder;

    QuenzaEngine::Engine* engine = nullptr;
    QuenzaEngine::TextureManager* textureManager = nullptr;    // the shader manager's
    QuenzaEngine::GUISoundManager* guiSoundManager = nullptr;  // the GUI manager's
    bool showStatistics = false;
    LanguageManager* languageManager = nullptr;
    AudioManager* audioManager = nullptr;
    GUITools::GUIToolManager* guiToolManager = nullptr;
    GUITools::GUIFontTool* fontTool = nullptr;  // the tool manager's
    GUITools::GUITextTool* textTool = nullptr;  // the tool manager's
    GameTools::DataKeeper* dataKeeper = nullptr;
    GameTools::DataKeeper* levelDataKeeper = nullptr;
    GameTools::DataKeeper* previousLevelDataKeeper = nullptr;
    LevelManagerBase* levelManager = nullptr;
    ProfileManagerBase* profileManager = nullptr;
    HighScoresTable* highScoresTable = nullptr;
    Tutorial* tutorial = nullptr;
    GUITutorialWindowBase* tutorialWindow = nullptr;
    GUIGameCursorBase* gameCursor = nullptr;

    GUILogosWindowBase* logosWindow = nullptr;
    GUILoadingWindowBase* loadingWindow = nullptr;
    GUILoadingWindowBase* gameLogicLoadingWindow = nullptr;
    GUIWelcomeWindowBase* welcomeWindow = nullptr;
    GUIExitWindowBase* exitWindow = nullptr;
    GUIMainMenuWindowBase* mainMenuWindow = nullptr;
    GUIProfilesWindowBase* profilesWindow = nullptr;
    GUINewProfileWindowBase* newProfileWindow = nullptr;
    GUIRenameProfileWindowBase* renameProfileWindow = nullptr;
    GUIDeleteProfileWindowBase* deleteProfileWindow = nullptr;
    GUIProfileNameConflictWindowBase* profileNameConflictWindow = nullptr;
    GUIStartGameLogicWindowBase* startGameLogicWindow = nullptr;
    GUIContinueGameLogicWindowBase* continueGameLogicWindow = nullptr;
    GUIHighScoresWindowBase* highScoresWindow = nullptr;
    GUIOptionsWindowBase* optionsWindow = nullptr;
    GUIHelpWindowBase* helpWindow = nullptr;
    GUIGameLogicWindowBase* gameLogicWindow = nullptr;
    GUIGameLogicPauseWindowBase* gameLogicPauseWindow = nullptr;
    GUIGameLogicMenuWindowBase* gameLogicMenuWindow = nullptr;
    GUIGameLogicMenuExitWindowBase* gameLogicMenuExitWindow = nullptr;
    GUIGameLogicRestartWindowBase* gameLogicRestartWindow = nullptr;
    GUIGameLogicGameExitWindowBase* gameLogicGameExitWindow = nullptr;
    GUILevelCompleteWindowBase* levelCompleteWindow = nullptr;
    GUIStageCompleteWindowBase* stageCompleteWindow = nullptr;
    GUIGameCompleteWindowBase* gameCompleteWindow = nullptr;
    GUIGameOverWindowBase* gameOverWindow = nullptr;

    GameLogicBase* gameLogic = nullptr;

    bool focusLost = false;
    bool timerPausedBeforeFocusLoss = false;
    // When the focus was last lost (timeGetTime).
    std::uint32_t focusLostAt = 0;
    // Whether the sound device is paused while the window has no focus.
    bool soundDeviceResting = false;
    int videoModeChangeFrameCount = 0;
    std::string typedCheatLetters;
};

}  // namespace GameFramework
