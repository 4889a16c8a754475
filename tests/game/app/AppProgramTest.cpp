// The program's run through the game's loader: the version from the
// installer's registry entry, the run that ends by itself, the web page at
// the end and the status, also after an error.

#include <gtest/gtest.h>

#include "engine/core/Window.h"
#include "engine/gui/Engine.h"
#include "framework/GameBase.h"
#include "game/app/GameLoader.h"
#include "game/app/ProgramOptions.h"
#include "game/app/ProgramPictures.h"
#include "platform/Clock.h"
#include "platform/Win32TestHooks.h"
#include "platform/Win32Window.h"
#include "tests/game/support/AppHarness.h"
#include "tests/game/support/CafeFolder.h"

namespace Mirabon::Testing {
namespace {

namespace fs = std::filesystem;

// A loader that looks at the window's caption before the first frame and
// runs the loop on the test clock, a twentieth of a second a pass.
class WatchingLoader : public GameLoader {
public:
    using GameLoader::GameLoader;
    // Before any pass, reads the window's caption. Each pass then either dispatches one pending
    // message or moves the test clock 0.05 s and updates the game. The loop stops when the game
    // asks to exit or the pass cap is reached.
    void RunMessageLoop() override {
        // Read before the loop, so it shows the caption the window had when it was made, before
        // any update could change it.
        caption = Platform::TestWindowing::GetWindowTitleUtf8(
            QuenzaEngine::Window::GetInstance()->GetHandle());
        // The cap keeps a game that never asks to exit from hanging the test; the first test uses
        // it to tell an ended run from a capped one.
        while (!game->IsExitRequested() && passes < kMostPasses) {
            ++passes;
            MSG message{};
            // A message pass counts toward the cap too, but leaves the clock alone.
            if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
                TranslateMessage(&message);
                DispatchMessageA(&message);
                // Skipping the update means all queued messages are drained before time moves on.
                continue;
            }
            ::Platform::TestClock::Advance(0.05);
            game->Update();
        }
    }
    // Up to 1000 passes, which is at most 50 s of test time if every pass updates.
    static constexpr int kMostPasses = 1000;
    std::string caption;
    // Counts message and update passes alike; zero means the loop body never ran.
    int passes = 0;
};

class AppProgramTest : public ::testing::Test {
protected:
    // The loader is expected to take its game folder from this path, so the first test expects the
    // folder "game".
    void SetUp() override {
        ::Platform::TestProgramPath::Set(platform.Native("game/mirabon").string());
        // Registered before any loader is made, so the window can use the icon and cursor.
        RegisterProgramResources(ProgramIconPicture(), ProgramCursorPicture());
    }

    // Installs the app folder into the platform's folder when the platform is built.
    GameFramework::TestGame::GamePlatform platform{
        {}, [](const fs::path& folder) { InstallAppFolder(folder, {}); }};
};

TEST_F(AppProgramTest, NormalEndAfterTheSecondsGivenOpensThePageOnce) {
    ::Platform::TestRegistry::SetString(HKEY_LOCAL_MACHINE, "SOFTWARE\\Corvel Games\\Mirabon",
                                        "Version", "102");
    WatchingLoader loader(nullptr, nullptr, "--seconds 1", 5);
    // The registry holds the version as the string "102"; the loader answers it as the number 102.
    EXPECT_EQ(loader.GetVersionNumber(), 102);
    EXPECT_EQ(loader.GetGameFolder(), platform.Path("game"));
    // A status of 0 means the run ended normally.
    EXPECT_EQ(GameFramework::RunGameProgram(loader, kExitPage), 0);
    // The game is released once the run is over.
    EXPECT_EQ(loader.GetGame(), nullptr);
    EXPECT_EQ(loader.caption, "Mirabon");
    EXPECT_LT(loader.passes, WatchingLoader::kMostPasses) << "the run did not end by itself";
    const auto calls = ::Platform::TestShell::GetCalls();
    // Exactly one shell call, so the page was opened once and not on every pass.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].operation, "open");
    EXPECT_EQ(calls[0].file, kExitPage);
}

// The menu background's list is the first the game's keeper reads.
TEST_F(AppProgramTest, AMissingResourceListEndsTheRunWithTheKeepersText) {
    // Without this list the keeper fails while the game is being made.
    RemoveDataFiles(CafeFolder(platform.Native("game")), {"ui\\background\\resources_basic.xml"});
    WatchingLoader loader(nullptr, nullptr, "", 5);
    // The fatal text goes to standard error, so it is captured around the run.
    testing::internal::CaptureStderr();
    const int status = GameFramework::RunGameProgram(loader, kExitPage);
    const std::string shown = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1);
    EXPECT_NE(shown.find("Fatal Error: "), std::string::npos) << shown;
    const std::string list = platform.Native("game/data/ui/background/resources_basic.xml");
    EXPECT_NE(shown.find("Failed to open \"" + list + "\" file"), std::string::npos) << shown;
    // The exit page is still opened once after a failed run.
    EXPECT_EQ(::Platform::TestShell::GetCalls().size(), 1u);
    // Zero passes shows the failing step came before the message loop.
    EXPECT_EQ(loader.passes, 0) << "the game was not made";
}

TEST(ProgramOptionsTest, ReadsTheCommandLine) {
    struct Case {
        const char* line;
        bool valid;
        double seconds;
        bool exitPage;
    };
    // The empty line gives seconds 0 and the exit page on. A missing value, a non-number, a
    // negative number and an unknown option are each rejected.
    for (const Case& c :
         {Case{"", true, 0.0, true}, Case{"--seconds 3", true, 3.0, true},
          Case{"--no-exit-page --seconds 0.5", true, 0.5, false},
          Case{"--seconds", false, 0.0, true}, Case{"--seconds soon", false, 0.0, true},
          Case{"--seconds -1", false, 0.0, true}, Case{"--fast", false, 0.0, true}}) {
        ProgramOptions options;
        std::string error;
        // Parse answers whether the line was valid and fills in an error text when it was not.
        EXPECT_EQ(ProgramOptions::Parse(c.line, options, error), c.valid) << c.line;
        // The options are checked only on success; on failure the test only needs a non-empty
        // error.
        if (c.valid) {
            EXPECT_DOUBLE_EQ(options.seconds, c.seconds) << c.line;
            EXPECT_EQ(options.exitPage, c.exitPage) << c.line;
        } else {
            EXPECT_FALSE(error.empty()) << c.line;
        }
    }
}

}  // namespace
}  // namespace Mirabon::Testing
