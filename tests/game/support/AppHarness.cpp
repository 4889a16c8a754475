/*
 * Sets up the real game headless for tests and records what it does while frames run.
 * InstallAppFolder builds the game folder from the sample data plus the harness's own files, and
 * the platform calls it through the constructor's lambda. HarnessGame overrides every traced
 * handler so that it notes its label and result in the harness before the base handler runs. Each
 * screen shown then reaches AppHarness::OnShow as observer and becomes a DispatchEntry. Start
 * creates the game and installs the per-frame callback, which resets the dispatch round; Restart
 * destroys the game and calls Start again on the same folders.
 */
#include "tests/game/support/AppHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <map>
#include <stdexcept>

#include "engine/core/FileBinary.h"
#include "engine/core/PackFile.h"
#include "engine/core/Strings.h"
#include "engine/core/Timer.h"
#include "engine/core/TimerManager.h"
#include "engine/gui/GUIWindow.h"
#include "framework/GUIGameCursorBase.h"
#include "framework/GameBaseScreens.h"
#include "framework/GameLogicBase.h"
#include "game/app/GUINoticeWindow.h"
#include "game/app/GUIResetProfileWindow.h"
#include "game/app/GameLoader.h"
#include "game/app/ProgramPictures.h"
#include "game/gameplay/Profile.h"
#include "game/windows/GUIDayCompleteWindow.h"
#include "game/windows/GUIFinalWindow.h"
#include "game/windows/GUIHouseWindow.h"
#include "game/windows/GUIIntroductionWindow.h"
#include "game/windows/GUIMechanicWindow.h"
#include "game/windows/GUIMeetingWindow.h"
#include "game/windows/GUIMenuWindowManager.h"
#include "game/windows/GUIUpgradeWindow.h"
#include "guitools/GUIControl.h"
#include "guitools/GUIToolManager.h"
#include "guitools/GUIWindowBase.h"
#include "platform/DirectInput.h"
#include "platform/FileSystem.h"
#include "tests/game/support/CafeFolder.h"
#include "tools/common/ImageWriters.h"
#include "tools/common/PackWriter.h"

namespace Mirabon::Testing {

namespace fs = std::filesystem;
using namespace GameFramework;
using QuenzaEngine::TestSupport::FrameDriver;
using QuenzaEngine::TestSupport::FrameDriverOptions;

namespace {

// A picture of one colour as a JPEG file (the logos are read by their extension).
Bytes Jpeg(unsigned width, unsigned height, const Rgb& colour) {
    // Three channels and one copy of the colour per pixel: 64 x 48 gives 3072 pixels, or 9216
    // bytes, encoded at quality 90.
    Tools::Picture picture;
    picture.width = width;
    picture.height = height;
    picture.channels = 3;
    for (unsigned i = 0; i < width * height; ++i) {
        picture.pixels.insert(picture.pixels.end(), colour.begin(), colour.end());
    }
    return Tools::EncodeJPEG(picture, Tools::JpegSpace::RGB, 90);
}

// One stage element per entry, each holding that many day elements: {3} gives "<levels>\n
// <stage_0><day/><day/><day/></stage_0>\n</levels>\n", and an empty vector gives only the outer
// element.
std::string LevelsText(const std::vector<int>& stages) {
    std::string text = "<levels>\n";
    for (std::size_t stage = 0; stage < stages.size(); ++stage) {
        text += "    <stage_" + std::to_string(stage) + ">";
        for (int level = 0; level < stages[stage]; ++level) {
            text += "<day/>";
        }
        text += "</stage_" + std::to_string(stage) + ">\n";
    }
    return text + "</levels>\n";
}

// The menu background: a sky on the basic list, a band on the queued one.
void WriteBackground(const CafeFolder& folder) {
    ResourceList basic;
    folder.AddQuad(basic, "ui\\background", "ui/background/sky", {0, 0, 800, 600}, {120, 170, 210});
    folder.WriteList("ui\\background\\resources_basic.xml", basic);
    ResourceList additional;
    folder.AddQuad(additional, "ui\\background", "ui/background/band", {0, 0, 800, 120},
                   {230, 200, 150});
    folder.WriteList("ui\\background\\resources_additional.xml", additional);
    folder.WriteDataText("ui\\background\\background.xml",
                         "<background resources_prefix=\"ui/background\">\n"
                         "  <model name=\"sky\"/>\n"
                         "  <model name=\"band\" additional=\"1\"/>\n"
                         "</background>\n");
}

// The sample data's files of each pack, by the pack's name ("pack0"), named
// below the data folder.
std::map<std::string, std::vector<std::string>> PackedFiles() {
    // A missing manifest leaves the stream failed, so the loop never runs and the map comes back
    // empty.
    std::ifstream manifest(fs::path(SAMPLE_GAME_DIR) / "manifest.txt");
    std::map<std::string, std::vector<std::string>> packs;
    std::string path;
    std::string where;
    std::string rest;
    // Each manifest line is split into three fields: the path, the place it lives, and the rest of
    // the line, which is ignored.
    while (std::getline(manifest, path, '\t') && std::getline(manifest, where, '\t') &&
           std::getline(manifest, rest)) {
        // Only entries kept in a pack and lying below the data folder count; substr(5) drops the
        // five characters of "data\" so the names match the ones the packs use.
        if (where.starts_with("pack") && path.starts_with("data\\")) {
            packs[where].push_back(path.substr(5));
        }
    }
    return packs;
}

// Whether the name is one of the names (case ignored, as the packs look up).
bool IsOneOf(const std::string& name, const std::vector<std::string>& names) {
    return std::any_of(names.begin(), names.end(), [&](const std::string& candidate) {
        return QuenzaEngine::ToLower(candidate) == QuenzaEngine::ToLower(name);
    });
}

// Writes the pack again without the names; every other file is kept.
void RewritePack(const fs::path& pack, const std::vector<std::string>& files,
                 const std::vector<std::string>& removed) {
    const std::string programPath = Platform::FromNativePath(pack.string());
    std::vector<Tools::PackSource> kept;
    {
        const QuenzaEngine::PackFile reader(programPath, 0, 0, UINT32_MAX);
        for (const std::string& name : files) {
            std::uint8_t* memory = nullptr;
            bool owns = false;
            std::FILE* handle = nullptr;
            std::uint32_t offset = 0;
            std::uint32_t size = 0;
            // Removed names are skipped before any lookup, so they are never read.
            if (IsOneOf(name, removed)) {
                continue;
            }
            // Only files the reader holds in memory can be copied; a listed file that is absent or
            // not in memory stops the rewrite with an exception, and the pack is left untouched.
            if (!reader.GetFileSize(name, size) ||
                !reader.GetFileLocation(name, memory, owns, handle, offset) || memory == nullptr) {
                throw std::runtime_error(name + " is not readable in " + pack.string());
            }
            // The bytes are copied into the source because the memory belongs to the reader, which
            // closes with the block.
            kept.push_back({name, std::vector<std::uint8_t>(memory, memory + size)});
        }
    }
    QuenzaEngine::FileBinary file(programPath, 1);
    Tools::WritePack(file, kept);
}

// The harness's own café: its levels, menu background, empty café lists and
// small game objects; the house stays the sample data's.
void WriteHarnessCafe(const CafeFolder& folder, const AppOptions& options) {
    folder.WriteDataText("levels\\levels.xml", LevelsText(options.stages));
    WriteBackground(folder);
    for (const char* list :
         {"background\\resources.xml", "final\\resources.xml",
          "game_objects\\provisions_resources.xml", "game_objects\\room_resources.xml",
          "game_objects\\customers_resources.xml"}) {
        folder.WriteList(list, ResourceList());
    }
    folder.WriteGameObjects(CafeTables::Small());
    // The house stays the sample data's: its upgrades, texture pack,
    // background and resources belong together.
    folder.RemoveData("house\\upgrades.xml");
    folder.RemoveData("house\\textures\\texture_pack.tpf");
}

}  // namespace

// Loose copies go first; then each manifest pack that holds any of the names, compared
// case-insensitively, is rewritten without them, and packs holding none are left as they are.
void RemoveDataFiles(const CafeFolder& folder, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        folder.RemoveData(name);
    }
    for (const auto& [pack, files] : PackedFiles()) {
        const bool holds = std::any_of(files.begin(), files.end(), [&](const std::string& file) {
            return IsOneOf(file, names);
        });
        if (holds) {
            RewritePack(folder.DataPath(pack + ".pak"), files, names);
        }
    }
}

void InstallAppFolder(const fs::path& gameFolder, const AppOptions& options) {
    fs::create_directories(gameFolder);
    // The whole sample data tree is copied before anything else is written, so the harness files
    // below replace the sample ones.
    fs::copy(fs::path(SAMPLE_GAME_DIR) / "data", gameFolder / "data", fs::copy_options::recursive);
    const CafeFolder folder(gameFolder);
    // With sampleDay the sample data's café is kept as it is; only the logos and the adjustment
    // are applied on top.
    if (!options.sampleDay) {
        WriteHarnessCafe(folder, options);
    }
    for (int number : options.publisherLogos) {
        // The green channel is 20 times the number as a byte, so logo 2 is (200, 40, 40), and
        // numbers from 13 upward wrap, since 13 gives 260, which becomes 4.
        folder.WriteData("ui\\textures\\publishers\\" + std::to_string(number) + "_logo_big.jpg",
                         Jpeg(64, 48, {200, static_cast<std::uint8_t>(20 * number), 40}));
    }
    if (options.makerLogo) {
        folder.WriteData("ui\\textures\\corvel_logo_big.jpg", Jpeg(64, 48, {250, 240, 220}));
    }
    // The adjustment runs last, so it can change or remove anything written above.
    if (options.adjust) {
        options.adjust(folder);
    }
}

// DeferredStart holds back the base start-up so that Initialize runs in this body, once the
// HarnessGame part exists; any virtual call it makes then reaches these overrides and not Game's.
HarnessGame::HarnessGame(const std::string& gameFolder, AppHarness* harness)
    : Game(GameLoader::kMakerName, GameLoader::kProductTitle, GameLoader::kVersionNumber,
           "SOFTWARE\\Corvel Games\\Mirabon", gameFolder, "Corvel Games", DeferredStart{}),
      harness(harness) {
    Initialize();
}

HarnessGame::~HarnessGame() {
    // The recorder is built on the game's audio manager and is dropped here, before Game's
    // destructor runs.
    recorder.reset();
}

void HarnessGame::LoadSounds() {
    // The recorder exists before the base registers the sounds, so every sound is recorded from
    // its registration on.
    recorder = std::make_unique<GameFramework::Testing::AudioRecorder>(*audioManager);
    Game::LoadSounds();
}

GameLogicBase* HarnessGame::CreateGameLogic(StageRecord* stage, LevelRecord* level,
                                            int carriedValue) {
    if (harness->options.sampleDay) {
        return Game::CreateGameLogic(stage, level, carriedValue);
    }
    return new TestGame::FakeLogic(audioManager, stage, level, carriedValue);
}

void HarnessGame::DispatchWindowResults() {
    // Counts the dispatch rounds within one frame; the frame callback sets it back to 0, so the
    // first round of a frame is 1.
    ++dispatchRound;
    Game::DispatchWindowResults();
}

void HarnessGame::AcknowledgeWindowResults() {
    // The handler label is cleared only after the base acknowledgement, so screens shown while it
    // runs still carry the last handler, and screens shown later carry an empty one.
    Game::AcknowledgeWindowResults();
    harness->handler.clear();
}

void HarnessGame::Handling(const std::string& name, const GUIFrameworkWindow* screen) {
    harness->handler = name;
    // A handler whose window does not exist records result 0.
    harness->handledResult = screen != nullptr ? screen->GetResultCode() : 0;
}

// Each handler first notes its label and its window's result, then calls the base handler, so the
// shows it causes are traced under that label. The labels are the same names that Screens uses.
#define HARNESS_HANDLER(Name, Member, Label)   \
    void HarnessGame::Handle##Name##Window() { \
        Handling(Label, Member);               \
        Game::Handle##Name##Window();          \
    }
HARNESS_HANDLER(Logos, logosWindow, "logos")
HARNESS_HANDLER(Loading, loadingWindow, "loading")
HARNESS_HANDLER(Welcome, welcomeWindow, "welcome")
HARNESS_HANDLER(Exit, exitWindow, "exit")
HARNESS_HANDLER(MainMenu, mainMenuWindow, "main_menu")
HARNESS_HANDLER(Profiles, profilesWindow, "profiles")
HARNESS_HANDLER(GameLogicLoading, gameLogicLoadingWindow, "level_loading")
HARNESS_HANDLER(NewProfile, newProfileWindow, "new_profile")
HARNESS_HANDLER(RenameProfile, renameProfileWindow, "rename_profile")
HARNESS_HANDLER(DeleteProfile, deleteProfileWindow, "delete_profile")
HARNESS_HANDLER(ProfileNameConflict, profileNameConflictWindow, "name_conflict")
HARNESS_HANDLER(StartGameLogic, startGameLogicWindow, "start")
HARNESS_HANDLER(ContinueGameLogic, continueGameLogicWindow, "continue")
HARNESS_HANDLER(HighScores, highScoresWindow, "high_scores")
HARNESS_HANDLER(Options, optionsWindow, "options")
HARNESS_HANDLER(Help, helpWindow, "help")
HARNESS_HANDLER(GameLogic, gameLogicWindow, "hud")
HARNESS_HANDLER(GameLogicPause, gameLogicPauseWindow, "pause")
HARNESS_HANDLER(GameLogicMenu, gameLogicMenuWindow, "level_menu")
HARNESS_HANDLER(GameLogicMenuExit, gameLogicMenuExitWindow, "menu_exit")
HARNESS_HANDLER(GameLogicRestart, gameLogicRestartWindow, "restart")
HARNESS_HANDLER(GameLogicGameExit, gameLogicGameExitWindow, "game_exit")
HARNESS_HANDLER(LevelComplete, levelCompleteWindow, "level_complete")
HARNESS_HANDLER(StageComplete, stageCompleteWindow, "stage_complete")
HARNESS_HANDLER(GameComplete, gameCompleteWindow, "game_complete")
HARNESS_HANDLER(GameOver, gameOverWindow, "game_over")
HARNESS_HANDLER(Introduction, introductionWindow, "introduction")
HARNESS_HANDLER(Meeting, meetingWindow, "meeting")
HARNESS_HANDLER(Mechanic, mechanicWindow, "mechanic")
#undef HARNESS_HANDLER

std::vector<std::pair<std::string, GUIFrameworkWindow*>> HarnessGame::Screens() const {
    // Lookups scan this list in order. House, upgrade, day complete, final and reset profile have
    // names here but no traced handler in this class.
    return {
        {"logos", logosWindow},
        {"loading", loadingWindow},
        {"level_loading", gameLogicLoadingWindow},
        {"welcome", welcomeWindow},
        {"exit", exitWindow},
        {"main_menu", mainMenuWindow},
        {"profiles", profilesWindow},
        {"new_profile", newProfileWindow},
        {"rename_profile", renameProfileWindow},
        {"delete_profile", deleteProfileWindow},
        {"name_conflict", profileNameConflictWindow},
        {"start", startGameLogicWindow},
        {"continue", continueGameLogicWindow},
        {"high_scores", highScoresWindow},
        {"options", optionsWindow},
        {"help", helpWindow},
        {"hud", gameLogicWindow},
        {"pause", gameLogicPauseWindow},
        {"level_menu", gameLogicMenuWindow},
        {"menu_exit", gameLogicMenuExitWindow},
        {"restart", gameLogicRestartWindow},
        {"game_exit", gameLogicGameExitWindow},
        {"level_complete", levelCompleteWindow},
        {"stage_complete", stageCompleteWindow},
        {"game_complete", gameCompleteWindow},
        {"game_over", gameOverWindow},
        {"house", houseWindow},
        {"introduction", introductionWindow},
        {"upgrade", upgradeWindow},
        {"day_complete", dayCompleteWindow},
        {"meeting", meetingWindow},
        {"mechanic", mechanicWindow},
        {"final", finalWindow},
        {"reset_profile", resetProfileWindow},
    };
}

// Linear search on the label; unknown names and screens that do not exist yet both give null.
GUIFrameworkWindow* HarnessGame::Screen(const std::string& name) const {
    for (const auto& [label, screen] : Screens()) {
        if (label == name) {
            return screen;
        }
    }
    return nullptr;
}

// The menu manager's windows come first, then the four single windows, skipping those that are
// null. The tutorial and game-logic windows are checked with dynamic_cast, which also skips them
// when they are not GUIWindowBase.
std::vector<GUITools::GUIWindowBase*> HarnessGame::Windows() const {
    std::vector<GUITools::GUIWindowBase*> windows;
    for (GUIMenuWindow* window : menuWindowManager->GetWindows()) {
        windows.push_back(window);
    }
    for (GUITools::GUIWindowBase* window :
         {dynamic_cast<GUITools::GUIWindowBase*>(tutorialWindow),
          dynamic_cast<GUITools::GUIWindowBase*>(gameLogicWindow),
          static_cast<GUITools::GUIWindowBase*>(introductionWindow),
          static_cast<GUITools::GUIWindowBase*>(noticeWindow)}) {
        if (window != nullptr) {
            windows.push_back(window);
        }
    }
    return windows;
}

std::string HarnessGame::NameOf(const GUIFrameworkWindow* screen) const {
    for (const auto& [label, known] : Screens()) {
        // The null check stops a null argument from matching the entries of screens that do not
        // exist.
        if (known == screen && screen != nullptr) {
            return label;
        }
    }
    return "";
}

AppHarness::AppHarness(const AppOptions& options)
    : options(options),
      platform(FrameDriverOptions{.video = options.openGL ? FrameDriverOptions::Video::OpenGL
                                                          : FrameDriverOptions::Video::Recorder,
                                  .sound = options.sound ? FrameDriverOptions::Sound::Loopback
                                                         : FrameDriverOptions::Sound::None,
                                  .frameSeconds = options.frameSeconds},
               [&options](const fs::path& gameFolder) { InstallAppFolder(gameFolder, options); }) {
    // Program resources and the observer are in place before Start creates the game, so the game's
    // shows reach OnShow.
    RegisterProgramResources(ProgramIconPicture(), ProgramCursorPicture());
    GUIFrameworkWindow::SetObserver(this);
    Start();
    if (options.returningPlayer) {
        // On a first start the welcome screen only appears after the introduction, so the
        // introduction is finished and frames run until the welcome screen exists.
        auto* welcome = dynamic_cast<GUIWelcomeWindowBase*>(game->Screen("welcome"));
        if (welcome == nullptr) {
            game->Screen("introduction")->SetResultCode(ResultDone);
            RunUntil([this] { return game->Screen("welcome") != nullptr; });
            welcome = dynamic_cast<GUIWelcomeWindowBase*>(game->Screen("welcome"));
        }
        EXPECT_NE(welcome, nullptr);
        if (welcome != nullptr) {
            // One profile is created through the welcome screen, and the restart then has the game
            // read it back as a returning player's start.
            welcome->CreateProfile(L"Ann");
        }
        Restart();
    }
}

void AppHarness::Start() {
    trace.clear();
    // Until make_unique returns, game is still empty, so OnShow drops any screen shown while
    // HarnessGame is being constructed and initialized.
    game = std::make_unique<HarnessGame>(platform.Path("game"), this);
    Driver().applicationFrame = [this]() {
        // The frame counter is never reset, so frame numbers keep counting across restarts.
        ++frame;
        game->dispatchRound = 0;
        game->Update();
    };
}

void AppHarness::Restart(const std::function<void()>& whileStopped) {
    // The old game is destroyed before whileStopped runs, so the callback sees the folders with no
    // game alive.
    game.reset();
    if (whileStopped) {
        whileStopped();
    }
    Start();
}

AppHarness::~AppHarness() {
    // The game goes before the observer is cleared, so any show during its destruction still finds
    // this harness, and OnShow ignores it once game is empty.
    game.reset();
    GUIFrameworkWindow::SetObserver(nullptr);
}

void AppHarness::StartDay(std::uint32_t daysCompleted) {
    // Frames per second, rounded: 0.05 s per frame gives 20, so the limits below are 200 and 1200
    // frames.
    const int second = static_cast<int>(1.0 / options.frameSeconds + 0.5);
    // The ASSERT macros below return from this function at the first failure, leaving the game
    // wherever it stopped.
    game->Screen("main_menu")->SetResultCode(ResultPlay);
    ASSERT_TRUE(RunUntilShown("meeting", 10 * second)) << Shown();
    // The meeting's lines go by a key each.
    ASSERT_TRUE(RunUntil(
        [&] {
            // Each check taps the space key, and Key runs one frame itself, so each meeting line
            // advances one frame at a time until the start screen is the last shown.
            Key(DIK_SPACE);
            return Shown() == "start";
        },
        60 * second))
        << Shown();
    auto& profile = static_cast<Profile&>(*game->Profiles()->GetCurrentProfile());
    profile.daysCompleted = daysCompleted;
    // All tutorial bits are set so no lesson interrupts the day; the two seconds that follow let
    // the start screen settle before its play button is clicked.
    profile.tutorialBits = 0xFFFFFFFFu;
    Run(2 * second);
    Click("window_start_game/window/play");
    ASSERT_TRUE(RunUntilShown("hud", 10 * second)) << Shown();
    ASSERT_NE(game->Logic(), nullptr);
    Run(second);
    ASSERT_EQ(game->Logic()->GetState(), GameLogicBase::Running);
}

bool AppHarness::Run(int frames) {
    // RunFrames reports how many frames actually ran; fewer than asked means the game stopped.
    return Driver().RunFrames(frames) == frames;
}

bool AppHarness::RunUntil(const std::function<bool()>& condition, int limit) {
    // The condition is checked before each frame and once more after the last, so at most the
    // limit in frames runs. A stopped game returns false at once.
    for (int i = 0; i < limit; ++i) {
        if (condition()) {
            return true;
        }
        if (!Run()) {
            return false;
        }
    }
    return condition();
}

bool AppHarness::RunUntilShown(const std::string& screen, int limit) {
    // Uses the trace, so it waits for the last screen shown by a handler, not for whatever is on
    // screen.
    return RunUntil([&] { return Shown() == screen; }, limit);
}

double AppHarness::Seconds() const {
    const QuenzaEngine::TimerManager* timers = QuenzaEngine::TimerManager::GetInstance();
    // Gives 0 before the engine has a timer manager.
    return timers != nullptr ? timers->GetClock()->GetTime() : 0.0;
}

void AppHarness::Click(const std::string& controlName) {
    GUITools::GUIControl* control = nullptr;
    // All windows are searched without stopping, so when names repeat the last match wins.
    for (GUITools::GUIWindowBase* window : game->Windows()) {
        for (GUITools::GUIControl* candidate : window->GetControls()) {
            if (candidate->GetName() == controlName) {
                control = candidate;
            }
        }
    }
    ASSERT_NE(control, nullptr) << controlName;
    const QuenzaEngine::GUIWindow* widget = control->GetWindow();
    const QuenzaEngine::Vector2 corner = widget->GetAbsolutePosition();
    // The middle of the widget in GUI coordinates: a widget at (100, 200) of size (80, 40) is
    // clicked at (140, 220).
    const QuenzaEngine::Vector2 centre(corner.x + widget->size.x / 2,
                                       corner.y + widget->size.y / 2);
    Driver().Click(FrameDriver::GuiPixel(centre));
}

void AppHarness::Key(BYTE keyCode) {
    // The tap is followed by one frame, so the game sees the key before Key returns.
    Driver().Tap(keyCode);
    Run();
}

std::string AppHarness::LogText() const {
    return FrameDriver::ReadLogFile(PerUserFolder() / "Mirabon.html");
}

fs::path AppHarness::PerUserFolder() const {
    return platform.Native("xdg") / "Corvel Games" / "Mirabon";
}

fs::path AppHarness::SaveFolder() const {
    // The save folder lies inside the per-user folder, one level down.
    return PerUserFolder() / "Corvel Games";
}

void AppHarness::OnShow(const GUIFrameworkWindow& screen, int opener) {
    // Screens shown while no game is held, during construction or after the game is reset, are not
    // traced.
    if (!game) {
        return;
    }
    trace.push_back(
        {frame, game->dispatchRound, handler, handledResult, game->NameOf(&screen), opener});
}

}  // namespace Mirabon::Testing
