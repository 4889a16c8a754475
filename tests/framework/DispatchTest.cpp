// Result dispatch of the application object over whole frames: a result is
// handled once, a result posted inside a show is handled in the same frame,
// an unknown code is only cleared, and before the other screens exist only
// the logos and the start-up loading screen are touched.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "framework/testgame/TestGame.h"

namespace GameFramework::TestGame {
namespace {

class DispatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(run.CreateProfile(L"Anna"));
        from = run.Log().events.size();
    }
    std::vector<std::string> Since() { return run.Log().Texts(from); }
    // The frames of the events since the set-up.
    std::set<int> FramesSince() {
        std::set<int> frames;
        for (std::size_t i = from; i < run.Log().events.size(); ++i) {
            frames.insert(run.Log().events[i].frame);
        }
        return frames;
    }

    GameRun run;
    std::size_t from = 0;
};

TEST_F(DispatchTest, ResultIsHandledOnceInTheNextFrame) {
    run.Game().Screen("main_menu").PostOnUpdate(ResultToOptions);
    ASSERT_TRUE(run.Run());
    EXPECT_TRUE(Since().empty());  // posted in this frame's update
    ASSERT_TRUE(run.Run(3));
    EXPECT_EQ(Since(), (std::vector<std::string>{"hide main_menu", "show options 6"}));
}

TEST_F(DispatchTest, ResultPostedInShowIsHandledInTheSameFrame) {
    // The help screen's handler comes after the main menu's: the same pass.
    run.Game().Screen("help").PostOnShow(ResultToMainMenu);
    // The main menu's handler comes before the help's: a later pass.
    run.Game().Screen("main_menu").PostOnUpdate(ResultToHelp);
    ASSERT_TRUE(run.Run(2));
    EXPECT_EQ(Since(), (std::vector<std::string>{"hide main_menu", "show help 6", "hide help",
                                                 "show main_menu 9"}));
    EXPECT_EQ(FramesSince().size(), 1u);

    from = run.Log().events.size();
    run.Game().Screen("main_menu").PostOnShow(ResultToHighScores);
    run.Game().Screen("help").PostOnShow(ResultToMainMenu);
    run.Game().Screen("main_menu").PostOnUpdate(ResultToHelp);
    ASSERT_TRUE(run.Run(3));
    EXPECT_EQ(Since(), (std::vector<std::string>{"hide main_menu", "show help 6", "hide help",
                                                 "show main_menu 9", "hide main_menu",
                                                 "open high_scores 6"}));
    EXPECT_EQ(FramesSince().size(), 1u);
}

TEST_F(DispatchTest, UnknownCodeIsClearedAndDoesNothing) {
    run.Game().Screen("main_menu").PostOnUpdate(99);
    ASSERT_TRUE(run.Run(3));
    EXPECT_TRUE(Since().empty());
    auto& menu = dynamic_cast<GUIFrameworkWindow&>(run.Game().Screen("main_menu"));
    EXPECT_EQ(menu.GetResultCode(), 0);
}

TEST(DispatchStartupTest, BeforeTheOtherScreensExistOnlyLogosAndLoadingAreTouched) {
    GameRun run;
    ASSERT_TRUE(run.RunUntilShown("loading"));
    std::set<std::string> handlers(run.Game().handled.begin(), run.Game().handled.end());
    EXPECT_EQ(handlers, (std::set<std::string>{"Logos", "Loading"}));
    EXPECT_FALSE(run.Game().HasScreen("main_menu"));
    ASSERT_TRUE(run.RunUntilShown("welcome"));
    EXPECT_TRUE(run.Game().HasScreen("main_menu"));
}

}  // namespace
}  // namespace GameFramework::TestGame
