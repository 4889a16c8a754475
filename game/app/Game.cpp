/*
 * Fills in the framework's hooks for the café game: a factory for each manager and screen, the
 * engine settings, the default volumes, the cheat help and the game's own screens. Most screens
 * are built with the audio manager, the café data, the tool manager, the shared menu-window
 * manager and the background's front widget as parent. CreateLoadingWindow builds the background,
 * the menu-window manager, the notice and, on a first start, the introduction. Every factory that
 * uses GetScreenParent or that manager therefore depends on it having run. CreateWindows later
 * adds the cursor's particles, the extra background layers and the game's remaining screens.
 */
#include "game/app/Game.h"

#include <memory>

#include "engine/core/EngineSettings.h"
#include "engine/core/Error.h"
#include "engine/core/MessageManager.h"
#include "engine/core/Timer.h"
#include "engine/core/TimerManager.h"
#include "engine/gui/Engine.h"
#include "framework/GameBaseScreens.h"
#include "framework/LanguageManager.h"
#include "game/app/GUIBackground.h"
#include "game/app/GUIContinueGameLogicWindow.h"
#include "game/app/GUIDeleteProfileWindow.h"
#include "game/app/GUIExitWindow.h"
#include "game/app/GUIGameCompleteWindow.h"
#include "game/app/GUIGameLoadingWindow.h"
#include "game/app/GUIGameLogicGameExitWindow.h"
#include "game/app/GUIGameLogicLoadingWindow.h"
#include "game/app/GUIGameLogicMenuExitWindow.h"
#include "game/app/GUIGameLogicMenuWindow.h"
#include "game/app/GUIGameLogicPauseWindow.h"
#include "game/app/GUIGameLogicRestartWindow.h"
#include "game/app/GUIGameLogicWindow.h"
#include "game/app/GUIGameOverWindow.h"
#include "game/app/GUIHelpWindow.h"
#include "game/app/GUIHighScoresWindow.h"
#include "game/app/GUILevelCompleteWindow.h"
#include "game/app/GUILogosWindow.h"
#include "game/app/GUIMainMenuWindow.h"
#include "game/app/GUINewProfileWindow.h"
#include "game/app/GUINoticeWindow.h"
#include "game/app/GUIOptionsWindow.h"
#include "game/app/GUIProfileNameConflictWindow.h"
#include "game/app/GUIProfilesWindow.h"
#include "game/app/GUIRenameProfileWindow.h"
#include "game/app/GUIResetProfileWindow.h"
#include "game/app/GUIStageCompleteWindow.h"
#include "game/app/GUIStartGameLogicWindow.h"
#include "game/app/GUITutorialWindow.h"
#include "game/app/GUIWelcomeWindow.h"
#include "game/app/LevelManager.h"
#include "game/gameplay/GameData.h"
#include "game/gameplay/GameLogicData.h"
#include "game/gameplay/ProfileManager.h"
#include "game/windows/GUIDayCompleteWindow.h"
#include "game/windows/GUIFinalWindow.h"
#include "game/windows/GUIGameCursor.h"
#include "game/windows/GUIHouseWindow.h"
#include "game/windows/GUIIntroductionWindow.h"
#include "game/windows/GUIMechanicWindow.h"
#include "game/windows/GUIMeetingWindow.h"
#include "game/windows/GUIMenuWindowManager.h"
#include "game/windows/GUIUpgradeWindow.h"
#include "game/windows/GameScreenIds.h"

namespace Mirabon {

using namespace GameFramework;

// Delegates to the deferred constructor so the base is built in one place, then runs Initialize at
// once. A subclass that passes DeferredStart calls Initialize itself instead.
Game::Game(const std::string& makerName, const std::string& productTitle, int versionNumber,
           const std::string& registryPath, const std::string& gameFolder,
           const std::string& publisherName)
    : Game(makerName, productTitle, versionNumber, registryPath, gameFolder, publisherName,
           DeferredStart{}) {
    Initialize();
}

// Builds the framework base only; none of the game's own objects exist until Initialize is called.
Game::Game(const std::string& makerName, const std::string& productTitle, int versionNumber,
           const std::string& registryPath, const std::string& gameFolder,
           const std::string& publisherName, DeferredStart)
    : GameBase(makerName, productTitle, versionNumber, registryPath, gameFolder, publisherName) {}

// Frees only what Game allocated into its own fields. Each of the game's screens is deleted before
// the menu-window manager, which several of them were given. Deleting a null pointer does nothing,
// so a screen that was never built, such as the introduction after a later start, passes without
// effect.
Game::~Game() {
    delete noticeWindow;
    delete resetProfileWindow;
    delete finalWindow;
    delete mechanicWindow;
    delete meetingWindow;
    delete dayCompleteWindow;
    delete upgradeWindow;
    delete introductionWindow;
    delete houseWindow;
    delete menuWindowManager;
    // A widget's removal orphans its children: the screens' windows below the
    // front widget stay for the framework to remove.
    delete background;
}

void Game::Update() {
    GameBase::Update();
    // A run time of zero or below never ends the run. With 90.0, the first frame on which the main
    // clock reads 90 seconds or more requests the exit, and every later frame requests it again.
    // With no engine, nothing is requested.
    if (runTime > 0.0 && engine != nullptr &&
        QuenzaEngine::TimerManager::GetInstance()->GetClock()->GetTime() >= runTime) {
        engine->RequestExit();
    }
}

void Game::FillEngineSettings(QuenzaEngine::EngineSettings& settings) {
    GameBase::FillEngineSettings(settings);
    // Set after the base's fill, so these two values replace whatever the base put there.
    settings.defaultVideoMode = "1024x768x32";
    settings.iconResourceId = kIconResourceId;
}

void Game::PrintCheatModeHelp() {
    GameBase::PrintCheatModeHelp();
    QuenzaEngine::MessageManager* log = QuenzaEngine::MessageManager::GetInstance();
    // Each empty entry below is printed as this line of 39 dashes.
    const std::string rule(39, '-');
    // An empty line stands for a rule.
    for (const std::string line : {
             "",
             "- Press in start game screen",
             "- \"F1\" - add $1000",
             "- \"F1\" + \"LEFT SHIFT\" - subtract $1000",
             "- \"F2\" - add $100",
             "- \"F2\" + \"LEFT SHIFT\" - subtract $100",
             "- \"F3\" - add $10",
             "- \"F3\" + \"LEFT SHIFT\" - subtract $10",
             "- \"F4\" - add 100 points of qualification",
             "- \"F4\" + \"LEFT SHIFT\" - subtract 100 points of qualification",
             "- \"F5\" - add 10 points of qualification",
             "- \"F5\" + \"LEFT SHIFT\" - subtract 10 points of qualification",
             "- \"F6\" - set maximal mood",
             "- \"F6\" + \"LEFT SHIFT\" - set minimal mood",
             "",
             "- Press in game play",
             "- \"F9\" - add extra 20 seconds for day time",
             "- \"F10\" - day complete",
             "",
             "- Use \"Page Up\" to see remainder cheats",
         }) {
        log->LogHighlight(line.empty() ? rule : line);
    }
}

// A fresh configuration starts music at 0.32 and sound at 0.26 of full volume.
float Game::GetDefaultMusicVolume() {
    return kDefaultMusicVolume;
}

float Game::GetDefaultSoundVolume() {
    return kDefaultSoundVolume;
}

LevelManagerBase* Game::CreateLevelManager() {
    return new LevelManager();
}

ProfileManagerBase* Game::CreateProfileManager() {
    return new ProfileManager(audioManager, perUserFolder);
}

// A list that fails to load throws before the keeper is handed over: it is
// freed here rather than lost.
GameTools::DataKeeper* Game::CreateDataKeeper() {
    auto keeper = std::make_unique<GameData>(languageManager->GetLanguage());
    AddGameResourceLists(keeper.get());
    // release runs only after every list was added; from here on the caller owns the keeper.
    return keeper.release();
}

// The background's basic layers and the introduction comic are on screen
// before the queued lists load, so their lists load at once.
void Game::AddGameResourceLists(GameTools::DataKeeper* keeper) const {
    keeper->LoadResources("data\\ui\\background\\resources_basic.xml", true);
    keeper->LoadResources("data\\ui\\background\\resources_additional.xml", false);
    // Only a first start loads the comic's list. profileManager is read here, so it must already
    // exist when the data keeper is made.
    if (profileManager->IsFirstStart()) {
        keeper->LoadResources("data\\ui\\resources_introduction_comics.xml", true);
    }
    for (const char* list : {
             "data\\background\\resources.xml",
             "data\\house\\resources.xml",
             "data\\final\\resources.xml",
             "data\\game_objects\\provisions_resources.xml",
             "data\\game_objects\\room_resources.xml",
             "data\\game_objects\\customers_resources.xml",
         }) {
        // These six game lists, like the additional background layers, are queued rather than
        // loaded at once.
        keeper->LoadResources(list, false);
    }
}

GUIGameCursorBase* Game::CreateGameCursor() {
    return new GUIGameCursor();
}

GUILogosWindowBase* Game::CreateLogosWindow() {
    return new GUILogosWindow(audioManager);
}

GUILoadingWindowBase* Game::CreateLoadingWindow() {
    // The background is made here because the loading screen, the notice and the introduction
    // below already need its front widget as parent. Before this line, GetScreenParent would
    // dereference a null background.
    background = new GUIBackground(GetGameData());
    background->Show(true, false, 1.0f);
    // Made once here and handed to the loading screen and to the later menu screens, which all
    // share this one instance.
    menuWindowManager = new GUIMenuWindowManager(GetGameData());
    // The notice of the files is ready from the start: on a first start it
    // comes before the comic.
    noticeWindow =
        new GUINoticeWindow(audioManager, GetGameData(), guiToolManager, GetScreenParent());
    // On any other start, introductionWindow stays null. On a first start the introduction is
    // shown at once, with the logos screen as its opener.
    if (profileManager->IsFirstStart()) {
        introductionWindow = new GUIIntroductionWindow(audioManager, profileManager, GetGameData(),
                                                       guiToolManager, GetScreenParent());
        introductionWindow->Show(ScreenLogos);
    }
    return new GUIGameLoadingWindow(audioManager, GetGameData(), guiToolManager, menuWindowManager,
                                    GetScreenParent());
}

void Game::CreateWindows() {
    // The cursor's particles and the background's additional layers come first, then the
    // framework's screens, then the game's own. The game's own screens take the menu-window
    // manager from CreateLoadingWindow.
    GetGameCursor()->CreateParticles(dataKeeper);
    background->CreateAdditionalLayers();
    GameBase::CreateWindows();
    // The house screen receives startGameLogicWindow as it stands after the base call. Like the
    // final screen, it also gets the game cursor.
    houseWindow = new GUIHouseWindow(audioManager, profileManager, GetGameData(), guiToolManager,
                                     menuWindowManager, GetScreenParent(), GetGameCursor(),
                                     startGameLogicWindow);
    upgradeWindow = new GUIUpgradeWindow(audioManager, profileManager, GetGameData(),
                                         guiToolManager, menuWindowManager, GetScreenParent());
    dayCompleteWindow =
        new GUIDayCompleteWindow(audioManager, profileManager, GetGameData(), guiToolManager,
                                 menuWindowManager, GetScreenParent());
    meetingWindow = new GUIMeetingWindow(audioManager, profileManager, GetGameData(),
                                         guiToolManager, menuWindowManager, GetScreenParent());
    mechanicWindow = new GUIMechanicWindow(audioManager, profileManager, GetGameData(),
                                           guiToolManager, menuWindowManager, GetScreenParent());
    finalWindow = new GUIFinalWindow(audioManager, profileManager, GetGameData(), guiToolManager,
                                     menuWindowManager, GetScreenParent(), GetGameCursor());
    // The last of the game's own screens built here; the destructor deletes it right after the
    // notice.
    resetProfileWindow =
        new GUIResetProfileWindow(audioManager, profileManager, GetGameData(), guiToolManager,
                                  menuWindowManager, GetScreenParent());
}

GUILoadingWindowBase* Game::CreateGameLogicLoadingWindow() {
    // The static_cast holds only because CreateLevelManager returns a LevelManager. The same
    // assumption lies behind the casts in CreateStartGameLogicWindow and
    // CreateStageCompleteWindow.
    return new GUIGameLogicLoadingWindow(static_cast<LevelManager*>(levelManager));
}

GUITutorialWindowBase* Game::CreateTutorialWindow() {
    // Unlike the menu screens, the tutorial window gets the framework's tutorial and no
    // menu-window manager.
    return new GUITutorialWindow(tutorial, audioManager, GetGameData(), guiToolManager,
                                 GetScreenParent());
}

GUIWelcomeWindowBase* Game::CreateWelcomeWindow() {
    return new GUIWelcomeWindow(profileManager, audioManager, GetGameData(), guiToolManager,
                                menuWindowManager, GetScreenParent());
}

GUIExitWindowBase* Game::CreateExitWindow() {
    return new GUIExitWindow(audioManager, GetGameData(), guiToolManager, menuWindowManager,
                             GetScreenParent());
}

GUIMainMenuWindowBase* Game::CreateMainMenuWindow() {
    return new GUIMainMenuWindow(profileManager, audioManager, GetGameData(), guiToolManager,
                                 menuWindowManager, GetScreenParent());
}

GUIProfilesWindowBase* Game::CreateProfilesWindow() {
    return new GUIProfilesWindow(audioManager, profileManager, GetGameData(), guiToolManager,
                                 menuWindowManager, GetScreenParent());
}

GUINewProfileWindowBase* Game::CreateNewProfileWindow() {
    return new GUINewProfileWindow(profileManager, audioManager, GetGameData(), guiToolManager,
                                   menuWindowManager, GetScreenParent());
}

GUIRenameProfileWindowBase* Game::CreateRenameProfileWindow() {
    return new GUIRenameProfileWindow(profileManager, audioManager, GetGameData(), guiToolManager,
                                      menuWindowManager, GetScreenParent());
}

GUIDeleteProfileWindowBase* Game::CreateDeleteProfileWindow() {
    return new GUIDeleteProfileWindow(profileManager, audioManager, GetGameData(), guiToolManager,
                                      menuWindowManager, GetScreenParent());
}

GUIProfileNameConflictWindowBase* Game::CreateProfileNameConflictWindow() {
    return new GUIProfileNameConflictWindow(audioManager, GetGameData(), guiToolManager,
                                            menuWindowManager, GetScreenParent());
}

GUIStartGameLogicWindowBase* Game::CreateStartGameLogicWindow() {
    return new GUIStartGameLogicWindow(audioManager, static_cast<LevelManager*>(levelManager),
                                       profileManager, GetGameData(), guiToolManager,
                                       menuWindowManager, GetScreenParent());
}

GUIContinueGameLogicWindowBase* Game::CreateContinueGameLogicWindow() {
    return new GUIContinueGameLogicWindow(audioManager, profileManager, GetGameData(),
                                          guiToolManager, menuWindowManager, GetScreenParent());
}

GUIHighScoresWindowBase* Game::CreateHighScoresWindow() {
    // Of the screens made here, only high scores receives the framework's highScoresTable.
    return new GUIHighScoresWindow(profileManager, audioManager, highScoresTable, GetGameData(),
                                   guiToolManager, menuWindowManager, GetScreenParent());
}

GUIOptionsWindowBase* Game::CreateOptionsWindow() {
    return new GUIOptionsWindow(audioManager, profileManager, GetGameData(), guiToolManager,
                                menuWindowManager, GetScreenParent());
}

GUIHelpWindowBase* Game::CreateHelpWindow() {
    // Help, game complete and game over are built without arguments and receive none of the game's
    // services.
    return new GUIHelpWindow();
}

GUIGameLogicWindowBase* Game::CreateGameLogicWindow() {
    return new GUIGameLogicWindow(profileManager, GetGameData(), guiToolManager, menuWindowManager,
                                  GetScreenParent());
}

GUIGameLogicPauseWindowBase* Game::CreateGameLogicPauseWindow() {
    return new GUIGameLogicPauseWindow(audioManager, GetGameData(), guiToolManager,
                                       menuWindowManager, GetScreenParent());
}

GUIGameLogicMenuWindowBase* Game::CreateGameLogicMenuWindow() {
    return new GUIGameLogicMenuWindow(audioManager, profileManager, GetGameData(), guiToolManager,
                                      menuWindowManager, GetScreenParent());
}

GUIGameLogicMenuExitWindowBase* Game::CreateGameLogicMenuExitWindow() {
    return new GUIGameLogicMenuExitWindow(audioManager, GetGameData(), guiToolManager,
                                          menuWindowManager, GetScreenParent());
}

GUIGameLogicRestartWindowBase* Game::CreateGameLogicRestartWindow() {
    return new GUIGameLogicRestartWindow(audioManager, GetGameData(), guiToolManager,
                                         menuWindowManager, GetScreenParent());
}

GUIGameLogicGameExitWindowBase* Game::CreateGameLogicGameExitWindow() {
    return new GUIGameLogicGameExitWindow(audioManager, GetGameData(), guiToolManager,
                                          menuWindowManager, GetScreenParent());
}

GUILevelCompleteWindowBase* Game::CreateLevelCompleteWindow() {
    // The level-complete screen takes the level manager uncast, together with the profile manager.
    return new GUILevelCompleteWindow(audioManager, levelManager, profileManager, GetGameData(),
                                      guiToolManager, menuWindowManager, GetScreenParent());
}

GUIStageCompleteWindowBase* Game::CreateStageCompleteWindow() {
    return new GUIStageCompleteWindow(static_cast<LevelManager*>(levelManager));
}

GUIGameCompleteWindowBase* Game::CreateGameCompleteWindow() {
    return new GUIGameCompleteWindow();
}

GUIGameOverWindowBase* Game::CreateGameOverWindow() {
    return new GUIGameOverWindow();
}

GameTools::DataKeeper* Game::CreateGameLogicData(StageRecord* stage, LevelRecord* level) {
    // Each day gets its own data, built for the current language and for the stage's and level's
    // indices. Both records are dereferenced, so neither may be null.
    return new GameLogicData(languageManager->GetLanguage(), stage->stageIndex, level->levelIndex);
}

GameData* Game::GetGameData() const {
    // Holds because CreateDataKeeper builds a GameData. While dataKeeper is still null, the cast
    // gives null too.
    return static_cast<GameData*>(dataKeeper);
}

GUIGameCursor* Game::GetGameCursor() const {
    // Holds because CreateGameCursor builds a GUIGameCursor.
    return static_cast<GUIGameCursor*>(gameCursor);
}

QuenzaEngine::GUIWindow* Game::GetScreenParent() const {
    // Valid only after CreateLoadingWindow has built the background; the widget returned is the
    // parent of every screen's window.
    return background->GetFrontWindow();
}

}  // namespace Mirabon
