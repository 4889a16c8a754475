// A day with the fake logic: winning the last level, a win without score, a
// game over without score, and the data keepers of the second day.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "framework/HighScoresTable.h"
#include "framework/ProfileBase.h"
#include "framework/ProfileManagerBase.h"
#include "framework/testgame/TestGame.h"

namespace GameFramework::TestGame {
namespace {

// Each test begins with the profile Anna created; Profile() reads the profile manager's current
// profile, so values set on it before a day starts are the ones the day starts from.
class FlowDayTest : public ::testing::Test {
protected:
    void SetUp() override { run.CreateProfile(L"Anna"); }
    ProfileBase& Profile() { return *run.Game().GetProfileManager()->GetCurrentProfile(); }
    // Plays a day to its game over with the totals and back to the main menu;
    // the score of the entry the high-score screen was opened with.
    std::uint32_t GameOverEntry(std::int32_t total, int score) {
        // ASSERT_NO_FATAL_FAILURE returns from its function, which must return void, so it lives
        // in StartDayOrFail and HasFatalFailure carries the failure out here as a return of 0.
        StartDayOrFail();
        if (HasFatalFailure()) {
            return 0;
        }
        // Both are set before the loss is handled, so the entry is their sum: 10 and 5 give 15 in
        // the test below.
        Profile().totalScore = total;
        run.Game().GetLogic()->SetScore(score);
        run.Game().GetLogic()->SetState(GameLogicBase::Lost);
        EXPECT_TRUE(run.RunUntilShown("game_over", 3));
        run.Game().Screen("game_over").PostOnUpdate(ResultDone);
        EXPECT_TRUE(run.RunUntilShown("high_scores", 3));
        // dynamic_cast yields null if the screen is not a high-score screen, and the null entry is
        // then reported as a failure.
        auto* screen = dynamic_cast<GUIHighScoresWindowBase*>(&run.Game().Screen("high_scores"));
        const HighScoreEntry* entry = screen != nullptr ? screen->GetHighlightedEntry() : nullptr;
        if (entry == nullptr) {
            ADD_FAILURE() << "the high scores were opened without an entry";
            return 0;
        }
        const std::uint32_t entered = entry->score;
        // Back to the main menu, so the next call can start another day.
        run.Game().Screen("high_scores").PostOnUpdate(ResultToMainMenu);
        EXPECT_TRUE(run.RunUntilShown("main_menu", 3));
        return entered;
    }
    void StartDayOrFail() { ASSERT_NO_FATAL_FAILURE(run.StartDay()); }

    GameRun run;
};

TEST_F(FlowDayTest, WinningTheLastLevelCompletesTheGame) {
    Profile().currentStage = 1;  // stage 2 has one level: the game's last
    Profile().currentLevel = 0;
    ASSERT_NO_FATAL_FAILURE(run.StartDay());
    // A new profile's total is 0, so the score of 40 is also the total checked below.
    run.Game().GetLogic()->SetScore(40);
    run.Game().GetLogic()->SetState(GameLogicBase::Won);
    const std::size_t from = run.Log().events.size();
    ASSERT_TRUE(run.Run(2));
    EXPECT_EQ(run.Log().Texts(from), (std::vector<std::string>{"open level_complete 17"}));
    // With no level after this one the position stays put; the reached fields and the cleared
    // in-progress flag record the end of the game.
    EXPECT_EQ(Profile().currentStage, 1);
    EXPECT_EQ(Profile().currentLevel, 0);
    EXPECT_EQ(Profile().reachedStage, 1);
    EXPECT_TRUE(Profile().reachedLevelCompleted);
    EXPECT_FALSE(Profile().gameInProgress);
    EXPECT_EQ(Profile().totalScore, 40);
    EXPECT_FALSE(run.Game().GetHud()->IsEnabled());
    // The win is handled once though the logic stays won.
    ASSERT_TRUE(run.Run(3));
    EXPECT_EQ(run.Log().Count("open level_complete 17"), 1);
}

TEST_F(FlowDayTest, WinBeforeTheLastLevelKeepsTheGameInProgress) {
    ASSERT_NO_FATAL_FAILURE(run.StartDay());
    run.Game().GetLogic()->SetState(GameLogicBase::Won);
    ASSERT_TRUE(run.Run(2));
    // Stage 0 has a level after level 0, so the win moves to level 1 and the game stays in
    // progress.
    EXPECT_EQ(Profile().currentLevel, 1);
    EXPECT_TRUE(Profile().gameInProgress);
    EXPECT_FALSE(Profile().reachedLevelCompleted);
    // Level complete (13) ends the day and returns to the start screen.
    run.Game().Screen("level_complete").PostOnUpdate(ResultToStart);
    ASSERT_TRUE(run.RunUntilShown("start", 3));
    // Going back to the start screen destroys the day's logic and hides the HUD.
    EXPECT_EQ(run.Game().GetLogic(), nullptr);
    EXPECT_FALSE(run.Game().Screen("hud").IsShown());
}

TEST_F(FlowDayTest, ZeroScoreWinStillRecordsTheTime) {
    ASSERT_NO_FATAL_FAILURE(run.StartDay());
    // Five frames run before the win, so the day has time on it to record.
    ASSERT_TRUE(run.Run(5));
    run.Game().GetLogic()->SetState(GameLogicBase::Won);
    ASSERT_TRUE(run.Run(2));
    ASSERT_EQ(Profile().results.size(), 1u);
    EXPECT_EQ(Profile().results[0]->stage, 0);
    EXPECT_EQ(Profile().results[0]->level, 0);
    ASSERT_EQ(run.Game().GetProfileManager()->levelTimes.size(), 1u);
    EXPECT_EQ(run.Game().GetProfileManager()->levelTimes[0]->name, L"Anna");
    EXPECT_EQ(Profile().totalScore, 0);
}

TEST_F(FlowDayTest, GameOverWithTotalZeroReturnsToTheMainMenu) {
    ASSERT_NO_FATAL_FAILURE(run.StartDay());
    run.Game().GetLogic()->SetState(GameLogicBase::Lost);
    ASSERT_TRUE(run.RunUntilShown("game_over", 3));
    EXPECT_FALSE(Profile().gameInProgress);
    run.Game().Screen("game_over").PostOnUpdate(ResultDone);
    ASSERT_TRUE(run.RunUntilShown("main_menu", 3));
    EXPECT_EQ(run.Log().Count("show main_menu 25"), 1);
    EXPECT_EQ(run.Game().GetLogic(), nullptr);
    // A total of 0 makes no high-score entry, and the game over leads straight to the main menu.
    EXPECT_EQ(run.Game().GetHighScores()->GetEntryCount(0), 0);
}

TEST_F(FlowDayTest, GameOverWithAScoreEntersTheHighScores) {
    ASSERT_NO_FATAL_FAILURE(run.StartDay());
    Profile().totalScore = 10;
    run.Game().GetLogic()->SetScore(5);
    run.Game().GetLogic()->SetState(GameLogicBase::Lost);
    ASSERT_TRUE(run.RunUntilShown("game_over", 3));
    run.Game().Screen("game_over").PostOnUpdate(ResultDone);
    ASSERT_TRUE(run.RunUntilShown("high_scores", 3));
    ASSERT_EQ(run.Game().GetHighScores()->GetEntryCount(0), 1);
    // Total 10 plus day score 5 gives the entry's 15.
    EXPECT_EQ(run.Game().GetHighScores()->GetEntry(0, 0)->score, 15u);
}

using Total = std::numeric_limits<std::int32_t>;

// A total never wraps: it holds at the ends of its range, and the table takes
// a total below 0 as 0.
TEST_F(FlowDayTest, TotalsHoldAtTheEndsOfTheirRange) {
    // -50 + 10 = -40, which the table takes as 0.
    EXPECT_EQ(GameOverEntry(-50, 10), 0u);
    // Adding 10 to the largest total holds at the largest.
    EXPECT_EQ(GameOverEntry(Total::max(), 10), static_cast<std::uint32_t>(Total::max()));
    // Adding -10 to the smallest total holds there, and the table takes that negative total as 0.
    EXPECT_EQ(GameOverEntry(Total::min(), -10), 0u);
    // One below the largest plus 1 lands exactly on it, with nothing to clamp.
    EXPECT_EQ(GameOverEntry(Total::max() - 1, 1), static_cast<std::uint32_t>(Total::max()));

    ASSERT_NO_FATAL_FAILURE(run.StartDay());
    // A win adds the day's score the same way: Total::max() - 5 plus 40 holds at the largest.
    Profile().totalScore = Total::max() - 5;
    run.Game().GetLogic()->SetScore(40);
    run.Game().GetLogic()->SetState(GameLogicBase::Won);
    ASSERT_TRUE(run.RunUntilShown("level_complete", 3));
    EXPECT_EQ(Profile().totalScore, Total::max());
    run.Game().Screen("level_complete").PostOnUpdate(ResultToStart);
    ASSERT_TRUE(run.RunUntilShown("start", 3));
    run.Game().Screen("start").PostOnUpdate(ResultPlay);
    ASSERT_TRUE(run.RunUntilShown("hud", 3));
    // Total::min() + 5 plus -40 holds at the smallest.
    Profile().totalScore = Total::min() + 5;
    run.Game().GetLogic()->SetScore(-40);
    run.Game().GetLogic()->SetState(GameLogicBase::Won);
    ASSERT_TRUE(run.RunUntilShown("level_complete", 3));
    EXPECT_EQ(Profile().totalScore, Total::min());
}

// Stages of 2, 0, 1 and 0 levels: a win passes over the empty stage, the next
// day runs the level it stored, and the third stage's level ends the game.
TEST_F(FlowDayTest, EmptyStagesArePassedOverAndTrailingOnesEndTheGame) {
    // Written before Restart, so the restarted game reads these stages instead of the fixture's.
    std::ofstream(run.Platform().Native("game/data/levels/levels.xml"), std::ios::trunc)
        << "<levels><stage><level/><level/></stage><stage/><stage><level/></stage><stage/>"
           "</levels>";
    run.Restart();
    ASSERT_NO_FATAL_FAILURE(run.RunToMenu());
    // Level 1 is stage 0's last, so the win must move past stage 1, which has no levels.
    Profile().currentLevel = 1;
    ASSERT_NO_FATAL_FAILURE(run.StartDay());
    run.Game().GetLogic()->SetState(GameLogicBase::Won);
    ASSERT_TRUE(run.RunUntilShown("level_complete", 3));
    EXPECT_EQ(Profile().currentStage, 2);
    EXPECT_EQ(Profile().currentLevel, 0);
    EXPECT_TRUE(Profile().gameInProgress);
    run.Game().Screen("level_complete").PostOnUpdate(ResultToStart);
    ASSERT_TRUE(run.RunUntilShown("start", 3));
    run.Game().Screen("start").PostOnUpdate(ResultPlay);
    ASSERT_TRUE(run.RunUntilShown("hud", 3));
    EXPECT_EQ(run.Game().GetLogic()->GetLevel()->stageIndex, 2);
    run.Game().GetLogic()->SetState(GameLogicBase::Won);
    ASSERT_TRUE(run.RunUntilShown("level_complete", 3));
    // Stage 3 has no levels either, so this win ends the game instead of moving on.
    EXPECT_EQ(Profile().currentStage, 2);
    EXPECT_EQ(Profile().reachedStage, 2);
    EXPECT_TRUE(Profile().reachedLevelCompleted);
    EXPECT_FALSE(Profile().gameInProgress);
}

TEST_F(FlowDayTest, ThreeDataKeepersLiveOnTheSecondDay) {
    const int before = TestData::live;  // the interface's keeper
    ASSERT_NO_FATAL_FAILURE(run.StartDay());
    // Starting a day adds one keeper to the interface's.
    EXPECT_EQ(TestData::live, before + 1);
    run.Game().GetLogic()->SetState(GameLogicBase::Won);
    ASSERT_TRUE(run.Run(2));
    run.Game().Screen("level_complete").PostOnUpdate(ResultToStart);
    ASSERT_TRUE(run.RunUntilShown("start", 3));
    run.Game().Screen("start").PostOnUpdate(ResultPlay);
    ASSERT_TRUE(run.RunUntilShown("hud", 3));
    // On the second day the previous day's keeper and the new one both live, as two distinct
    // objects.
    EXPECT_EQ(TestData::live, before + 2);
    EXPECT_NE(run.Game().GetPreviousLevelData(), nullptr);
    EXPECT_NE(run.Game().GetLevelData(), run.Game().GetPreviousLevelData());
}

TEST_F(FlowDayTest, PlayWithASavedDayAsksToContinueAndDecliningResetsTheProgress) {
    // A saved day in progress makes Play open the continue screen instead of the start screen.
    Profile().gameInProgress = true;
    Profile().totalScore = 7;
    run.Game().Screen("main_menu").PostOnUpdate(ResultPlay);
    ASSERT_TRUE(run.RunUntilShown("continue", 3));
    // ResultToStart from the continue screen declines, and the saved progress is reset: total 0,
    // the game no longer in progress.
    run.Game().Screen("continue").PostOnUpdate(ResultToStart);
    ASSERT_TRUE(run.RunUntilShown("start", 3));
    EXPECT_FALSE(Profile().gameInProgress);
    EXPECT_EQ(Profile().totalScore, 0);
    EXPECT_EQ(Profile().carriedValue, 3);
}

}  // namespace
}  // namespace GameFramework::TestGame
