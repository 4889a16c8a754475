// The end of a won day past the level complete screen: the stage complete
// screen back to the start, or on to the game complete screen, which enters
// the total into the high scores or, for a total of 0, returns to the menu.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/HighScoresTable.h"
#include "framework/ProfileBase.h"
#include "framework/ProfileManagerBase.h"
#include "framework/testgame/TestGame.h"

namespace GameFramework::TestGame {
namespace {

class FlowGameCompleteTest : public ::testing::Test {
protected:
    void SetUp() override { run.CreateProfile(L"Anna"); }
    ProfileBase& Profile() { return *run.Game().GetProfileManager()->GetCurrentProfile(); }

    // Wins the last level of the first stage with the day's score and runs
    // on to the stage complete screen.
    void WinTheStage(int score) {
        Profile().currentLevel = 1;
        ASSERT_NO_FATAL_FAILURE(run.StartDay());
        run.Game().GetLogic()->SetScore(score);
        run.Game().GetLogic()->SetState(GameLogicBase::Won);
        ASSERT_TRUE(run.RunUntilShown("level_complete", 3));
        run.Game().Screen("level_complete").PostOnUpdate(ResultToStageComplete);
        from = run.Log().events.size();
        ASSERT_TRUE(run.RunUntilShown("stage_complete", 3));
    }
    // Posts the result on the screen; the screen events of the frames until
    // the other screen shows.
    std::vector<std::string> Route(const std::string& screen, int result,
                                   const std::string& until) {
        from = run.Log().events.size();
        run.Game().Screen(screen).PostOnUpdate(result);
        EXPECT_TRUE(run.RunUntilShown(until, 3));
        return run.Log().Texts(from);
    }

    GameRun run;
    std::size_t from = 0;
};

TEST_F(FlowGameCompleteTest, StageCompleteKeepsTheLevelAndReturnsToTheStart) {
    ASSERT_NO_FATAL_FAILURE(WinTheStage(5));
    EXPECT_EQ(run.Log().Texts(from),
              (std::vector<std::string>{"hide level_complete", "open stage_complete 22"}));
    auto* screen = dynamic_cast<GUIStageCompleteWindowBase*>(&run.Game().Screen("stage_complete"));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetStage(), 0);
    EXPECT_EQ(screen->GetLevel(), 1);
    EXPECT_NE(run.Game().GetLogic(), nullptr) << "the day lasts while the screen shows";

    EXPECT_EQ(Route("stage_complete", ResultToStart, "start"),
              (std::vector<std::string>{"hide stage_complete", "hide hud", "show start 23"}));
    EXPECT_EQ(run.Game().GetLogic(), nullptr);
    EXPECT_EQ(Profile().currentStage, 1);
    EXPECT_EQ(Profile().totalScore, 5);
}

TEST_F(FlowGameCompleteTest, GameCompleteEntersTheTotalIntoTheHighScores) {
    ASSERT_NO_FATAL_FAILURE(WinTheStage(40));
    EXPECT_EQ(
        Route("stage_complete", ResultToGameComplete, "game_complete"),
        (std::vector<std::string>{"hide stage_complete", "hide hud", "show game_complete 23"}));
    EXPECT_EQ(run.Game().GetLogic(), nullptr);
    EXPECT_EQ(Route("game_complete", ResultDone, "high_scores"),
              (std::vector<std::string>{"hide game_complete", "open high_scores 24"}));
    auto* scores = dynamic_cast<GUIHighScoresWindowBase*>(&run.Game().Screen("high_scores"));
    ASSERT_NE(scores, nullptr);
    ASSERT_NE(scores->GetHighlightedEntry(), nullptr);
    EXPECT_EQ(scores->GetHighlightedEntry()->score, 40u);
    EXPECT_EQ(scores->GetHighlightedEntry()->name, L"Anna");
    EXPECT_EQ(run.Game().GetHighScores()->GetEntryCount(Profile().resultKey), 1);
}

TEST_F(FlowGameCompleteTest, GameCompleteWithTotalZeroReturnsToTheMenu) {
    ASSERT_NO_FATAL_FAILURE(WinTheStage(0));
    Route("stage_complete", ResultToGameComplete, "game_complete");
    EXPECT_EQ(Route("game_complete", ResultDone, "main_menu"),
              (std::vector<std::string>{"hide game_complete", "show main_menu 24"}));
    EXPECT_EQ(run.Game().GetHighScores()->GetEntryCount(Profile().resultKey), 0);
}

// A total below 0 enters the table as 0, never as a score near four billion.
TEST_F(FlowGameCompleteTest, GameCompleteWithATotalBelowZeroEntersZero) {
    ASSERT_NO_FATAL_FAILURE(WinTheStage(-30));
    Route("stage_complete", ResultToGameComplete, "game_complete");
    Route("game_complete", ResultDone, "high_scores");
    const HighScoreEntry* entry = run.Game().GetHighScores()->GetEntry(Profile().resultKey, 0);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->score, 0u);
}

}  // namespace
}  // namespace GameFramework::TestGame
