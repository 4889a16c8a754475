#pragma once
// The real Game, started headless on the engine's frame driver (the
// framework's test-game platform: a registry table, recorded web pages, the
// per-user folder in a temporary "xdg" folder) on a copy of the sample data,
// with the test café's levels, menu background, resource lists, game
// objects and logos written beside it as loose files (the house stays the
// sample data's). It runs whole frames and shows what the game did: the screens
// shown with their openers (a dispatch trace), the sounds and music asked
// for, the log; it clicks controls by full name through the real input path.
//
//     AppHarness app;
//     app.RunUntil([&] { return app.Shown() == "welcome"; });
//     EXPECT_EQ(app.Trace().back().opener, 3);

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineSettings.h"
#include "framework/AudioRecorder.h"
#include "framework/GUIFrameworkWindow.h"
#include "framework/testgame/TestGame.h"
#include "game/app/Game.h"

namespace GUITools {
class GUIWindowBase;
}

namespace Mirabon::Testing {

class CafeFolder;

// How the harness sets the game up.
struct AppOptions {
    // A readable profile list and one profile: not a first start.
    bool returningPlayer = false;
    // The publisher logos present, by number, and whether the maker's is.
    std::vector<int> publisherLogos = {};
    bool makerLogo = true;
    // Stages of the levels file, each its number of levels.
    std::vector<int> stages = {3};
    // Test-clock seconds per frame.
    double frameSeconds = 0.05;
    // A sound device that plays into a buffer (else none: the game runs silent).
    bool sound = false;
    // Draws with OpenGL into an off-screen window (else the recorder).
    bool openGL = false;
    // The days run the café's own logic on the sample data's café (its
    // levels, room, objects and resource lists kept as they are); else a
    // stand-in logic on the harness's own files.
    bool sampleDay = false;
    // Changes to the game folder before the game starts.
    std::function<void(const CafeFolder&)> adjust = nullptr;
};

// One screen shown by a handler: the frame, the dispatch round of the frame
// (1 to 3), the screen whose result was handled and the result, the screen
// shown or opened and its opener.
struct DispatchEntry {
    int frame = 0;
    int round = 0;
    std::string handler;
    int result = 0;
    std::string shown;
    int opener = 0;
    // Whether the game's cursor was visible when the screen was shown.
    bool cursorVisible = false;
};

class AppHarness;

// The Game with the harness's eyes: the sounds recorded from their
// registration on, the handlers traced, and a day whose state the test sets.
class HarnessGame : public Game {
public:
    HarnessGame(const std::string& gameFolder, AppHarness* harness);
    ~HarnessGame() override;

    void LoadSounds() override;
    GameFramework::GameLogicBase* CreateGameLogic(GameFramework::StageRecord* stage,
                                                  GameFramework::LevelRecord* level,
                                                  int carriedValue) override;
    void DispatchWindowResults() override;
    void AcknowledgeWindowResults() override;

#define HARNESS_HANDLER(Name) void Handle##Name##Window() override;
    HARNESS_HANDLER(Logos)
    HARNESS_HANDLER(Loading)
    HARNESS_HANDLER(Welcome)
    HARNESS_HANDLER(Exit)
    HARNESS_HANDLER(MainMenu)
    HARNESS_HANDLER(Profiles)
    HARNESS_HANDLER(GameLogicLoading)
    HARNESS_HANDLER(NewProfile)
    HARNESS_HANDLER(RenameProfile)
    HARNESS_HANDLER(DeleteProfile)
    HARNESS_HANDLER(ProfileNameConflict)
    HARNESS_HANDLER(StartGameLogic)
    HARNESS_HANDLER(ContinueGameLogic)
    HARNESS_HANDLER(HighScores)
    HARNESS_HANDLER(Options)
    HARNESS_HANDLER(Help)
    HARNESS_HANDLER(GameLogic)
    HARNESS_HANDLER(GameLogicPause)
    HARNESS_HANDLER(GameLogicMenu)
    HARNESS_HANDLER(GameLogicMenuExit)
    HARNESS_HANDLER(GameLogicRestart)
    HARNESS_HANDLER(GameLogicGameExit)
    HARNESS_HANDLER(LevelComplete)
    HARNESS_HANDLER(StageComplete)
    HARNESS_HANDLER(GameComplete)
    HARNESS_HANDLER(GameOver)
    HARNESS_HANDLER(Introduction)
    HARNESS_HANDLER(Meeting)
    HARNESS_HANDLER(Mechanic)
#undef HARNESS_HANDLER

    // The screen of the name ("logos", "loading", "main_menu", "hud",
    // "introduction"...), or null.
    GameFramework::GUIFrameworkWindow* Screen(const std::string& name) const;
    // The name of a screen of the game; empty for another.
    std::string NameOf(const GameFramework::GUIFrameworkWindow* screen) const;
    // Every screen with its name (null where the screen does not exist).
    std::vector<std::pair<std::string, GameFramework::GUIFrameworkWindow*>> Screens() const;
    // The windows built from descriptions that the game holds now.
    std::vector<GUITools::GUIWindowBase*> Windows() const;

    GameFramework::AudioManager* Audio() const {
        return audioManager;
    }
    GameFramework::ProfileManagerBase* Profiles() const {
        return profileManager;
    }
    GameFramework::GameLogicBase* Logic() const {
        return gameLogic;
    }
    GameFramework::HighScoresTable* HighScores() const {
        return highScoresTable;
    }
    GameFramework::Tutorial* GetTutorial() const {
        return tutorial;
    }
    GameFramework::GUITutorialWindowBase* TutorialWindow() const {
        return tutorialWindow;
    }
    GameFramework::GUIGameCursorBase* Cursor() const {
        return gameCursor;
    }
    // The engine start-up settings the game fills.
    QuenzaEngine::EngineSettings FilledEngineSettings() {
        QuenzaEngine::EngineSettings settings;
        FillEngineSettings(settings);
        return settings;
    }
    GameTools::DataKeeper* InterfaceData() const {
        return dataKeeper;
    }
    GUIBackground* Background() const {
        return background;
    }
    GUIMenuWindowManager* MenuWindows() const {
        return menuWindowManager;
    }
    int NextDayTrack() const {
        return 5 + inGameMusicToggle;
    }
    bool IsIntroductionAlive() const {
        return introductionWindow != nullptr;
    }
    bool ShowsStatistics() const {
        return showStatistics;
    }

    std::unique_ptr<GameFramework::Testing::AudioRecorder> recorder;
    // Whether the acknowledgement of the last round found a day whose state
    // had changed.
    int dispatchRound = 0;

private:
    // Notes the handler's screen and result for the shows it makes.
    void Handling(const std::string& name, const GameFramework::GUIFrameworkWindow* screen);

    AppHarness* harness;
};

class AppHarness : public GameFramework::GUIFrameworkWindowObserver {
public:
    explicit AppHarness(const AppOptions& options = {});
    ~AppHarness() override;

    HarnessGame& Game() { return *game; }
    GameFramework::TestGame::GamePlatform& Platform() { return platform; }
    QuenzaEngine::TestSupport::FrameDriver& Driver() { return platform.Driver(); }
    GameFramework::Testing::AudioRecorder& Audio() { return *game->recorder; }

    // Runs frames; false when the game asked to exit before they ran.
    bool Run(int frames = 1);
    // Runs frames until the condition holds (at most the limit); whether it does.
    bool RunUntil(const std::function<bool()>& condition, int limit = 2000);
    // Runs until the screen of the name is the last one shown.
    bool RunUntilShown(const std::string& screen, int limit = 2000);
    // The seconds of the main clock.
    double Seconds() const;

    // Clicks the middle of the control of the full name through the mouse.
    void Click(const std::string& controlName);
    // Presses the key (a DIK_ code) for one frame, then releases it.
    void Key(BYTE keyCode);
    // Ends the game and starts it again on the same folders; `whileStopped`
    // runs in between (to change the saved files the game would rewrite).
    void Restart(const std::function<void()>& whileStopped = nullptr);
    // From the main menu into a running day past the lessons: the first
    // visit's meeting is played through by keys, the current profile is
    // given the days and every tutorial tip, then the start-of-day screen's
    // play button is clicked; the day runs for a second. Fails the test when
    // any step does not come.
    void StartDay(std::uint32_t daysCompleted = 2);

    // The dispatch trace: every screen shown by a handler, in order.
    const std::vector<DispatchEntry>& Trace() const { return trace; }
    // The name of the last screen shown.
    std::string Shown() const { return trace.empty() ? std::string() : trace.back().shown; }
    // The log so far as text.
    std::string LogText() const;
    // The per-user folder (the ".ini" and the log) and the save folder.
    std::filesystem::path PerUserFolder() const;
    std::filesystem::path SaveFolder() const;

    void OnShow(const GameFramework::GUIFrameworkWindow& screen, int opener) override;

    // Set by the game while a handler runs.
    std::string handler;
    int handledResult = 0;

private:
    friend class HarnessGame;
    void Start();

    AppOptions options;
    GameFramework::TestGame::GamePlatform platform;
    std::unique_ptr<HarnessGame> game;
    std::vector<DispatchEntry> trace;
    int frame = 0;
};

// Writes the game folder: the sample data copied, then the café's missing
// pieces as loose files.
void InstallAppFolder(const std::filesystem::path& gameFolder, const AppOptions& options);

// Takes the files (names below the data folder, with backslashes) out of the
// game folder: the loose copies and the packs' (each pack that holds one is
// written again without it). The names come from the sample data's manifest.
void RemoveDataFiles(const CafeFolder& folder, const std::vector<std::string>& names);

}  // namespace Mirabon::Testing
