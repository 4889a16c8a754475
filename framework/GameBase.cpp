/*
 * Runs the application object's start-up and tear-down, plus a few overridable defaults. The
 * constructor only composes the per-user folder. Initialize builds the engine from
 * FillEngineSettings, appends the publisher to that folder and creates the services in dependency
 * order before showing the logos. CreateWindows, called separately, fills the remaining screen
 * pointers through the game's factories. The destructor deletes each owned object and only nulls
 * pointers borrowed from the engine's managers or the tool manager.
 */
#include "framework/GameBase.h"

#include "engine/core/EngineSettings.h"
#include "engine/core/Error.h"
#include "engine/core/FileManager.h"
#include "engine/core/FileNotices.h"
#include "engine/core/Paths.h"
#include "engine/core/Strings.h"
#include "engine/core/Window.h"
#include "engine/graphics/ShaderDescriptor.h"
#include "engine/graphics/ShaderManager.h"
#include "engine/gui/Console.h"
#include "engine/gui/Engine.h"
#include "engine/gui/GUIManager.h"
#include "framework/AudioManager.h"
#include "framework/GUIGameCursorBase.h"
#include "framework/GUITutorialWindowBase.h"
#include "framework/GameBaseScreens.h"
#include "framework/GameLogicBase.h"
#include "framework/HighScoresTable.h"
#include "framework/LanguageManager.h"
#include "framework/LevelManagerBase.h"
#include "framework/ProfileBase.h"
#include "framework/ProfileManagerBase.h"
#include "framework/Tutorial.h"
#include "gametools/DataKeeper.h"
#include "guitools/GUIFontTool.h"
#include "guitools/GUITextTool.h"
#include "guitools/GUIToolManager.h"

namespace GameFramework {

using namespace QuenzaEngine;

namespace {

// Nulling after the delete keeps the member from dangling. Because deleting a null pointer does
// nothing, the destructor also works after a start-up that stopped part way.
template <class T>
void DeleteOwned(T*& pointer) {
    delete pointer;
    pointer = nullptr;
}

constexpr unsigned kHighScoresPerKey = 10;

}  // namespace

GameBase::GameBase(const std::string& makerName, const std::string& productTitle, int versionNumber,
                   const std::string& registryPath, const std::string& gameFolder,
                   const std::string& publisherName)
    : makerName(makerName),
      productTitle(productTitle),
      versionNumber(versionNumber),
      publisherName(publisherName),
      registryPath(registryPath),
      gameFolder(gameFolder) {
    // An unknown application-data folder leaves the per-user folder empty:
    // it must never become a folder at the root of the file system.
    const std::string applicationData = GetApplicationDataFolder();
    // With application-data folder D, maker M and title T, the per-user folder is "D\M\T".
    if (!applicationData.empty()) {
        perUserFolder = applicationData + "\\" + makerName + "\\" + productTitle;
    }
}

// The borrowed pointers (fontTool, textTool, textureManager, guiSoundManager) are only set to
// null, because their owners free them.
GameBase::~GameBase() {
    DeleteOwned(gameLogic);
    DeleteOwned(levelCompleteWindow);
    DeleteOwned(stageCompleteWindow);
    DeleteOwned(gameCompleteWindow);
    DeleteOwned(gameOverWindow);
    DeleteOwned(gameLogicGameExitWindow);
    DeleteOwned(gameLogicRestartWindow);
    DeleteOwned(gameLogicMenuExitWindow);
    DeleteOwned(gameLogicMenuWindow);
    DeleteOwned(gameLogicPauseWindow);
    DeleteOwned(gameLogicWindow);
    DeleteOwned(helpWindow);
    DeleteOwned(optionsWindow);
    DeleteOwned(highScoresWindow);
    DeleteOwned(continueGameLogicWindow);
    DeleteOwned(startGameLogicWindow);
    DeleteOwned(profileNameConflictWindow);
    DeleteOwned(profilesWindow);
    DeleteOwned(newProfileWindow);
    DeleteOwned(renameProfileWindow);
    DeleteOwned(deleteProfileWindow);
    DeleteOwned(mainMenuWindow);
    DeleteOwned(exitWindow);
    DeleteOwned(welcomeWindow);
    DeleteOwned(gameLogicLoadingWindow);
    DeleteOwned(loadingWindow);
    DeleteOwned(logosWindow);
    DeleteOwned(gameCursor);
    DeleteOwned(tutorialWindow);
    DeleteOwned(tutorial);
    DeleteOwned(highScoresTable);
    DeleteOwned(profileManager);
    DeleteOwned(levelManager);
    DeleteOwned(dataKeeper);
    DeleteOwned(levelDataKeeper);
    DeleteOwned(previousLevelDataKeeper);
    DeleteOwned(guiToolManager);
    // These belonged to the tool manager deleted just above.
    fontTool = nullptr;
    textTool = nullptr;
    DeleteOwned(languageManager);
    DeleteOwned(audioManager);
    DeleteOwned(engine);
    textureManager = nullptr;
    guiSoundManager = nullptr;
}

void GameBase::Initialize() {
    // The constructor leaves the folder empty when the application-data folder is unknown.
    // Stopping here keeps the engine from being given an empty configuration and log folder.
    if (perUserFolder.empty()) {
        throw Error(
            "Failed to find the user's application data folder (neither XDG_DATA_HOME nor HOME "
            "names a usable folder)");
    }
    // A run tells of each file it cannot save or read anew.
    FileNotices::Reset();
    // The log and the configuration file lie in the per-user folder, which
    // does not exist yet on the first run.
    CreateFolders(perUserFolder + "\\");
    {
        EngineSettings settings;
        FillEngineSettings(settings);
        engine = new Engine(settings);
    }
    // Read only once the engine exists; these are borrowed, never deleted here.
    textureManager = ShaderManager::GetInstance()->GetTextureManager();
    guiSoundManager = GUIManager::GetInstance()->GetSoundManager();

    languageManager = new LanguageManager(registryPath);
    // From here on, perUserFolder is the save folder. The high-score table below gets "D\M\T\P"
    // with publisher P, while the engine kept "D\M\T" for its configuration and log.
    perUserFolder += "\\" + publisherName;
    RegisterConsoleCommands();

    // Needs the language manager's language. It must come before the window title and
    // CreateConsole, which use its text and font tools.
    guiToolManager = new GUITools::GUIToolManager(languageManager->GetLanguage());
    fontTool = guiToolManager->GetFontTool();
    textTool = guiToolManager->GetTextTool();
    Window::GetInstance()->SetTitle(WideToNarrow(textTool->GetText("game_title")));
    // The GUI works at a fixed 800 by 600, independent of the default video mode given in
    // FillEngineSettings.
    GUIManager::GetInstance()->SetResolution(800.0f, 600.0f);
    CreateConsole();
    if (Console* console = Console::GetInstance()) {
        // Left disabled so that typed letters reach the cheat-phrase watcher, which works only
        // while the console is disabled.
        console->SetEnabled(false);
    }

    audioManager = new AudioManager(GetDefaultMusicVolume(), GetDefaultSoundVolume());
    levelManager = CreateLevelManager();
    profileManager = CreateProfileManager();
    highScoresTable = new HighScoresTable(kHighScoresPerKey, perUserFolder);
    // The tutorial is built on the profile manager, so it must follow CreateProfileManager.
    tutorial = new Tutorial(profileManager);

    dataKeeper = CreateDataKeeper();
    dataKeeper->LoadResources("data\\ui\\resources_basic.xml", true);
    dataKeeper->LoadResources("data\\ui\\resources_additional.xml", false);

    gameCursor = CreateGameCursor();
    logosWindow = CreateLogosWindow();
    loadingWindow = CreateLoadingWindow();
    // Runs after the audio manager and the two start-up screens exist, so a game's override can
    // use them.
    LoadSounds();
    // Only the logos and the start-up loading screen exist at this point; the other screens wait
    // for CreateWindows.
    logosWindow->Show(ScreenApplication);
}

// Runs before the publisher is appended: the configuration file and the log
// lie one level above the save folder.
void GameBase::FillEngineSettings(EngineSettings& settings) {
    settings.name = productTitle;
    settings.version = versionNumber;
    settings.baseFolder = gameFolder;
    settings.saveConfigOnExit = true;
    settings.configName = productTitle;
    settings.configFolder = perUserFolder;
    settings.logToFile = true;
    settings.logReopenPerMessage = false;
    settings.logFolder = perUserFolder;
    settings.logName = productTitle;
    settings.usePacks = true;
    settings.packFolder = "data";
    settings.packMemoryLimit = 16777216;
    settings.parentWindow = nullptr;
    settings.iconResourceId = 0;
    settings.forceVideoMode = false;
    settings.defaultVideoMode = "1024x768x32";
    settings.forceFullScreen = false;
    settings.fullScreenDefault = true;
    settings.allowLargeWindow = false;
    settings.requestStencil = false;
    settings.centerWindow = true;
    settings.windowPosition = EngineSettings::WindowPosition{};
    settings.sound3D = false;
}

void GameBase::CreateConsole() {
    const ShaderDescriptor background(true, "ui\\console\\console.jpg", "32bit", true);
    // Uses the font tool's "console" font, so the tool manager must already exist.
    engine->CreateConsole(engine->GetTitle(), background, fontTool->GetFontIndex("console"), L'_',
                          L']', L'^', "~", 0.95f, 308.0f, 1000.0f);
}

void GameBase::LoadSounds() {}

// Each pointer takes the factory's result as is. A null result simply leaves that screen absent,
// and the destructor accepts that.
void GameBase::CreateWindows() {
    gameLogicLoadingWindow = CreateGameLogicLoadingWindow();
    tutorialWindow = CreateTutorialWindow();
    welcomeWindow = CreateWelcomeWindow();
    exitWindow = CreateExitWindow();
    mainMenuWindow = CreateMainMenuWindow();
    profilesWindow = CreateProfilesWindow();
    newProfileWindow = CreateNewProfileWindow();
    renameProfileWindow = CreateRenameProfileWindow();
    deleteProfileWindow = CreateDeleteProfileWindow();
    profileNameConflictWindow = CreateProfileNameConflictWindow();
    startGameLogicWindow = CreateStartGameLogicWindow();
    continueGameLogicWindow = CreateContinueGameLogicWindow();
    highScoresWindow = CreateHighScoresWindow();
    optionsWindow = CreateOptionsWindow();
    helpWindow = CreateHelpWindow();
    gameLogicWindow = CreateGameLogicWindow();
    gameLogicPauseWindow = CreateGameLogicPauseWindow();
    gameLogicMenuWindow = CreateGameLogicMenuWindow();
    gameLogicMenuExitWindow = CreateGameLogicMenuExitWindow();
    gameLogicRestartWindow = CreateGameLogicRestartWindow();
    gameLogicGameExitWindow = CreateGameLogicGameExitWindow();
    levelCompleteWindow = CreateLevelCompleteWindow();
    stageCompleteWindow = CreateStageCompleteWindow();
    gameCompleteWindow = CreateGameCompleteWindow();
    gameOverWindow = CreateGameOverWindow();
}

LevelResult* GameBase::CreateLevelResult() {
    return new LevelResult();
}

void GameBase::FillLevelResult(LevelResult* result) {
    // Requires a current profile and a running day with a level: the profile and
    // gameLogic->GetLevel() are both dereferenced directly.
    result->resultKey = profileManager->GetCurrentProfile()->resultKey;
    result->stage = gameLogic->GetLevel()->stageIndex;
    result->level = gameLogic->GetLevel()->levelIndex;
    result->time = gameLogic->GetTime();
}

float GameBase::GetDefaultMusicVolume() {
    // Passed, along with the sound default, to the AudioManager constructor in Initialize; a game
    // overrides it to start at another volume.
    return 1.0f;
}

float GameBase::GetDefaultSoundVolume() {
    return 1.0f;
}

std::string GameBase::GetSoundFileName(const std::string& folderName,
                                       const std::string& soundName) const {
    // For folder "music" and name "menu", the code checks "data\audio\music\menu.wav". It returns
    // "audio\music\menu.wav" if that file exists, otherwise "audio\music\menu.ogg" without
    // checking that the .ogg exists. The returned path does not carry the "data\" prefix used in
    // the check.
    const std::string path = "audio\\" + folderName + "\\" + soundName;
    if (FileManager::GetInstance()->FileExists("data\\" + path + ".wav")) {
        return path + ".wav";
    }
    return path + ".ogg";
}

bool GameBase::IsExitRequested() const {
    // Dereferences the engine, so it may be called only after Initialize.
    return engine->IsExitRequested();
}

}  // namespace GameFramework
