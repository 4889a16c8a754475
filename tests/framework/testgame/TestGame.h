#pragma once
// A small game on the framework for the application tests: every screen
// factory returns a recording screen (it logs its show, hide and open with
// the opener, and posts a scripted result at its next update or at once
// inside its show), the day's logic is a fake whose state and score the test
// sets, and the data is the fixture tree beside this file with the fonts
// mkfont built. GameRun starts it headless on the engine's frame driver and
// runs whole frames.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/EngineSettings.h"
#include "engine/gui/FrameDriver.h"
#include "framework/FrameworkTestSupport.h"
#include "framework/GUIGameCursorBase.h"
#include "framework/GUITutorialWindowBase.h"
#include "framework/GameBase.h"
#include "framework/GameBaseScreens.h"
#include "framework/GameLoaderBase.h"
#include "framework/GameLogicBase.h"
#include "framework/LevelManagerBase.h"
#include "gametools/DataKeeper.h"
#include "platform/ProgramPath.h"
#include "platform/Registry.h"
#include "platform/Win32Shell.h"
#include "tests/ScopedSettings.h"

namespace GameFramework::TestGame {

namespace fs = std::filesystem;

// What the screens did, in order, each with the frame it happened in.
struct ScreenEvent {
    int frame = 0;
    std::string text;  // "show main_menu 3", "hide logos", "open loading 2"
};

struct Journal {
    std::vector<ScreenEvent> events;
    int frame = 0;

    void Add(const std::string& text) { events.push_back({frame, text}); }
    // The texts from the index on.
    std::vector<std::string> Texts(std::size_t from = 0) const {
        std::vector<std::string> texts;
        for (std::size_t i = from; i < events.size(); ++i) {
            texts.push_back(events[i].text);
        }
        return texts;
    }
    // How many events have the text.
    int Count(const std::string& text) const {
        int count = 0;
        for (const ScreenEvent& event : events) {
            count += event.text == text ? 1 : 0;
        }
        return count;
    }
};

// The recording and scripting side of a test screen.
class ScreenRecorder {
public:
    ScreenRecorder(Journal* journal, std::string name)
        : journal(journal), screenName(std::move(name)) {}
    virtual ~ScreenRecorder() = default;

    // Posts the code at the screen's next update.
    void PostOnUpdate(int code) { nextUpdateCode = code; }
    // Posts the code at once inside the next show or open.
    void PostOnShow(int code) { showCode = code; }

    const std::string& GetScreenName() const { return screenName; }
    bool IsShown() const { return shown; }
    int GetUpdates() const { return updates; }

protected:
    void Record(const std::string& what, std::optional<int> opener = std::nullopt) {
        journal->Add(what + " " + screenName + (opener ? " " + std::to_string(*opener) : ""));
    }
    int TakeUpdateCode() {
        ++updates;
        const int code = nextUpdateCode;
        nextUpdateCode = 0;
        return code;
    }
    int TakeShowCode() {
        const int code = showCode;
        showCode = 0;
        return code;
    }

    Journal* journal;
    std::string screenName;
    bool shown = false;
    int updates = 0;

private:
    int nextUpdateCode = 0;
    int showCode = 0;
};

template <class Base>
class Recording : public Base, public ScreenRecorder {
public:
    template <class... Arguments>
    Recording(Journal* journal, const std::string& name, Arguments&&... arguments)
        : Base(std::forward<Arguments>(arguments)...), ScreenRecorder(journal, name) {}

    void Update() override {
        Base::Update();
        if (const int code = TakeUpdateCode()) {
            this->SetResultCode(code);
        }
        UpdateShown();
    }
    void Show(int opener) override {
        Base::Show(opener);
        Record("show", opener);
        Shown();
    }
    void Hide() override {
        Base::Hide();
        Record("hide");
        shown = false;
    }

protected:
    // What the screen does each frame while shown.
    virtual void UpdateShown() {}
    void Shown() {
        shown = true;
        if (const int code = TakeShowCode()) {
            this->PostResultNow(code);
        }
    }
};

// The logos: done after a few frames shown.
class LogosScreen : public Recording<GUILogosWindowBase> {
public:
    LogosScreen(Journal* journal, int frames)
        : Recording<GUILogosWindowBase>(journal, "logos"), frames(frames) {}

protected:
    void UpdateShown() override {
        if (shown && ++shownFrames == frames) {
            SetResultCode(ResultDone);
        }
    }

private:
    int frames;
    int shownFrames = 0;
};

// A loading screen: the start-up one loads a step each frame and reports
// done when finished; the level one loads at once when opened.
class LoadingScreen : public Recording<GUILoadingWindowBase> {
public:
    LoadingScreen(Journal* journal, const std::string& name, bool atOnce)
        : Recording<GUILoadingWindowBase>(journal, name), atOnce(atOnce) {}

    void Open(int opener, GameTools::DataKeeper* keeper) override {
        GUILoadingWindowBase::Open(opener, keeper);
        Record("open", opener);
        Shown();
        if (atOnce) {
            LoadAll();
            PostResultNow(ResultDone);
        }
    }
    int GetSteps() const { return steps; }

protected:
    void UpdateShown() override {
        if (!shown || atOnce || IsFinished()) {
            return;
        }
        LoadStep();
        ++steps;
        if (IsFinished()) {
            SetResultCode(ResultDone);
        }
    }

private:
    bool atOnce;
    int steps = 0;
};

// The pause: it comes in over as many of its updates while shown as it is
// told (none unless told).
class PauseScreen : public Recording<GUIGameLogicPauseWindowBase> {
public:
    using Recording::Recording;

    void SetComingInUpdates(int updates) { comingInUpdates = updates; }
    void Show(int opener) override {
        Recording::Show(opener);
        updatesShown = 0;
    }
    bool IsComingIn() override { return shown && updatesShown < comingInUpdates; }
    int GetUpdatesShown() const { return updatesShown; }

protected:
    void UpdateShown() override { updatesShown += shown ? 1 : 0; }

private:
    int comingInUpdates = 0;
    int updatesShown = 0;
};

// A screen with an opening operation: recorded as "open".
#define TESTGAME_OPENING_SCREEN(Class, Base, Parameters, Arguments) \
    class Class : public Recording<Base> {                          \
    public:                                                         \
        using Recording<Base>::Recording;                           \
        void Open Parameters override {                             \
            Base::Open Arguments;                                   \
            Record("open", opener);                                 \
            Shown();                                                \
        }                                                           \
    };

TESTGAME_OPENING_SCREEN(NewProfileScreen, GUINewProfileWindowBase, (int opener, bool afresh),
                        (opener, afresh))
TESTGAME_OPENING_SCREEN(RenameProfileScreen, GUIRenameProfileWindowBase,
                        (int opener, bool setName, const std::wstring& name),
                        (opener, setName, name))
TESTGAME_OPENING_SCREEN(DeleteProfileScreen, GUIDeleteProfileWindowBase,
                        (int opener, const std::wstring& name), (opener, name))
TESTGAME_OPENING_SCREEN(HighScoresScreen, GUIHighScoresWindowBase,
                        (int opener, HighScoreEntry* entry), (opener, entry))
TESTGAME_OPENING_SCREEN(LevelCompleteScreen, GUILevelCompleteWindowBase,
                        (int opener, const LevelRecord* record, float time), (opener, record, time))
TESTGAME_OPENING_SCREEN(StageCompleteScreen, GUIStageCompleteWindowBase,
                        (int opener, const LevelRecord* record), (opener, record))
TESTGAME_OPENING_SCREEN(HudScreen, GUIGameLogicWindowBase, (int opener, GameLogicBase* logic),
                        (opener, logic))
#undef TESTGAME_OPENING_SCREEN

// A day whose state and score the test sets.
class FakeLogic : public GameLogicBase {
public:
    using GameLogicBase::GameLogicBase;
    void Update() override {
        GameLogicBase::Update();
        ++updates;
    }
    void OnCheatKey(bool shift, int number) override {
        cheatKeys.push_back((shift ? "shift+F" : "F") + std::to_string(number));
    }
    int updates = 0;
    std::vector<std::string> cheatKeys;
};

class TestLevelManager : public LevelManagerBase {
public:
    TestLevelManager() { Load(); }
    StageRecord* CreateStage() override { return new StageRecord(); }
    LevelRecord* CreateLevel() override { return new LevelRecord(); }
};

// A keeper with custom loading steps, counting the keepers alive.
class TestData : public GameTools::DataKeeper {
public:
    TestData(const std::string& language, int customSteps) : DataKeeper(language) {
        customStepCount = customSteps;
        ++live;
    }
    ~TestData() override { --live; }
    bool LoadCustomStep(int) override { return true; }

    static inline int live = 0;
};

struct TestGameOptions {
    int logosFrames = 3;
    int customLoadingSteps = 2;
    // The game asks to exit after this many frames (0: never).
    int exitAfterFrames = 0;
};

class TestGame : public GameBase {
public:
    TestGame(const std::string& maker, const std::string& title, int version,
             const std::string& registryPath, const std::string& gameFolder,
             const std::string& publisher, Journal* journal, const TestGameOptions& options)
        : GameBase(maker, title, version, registryPath, gameFolder, publisher),
          journal(journal),
          options(options) {
        Initialize();
    }

    void Update() override {
        GameBase::Update();
        if (++frames == options.exitAfterFrames) {
            engine->RequestExit();
        }
    }

    // Windowed and small: the desktop of the headless driver.
    void FillEngineSettings(QuenzaEngine::EngineSettings& settings) override {
        GameBase::FillEngineSettings(settings);
        settings.defaultVideoMode = "800x600x32";
        settings.fullScreenDefault = false;
        engineSettings = settings;
    }

    LevelManagerBase* CreateLevelManager() override { return new TestLevelManager(); }
    ProfileManagerBase* CreateProfileManager() override {
        return new Testing::TestProfileManager(perUserFolder, audioManager);
    }
    GameTools::DataKeeper* CreateDataKeeper() override {
        return new TestData(languageManagerLanguage(), options.customLoadingSteps);
    }
    GUIGameCursorBase* CreateGameCursor() override { return new GUIGameCursorBase(); }
    GUILogosWindowBase* CreateLogosWindow() override {
        return Keep(new LogosScreen(journal, options.logosFrames));
    }
    GUILoadingWindowBase* CreateLoadingWindow() override {
        return Keep(new LoadingScreen(journal, "loading", false));
    }
    GUILoadingWindowBase* CreateGameLogicLoadingWindow() override {
        return Keep(new LoadingScreen(journal, "level_loading", true));
    }
    GUITutorialWindowBase* CreateTutorialWindow() override {
        return new GUITutorialWindowBase(tutorial);
    }
    GUIWelcomeWindowBase* CreateWelcomeWindow() override {
        return Keep(new Recording<GUIWelcomeWindowBase>(journal, "welcome", profileManager));
    }
    GUIExitWindowBase* CreateExitWindow() override {
        return Keep(new Recording<GUIExitWindowBase>(journal, "exit"));
    }
    GUIMainMenuWindowBase* CreateMainMenuWindow() override {
        return Keep(new Recording<GUIMainMenuWindowBase>(journal, "main_menu"));
    }
    GUIProfilesWindowBase* CreateProfilesWindow() override {
        return Keep(new Recording<GUIProfilesWindowBase>(journal, "profiles", profileManager));
    }
    GUINewProfileWindowBase* CreateNewProfileWindow() override {
        return Keep(new NewProfileScreen(journal, "new_profile", profileManager));
    }
    GUIRenameProfileWindowBase* CreateRenameProfileWindow() override {
        return Keep(new RenameProfileScreen(journal, "rename_profile", profileManager));
    }
    GUIDeleteProfileWindowBase* CreateDeleteProfileWindow() override {
        return Keep(new DeleteProfileScreen(journal, "delete_profile", profileManager));
    }
    GUIProfileNameConflictWindowBase* CreateProfileNameConflictWindow() override {
        return Keep(new Recording<GUIProfileNameConflictWindowBase>(journal, "name_conflict"));
    }
    GUIStartGameLogicWindowBase* CreateStartGameLogicWindow() override {
        return Keep(new Recording<GUIStartGameLogicWindowBase>(journal, "start"));
    }
    GUIContinueGameLogicWindowBase* CreateContinueGameLogicWindow() override {
        return Keep(new Recording<GUIContinueGameLogicWindowBase>(journal, "continue"));
    }
    GUIHighScoresWindowBase* CreateHighScoresWindow() override {
        return Keep(new HighScoresScreen(journal, "high_scores", highScoresTable));
    }
    GUIOptionsWindowBase* CreateOptionsWindow() override {
        return Keep(
            new Recording<GUIOptionsWindowBase>(journal, "options", audioManager, profileManager));
    }
    GUIHelpWindowBase* CreateHelpWindow() override {
        return Keep(new Recording<GUIHelpWindowBase>(journal, "help"));
    }
    GUIGameLogicWindowBase* CreateGameLogicWindow() override {
        return Keep(new HudScreen(journal, "hud", profileManager));
    }
    GUIGameLogicPauseWindowBase* CreateGameLogicPauseWindow() override {
        return Keep(new PauseScreen(journal, "pause"));
    }
    GUIGameLogicMenuWindowBase* CreateGameLogicMenuWindow() override {
        return Keep(new Recording<GUIGameLogicMenuWindowBase>(journal, "level_menu", audioManager,
                                                              profileManager));
    }
    GUIGameLogicMenuExitWindowBase* CreateGameLogicMenuExitWindow() override {
        return Keep(new Recording<GUIGameLogicMenuExitWindowBase>(journal, "menu_exit"));
    }
    GUIGameLogicRestartWindowBase* CreateGameLogicRestartWindow() override {
        return Keep(new Recording<GUIGameLogicRestartWindowBase>(journal, "restart"));
    }
    GUIGameLogicGameExitWindowBase* CreateGameLogicGameExitWindow() override {
        return Keep(new Recording<GUIGameLogicGameExitWindowBase>(journal, "game_exit"));
    }
    GUILevelCompleteWindowBase* CreateLevelCompleteWindow() override {
        return Keep(new LevelCompleteScreen(journal, "level_complete", levelManager));
    }
    GUIStageCompleteWindowBase* CreateStageCompleteWindow() override {
        return Keep(new StageCompleteScreen(journal, "stage_complete", levelManager));
    }
    GUIGameCompleteWindowBase* CreateGameCompleteWindow() override {
        return Keep(new Recording<GUIGameCompleteWindowBase>(journal, "game_complete"));
    }
    GUIGameOverWindowBase* CreateGameOverWindow() override {
        return Keep(new Recording<GUIGameOverWindowBase>(journal, "game_over"));
    }
    GameTools::DataKeeper* CreateGameLogicData(StageRecord*, LevelRecord*) override {
        return new TestData(languageManagerLanguage(), 1);
    }
    GameLogicBase* CreateGameLogic(StageRecord* stage, LevelRecord* level,
                                   int carriedValue) override {
        return new FakeLogic(audioManager, stage, level, carriedValue);
    }

#define TESTGAME_HANDLER(Name)             \
    void Handle##Name##Window() override { \
        handled.push_back(#Name);          \
        GameBase::Handle##Name##Window();  \
    }
    TESTGAME_HANDLER(Logos)
    TESTGAME_HANDLER(Loading)
    TESTGAME_HANDLER(Welcome)
    TESTGAME_HANDLER(Exit)
    TESTGAME_HANDLER(MainMenu)
    TESTGAME_HANDLER(Profiles)
    TESTGAME_HANDLER(GameLogicLoading)
    TESTGAME_HANDLER(NewProfile)
    TESTGAME_HANDLER(RenameProfile)
    TESTGAME_HANDLER(DeleteProfile)
    TESTGAME_HANDLER(ProfileNameConflict)
    TESTGAME_HANDLER(StartGameLogic)
    TESTGAME_HANDLER(ContinueGameLogic)
    TESTGAME_HANDLER(HighScores)
    TESTGAME_HANDLER(Options)
    TESTGAME_HANDLER(Help)
    TESTGAME_HANDLER(GameLogic)
    TESTGAME_HANDLER(GameLogicPause)
    TESTGAME_HANDLER(GameLogicMenu)
    TESTGAME_HANDLER(GameLogicMenuExit)
    TESTGAME_HANDLER(GameLogicRestart)
    TESTGAME_HANDLER(GameLogicGameExit)
    TESTGAME_HANDLER(LevelComplete)
    TESTGAME_HANDLER(StageComplete)
    TESTGAME_HANDLER(GameComplete)
    TESTGAME_HANDLER(GameOver)
#undef TESTGAME_HANDLER

    // The recording screen of the name; fails the test when there is none.
    ScreenRecorder& Screen(const std::string& name) {
        auto found = screens.find(name);
        if (found == screens.end()) {
            ADD_FAILURE() << "no screen " << name;
            static ScreenRecorder none(nullptr, "none");
            return none;
        }
        return *found->second;
    }
    bool HasScreen(const std::string& name) const {
        return screens.count(name) != 0;
    }

    FakeLogic* GetLogic() const {
        return static_cast<FakeLogic*>(gameLogic);
    }
    GUIGameLogicWindowBase* GetHud() const {
        return gameLogicWindow;
    }
    ProfileManagerBase* GetProfileManager() const {
        return profileManager;
    }
    HighScoresTable* GetHighScores() const {
        return highScoresTable;
    }
    AudioManager* GetAudio() const {
        return audioManager;
    }
    GUIGameCursorBase* GetCursor() const {
        return gameCursor;
    }
    Tutorial* GetTutorial() const {
        return tutorial;
    }
    const std::string& GetPerUserFolder() const {
        return perUserFolder;
    }
    GameTools::DataKeeper* GetLevelData() const {
        return levelDataKeeper;
    }
    GameTools::DataKeeper* GetPreviousLevelData() const {
        return previousLevelDataKeeper;
    }
    GameTools::DataKeeper* GetInterfaceData() const {
        return dataKeeper;
    }
    const std::string& GetTypedCheatLetters() const {
        return typedCheatLetters;
    }
    bool GetShowStatistics() const {
        return showStatistics;
    }
    bool IsFocusLost() const {
        return focusLost;
    }

    std::vector<std::string> handled;
    QuenzaEngine::EngineSettings engineSettings;

private:
    template <class T>
    T* Keep(T* screen) {
        screens[screen->GetScreenName()] = screen;
        return screen;
    }
    std::string languageManagerLanguage() const;

    Journal* journal;
    TestGameOptions options;
    int frames = 0;
    std::map<std::string, ScreenRecorder*> screens;
};

// The game's identity in the tests.
inline constexpr char kMaker[] = "Test Maker";
inline constexpr char kTitle[] = "Test Game";
inline constexpr char kRegistryPath[] = "SOFTWARE\\Test Maker\\Test Game";
inline constexpr char kWebPage[] = "https://www.example.com/after-the-game";

// Copies the fixture tree and the built fonts into the folder.
void InstallGameFolder(const fs::path& gameFolder);

// The platform set up headless for a game run: the frame driver's platform
// and folder, a registry table, recorded web pages, the per-user data in the
// folder ("xdg"), and the game folder ("game") filled from the fixture tree.
class GamePlatform {
public:
    // Fills the game folder: the framework's fixture tree unless told otherwise.
    using Installer = std::function<void(const fs::path& gameFolder)>;

    explicit GamePlatform(QuenzaEngine::TestSupport::FrameDriverOptions options = {},
                          const Installer& install = InstallGameFolder);
    ~GamePlatform();
    GamePlatform(const GamePlatform&) = delete;
    GamePlatform& operator=(const GamePlatform&) = delete;

    QuenzaEngine::TestSupport::FrameDriver& Driver() { return driver; }
    fs::path Native(const std::string& name = "") const { return driver.GetFolder().Native(name); }
    std::string Path(const std::string& name = "") const { return driver.GetFolder().Path(name); }
    // The per-user folder of the test game (the log and the ".ini" lie here).
    fs::path PerUser() const { return Native("xdg") / kMaker / kTitle; }

private:
    QuenzaEngine::TestSupport::FrameDriver driver;
    QuenzaEngine::TestSupport::ScopedEnvironment dataHome{"XDG_DATA_HOME", Native("xdg").c_str()};
};

// A test game started on the fixture tree, run a frame at a time.
class GameRun {
public:
    explicit GameRun(const TestGameOptions& options = {},
                     QuenzaEngine::TestSupport::FrameDriverOptions driverOptions = {},
                     const std::string& publisher = "testpub");
    ~GameRun();

    TestGame& Game() { return *game; }
    GamePlatform& Platform() { return platform; }
    QuenzaEngine::TestSupport::FrameDriver& Driver() { return platform.Driver(); }
    Journal& Log() { return journal; }
    // Runs frames; false when the game asked to exit before they ran.
    bool Run(int frames = 1);
    // Runs frames until the screen is shown (at most the limit); whether it is.
    bool RunUntilShown(const std::string& screen, int limit = 400);
    // Start-up to the welcome screen (no profile) or the main menu.
    void RunToMenu();
    // Creates a profile on the welcome screen and makes it current.
    void CreateProfile(const std::wstring& name);
    // From the main menu through the start screen into a running day.
    void StartDay();
    // Ends the game object now.
    void Stop() { game.reset(); }
    // Ends the game and starts it again on the same folders.
    void Restart();

private:
    void Start();

    GamePlatform platform;
    Journal journal;
    TestGameOptions options;
    std::string publisher;
    std::unique_ptr<TestGame> game;
};

// A loader of the test game.
class TestLoader : public GameLoaderBase {
public:
    explicit TestLoader(Journal* journal, const TestGameOptions& options = {})
        : GameLoaderBase(nullptr, nullptr, "", 1, kMaker, kTitle, 101),
          journal(journal),
          options(options) {}
    GameBase* CreateGame() override {
        game = new TestGame(makerName, productTitle, versionNumber, registryPath, gameFolder,
                            publisherName, journal, options);
        return game;
    }

private:
    Journal* journal;
    TestGameOptions options;
};

}  // namespace GameFramework::TestGame
