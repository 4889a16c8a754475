// The application object's start-up on the fixture tree: logos, the staged
// loading, then the welcome screen or the main menu; where the files go; the
// window title; the per-user folder that cannot be found.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Error.h"
#include "engine/core/Window.h"
#include "framework/testgame/TestGame.h"
#include "platform/Win32TestHooks.h"
#include "tests/ScopedSettings.h"

namespace GameFramework::TestGame {
namespace {

TEST(AppStartupTest, LogosThenStagedLoadingThenWelcomeWithoutProfiles) {
    GameRun run({.logosFrames = 3, .customLoadingSteps = 2});
    TestGame& game = run.Game();
    EXPECT_EQ(run.Log().Texts(), (std::vector<std::string>{"show logos 1"}));
    EXPECT_FALSE(game.HasScreen("welcome"));

    ASSERT_TRUE(run.RunUntilShown("loading"));
    // The logos report done in their third frame, handled in the next.
    EXPECT_EQ(run.Log().events.back().frame, 4);
    ASSERT_TRUE(run.RunUntilShown("welcome"));
    auto& loading = static_cast<LoadingScreen&>(game.Screen("loading"));
    // One step a frame up to the custom step count + 101.
    EXPECT_EQ(loading.GetSteps(), 101 + 2);
    EXPECT_EQ(run.Log().Texts(),
              (std::vector<std::string>{"show logos 1", "hide logos", "open loading 2",
                                        "hide loading", "show welcome 3"}));
    EXPECT_TRUE(game.GetCursor()->IsVisible());
}

TEST(AppStartupTest, MainMenuFollowsTheLoadingOnceAProfileExists) {
    GameRun run;
    ASSERT_NO_FATAL_FAILURE(run.CreateProfile(L"Anna"));
    // The next start on the same per-user folder finds the profile.
    run.Restart();
    ASSERT_TRUE(run.RunUntilShown("main_menu"));
    EXPECT_EQ(run.Log().Count("show main_menu 3"), 1);
    EXPECT_EQ(run.Log().Count("show welcome 3"), 0);
}

TEST(AppStartupTest, FilesLieInThePerUserFolderAndTheSaveFolderBelowIt) {
    GameRun run;
    ASSERT_NO_FATAL_FAILURE(run.RunToMenu());
    const std::filesystem::path perUser = run.Platform().PerUser();
    EXPECT_EQ(run.Game().GetPerUserFolder(),
              run.Platform().Path("xdg") + "\\" + kMaker + "\\" + kTitle + "\\testpub");
    EXPECT_EQ(run.Game().engineSettings.configFolder,
              run.Platform().Path("xdg") + "\\" + kMaker + "\\" + kTitle);
    EXPECT_TRUE(std::filesystem::exists(perUser / "testpub" / "high_scores.hsf"));
    EXPECT_TRUE(std::filesystem::exists(perUser / (std::string(kTitle) + ".html")));
    run.Stop();
    EXPECT_TRUE(std::filesystem::exists(perUser / (std::string(kTitle) + ".ini")));
    EXPECT_FALSE(std::filesystem::exists(perUser / "testpub" / (std::string(kTitle) + ".ini")));
}

TEST(AppStartupTest, WindowTitleIsTheGameTitleText) {
    GameRun run;
    const HWND window = QuenzaEngine::Window::GetInstance()->GetHandle();
    EXPECT_EQ(::Platform::TestWindowing::GetWindowTitleUtf8(window), "Caf\xc3\xa9 Test");
}

TEST(AppStartupTest, WithoutAnApplicationDataFolderTheRunEndsWithAnError) {
    GamePlatform platform;
    const QuenzaEngine::TestSupport::ScopedEnvironment noDataHome("XDG_DATA_HOME", nullptr);
    const QuenzaEngine::TestSupport::ScopedEnvironment noHome("HOME", nullptr);
    Journal journal;
    try {
        TestGame game(kMaker, kTitle, 101, kRegistryPath, platform.Path("game"), "testpub",
                      &journal, {});
        ADD_FAILURE() << "the game started";
    } catch (const QuenzaEngine::Error& error) {
        EXPECT_NE(error.GetText().find("application data folder"), std::string::npos);
    }
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path("/") / kMaker));
}

}  // namespace
}  // namespace GameFramework::TestGame
