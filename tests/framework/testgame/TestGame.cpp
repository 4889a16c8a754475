/*
 * Implements the test game's helpers. One installs the fixture data and fonts into a game folder.
 * Another is the headless platform that calls that installer. The third is GameRun, which builds a
 * TestGame on that platform and drives it by whole frames. GameRun's frame hook counts each frame
 * in the journal before updating the game, so recorded events carry the right frame number. Its
 * screen helpers post result codes on recording screens, then run frames until the next expected
 * screen is shown.
 */
#include "framework/testgame/TestGame.h"

#include "framework/GUIGameCursorBase.h"
#include "framework/LanguageManager.h"
#include "framework/ProfileManagerBase.h"
#include "guitools/GUIFontTool.h"

namespace GameFramework::TestGame {

std::string TestGame::languageManagerLanguage() const {
    return languageManager->GetLanguage();
}

void InstallGameFolder(const fs::path& gameFolder) {
    // The fixture tree and the fonts are found through the QUENZA_TEST_DIR and QUENZA_FONT_DIR
    // macros.
    const fs::path source = fs::path(QUENZA_TEST_DIR) / "framework" / "testgame" / "data";
    fs::create_directories(gameFolder);
    fs::copy(source, gameFolder / "data", fs::copy_options::recursive);
    const fs::path fonts = gameFolder / "data" / "ui" / "fonts";
    // The folder of a language marks it installed.
    fs::create_directories(fonts / "en");
    // There are three fonts with three files each, giving nine copies. They go into the fonts
    // folder itself, not into the "en" folder.
    for (const std::string font : {"mono16", "sans16", "sans24"}) {
        for (const std::string suffix : {".fnt", "_diffuse.tga", "_opacity.tga"}) {
            fs::copy_file(fs::path(QUENZA_FONT_DIR) / (font + suffix), fonts / (font + suffix));
        }
    }
}

// The driver is built first and the XDG_DATA_HOME override comes next, in member order. Only then
// does the body switch on the registry table and shell recording and install into the "game"
// folder.
GamePlatform::GamePlatform(QuenzaEngine::TestSupport::FrameDriverOptions options,
                           const Installer& install)
    : driver(QuenzaEngine::TestSupport::FrameDriver::ApplicationRun{}, options) {
    ::Platform::TestRegistry::UseTable();
    ::Platform::TestShell::Record();
    install(Native("game"));
}

GamePlatform::~GamePlatform() {
    ::Platform::TestShell::Reset();
    ::Platform::TestRegistry::Reset();
    ::Platform::TestProgramPath::Reset();
}

// The platform is built before the game starts on its folders. The frame hook is attached only
// after the game exists.
GameRun::GameRun(const TestGameOptions& options,
                 QuenzaEngine::TestSupport::FrameDriverOptions driverOptions,
                 const std::string& publisher)
    : platform(driverOptions), options(options), publisher(publisher) {
    Start();
    Driver().applicationFrame = [this]() {
        ++journal.frame;
        game->Update();
    };
}

void GameRun::Start() {
    game = std::make_unique<TestGame>(kMaker, kTitle, 101, kRegistryPath, platform.Path("game"),
                                      publisher, &journal, options);
}

void GameRun::Restart() {
    // The old game is destroyed before the journal is cleared, so anything it records while going
    // away is dropped too. The new game starts on the same platform folders.
    game.reset();
    journal = Journal();
    Start();
}

GameRun::~GameRun() {
    // The game holds a pointer to the journal and runs on the platform, so it is destroyed before
    // either of them.
    game.reset();
}

bool GameRun::Run(int frames) {
    // RunFrames reports how many frames actually ran. A count below the request means the game
    // asked to exit.
    return Driver().RunFrames(frames) == frames;
}

bool GameRun::RunUntilShown(const std::string& screen, int limit) {
    // The screen is checked before each frame, so a screen already shown costs no frames. A final
    // check after the last allowed frame catches a screen that appeared in that frame.
    for (int i = 0; i < limit; ++i) {
        if (game->HasScreen(screen) && game->Screen(screen).IsShown()) {
            return true;
        }
        if (!Run()) {
            return false;
        }
    }
    return game->HasScreen(screen) && game->Screen(screen).IsShown();
}

void GameRun::RunToMenu() {
    // A start with no profile stops at the welcome screen. RunUntilShown then fails after its
    // limit, and the welcome check decides the result.
    ASSERT_TRUE(RunUntilShown("main_menu") ||
                (game->HasScreen("welcome") && game->Screen("welcome").IsShown()));
}

void GameRun::CreateProfile(const std::wstring& name) {
    ASSERT_TRUE(RunUntilShown("welcome"));
    auto* welcome = dynamic_cast<GUIWelcomeWindowBase*>(&game->Screen("welcome"));
    ASSERT_NE(welcome, nullptr);
    welcome->CreateProfile(name);
    // The result code takes effect at the welcome screen's next update. Five frames are then
    // allowed to reach the main menu.
    game->Screen("welcome").PostOnUpdate(ResultToMainMenu);
    ASSERT_TRUE(RunUntilShown("main_menu", 5));
}

void GameRun::StartDay() {
    ASSERT_TRUE(game->Screen("main_menu").IsShown());
    // Reaching a running day takes two posted results: main menu to start, then start to hud.
    // After that, the day's logic must exist.
    game->Screen("main_menu").PostOnUpdate(ResultPlay);
    ASSERT_TRUE(RunUntilShown("start", 5));
    game->Screen("start").PostOnUpdate(ResultPlay);
    ASSERT_TRUE(RunUntilShown("hud", 5));
    ASSERT_NE(game->GetLogic(), nullptr);
}

}  // namespace GameFramework::TestGame
