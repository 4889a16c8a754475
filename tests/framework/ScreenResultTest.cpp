#include <gtest/gtest.h>

#include "engine/core/Error.h"
#include "framework/GUIScreenBases.h"
#include "framework/HighScoresTable.h"
#include "framework/LevelManagerBase.h"

namespace GameFramework {
namespace {

// A screen that posts a result in its update, as the game's screens do.
class PostingScreen : public GUIMainMenuWindowBase {
public:
    void Update() override {
        GUIMainMenuWindowBase::Update();
        if (post != 0) {
            resultCode = post;
            post = 0;
        }
    }
    int post = 0;
};

TEST(ScreenResultTest, FreshScreenHoldsNothingAndShowKeepsTheResult) {
    PostingScreen screen;
    EXPECT_EQ(screen.GetResultCode(), 0);
    EXPECT_EQ(screen.GetOpenerId(), 0);
    EXPECT_TRUE(screen.IsResultSeen());

    screen.post = ResultToOptions;
    screen.Update();
    screen.SetResultSeen(false);
    screen.Show(ScreenWelcome);
    EXPECT_EQ(screen.GetOpenerId(), 4);
    EXPECT_EQ(screen.GetResultCode(), 11);
    EXPECT_FALSE(screen.IsResultSeen());
    screen.Hide();
    EXPECT_TRUE(screen.IsResultSeen());
    EXPECT_EQ(screen.GetResultCode(), 11);  // cleared by the acknowledgement, not by Hide
    screen.Update();
    EXPECT_EQ(screen.GetResultCode(), 0);
}

TEST(ScreenResultTest, AcknowledgementClearsOnlyWhatWasSeen) {
    // A result posted in the update is seen at once: the acknowledgement after
    // the pass that handled it clears it.
    PostingScreen updated;
    updated.post = ResultPlay;
    updated.Update();
    updated.AcknowledgeResult();
    EXPECT_EQ(updated.GetResultCode(), 0);

    // A result posted outside the update survives one acknowledgement, so the
    // next pass of the same frame handles it, and goes with the following one.
    PostingScreen passing;
    passing.PostResultNow(ResultDone);
    EXPECT_FALSE(passing.IsResultSeen());
    passing.AcknowledgeResult();
    EXPECT_EQ(passing.GetResultCode(), 1);
    EXPECT_TRUE(passing.IsResultSeen());
    passing.AcknowledgeResult();
    EXPECT_EQ(passing.GetResultCode(), 0);

    // Hiding a screen that still holds such a result lets the next
    // acknowledgement clear it.
    PostingScreen hidden;
    hidden.PostResultNow(ResultDone);
    hidden.Hide();
    hidden.AcknowledgeResult();
    EXPECT_EQ(hidden.GetResultCode(), 0);
}

TEST(ScreenResultTest, HighScoresScreenKeepsTheEntryItWasOpenedWith) {
    GUIHighScoresWindowBase screen(nullptr);
    EXPECT_EQ(screen.GetHighlightedEntry(), nullptr);
    HighScoreEntry entry;
    screen.Open(ScreenGameOver, &entry);
    EXPECT_EQ(screen.GetOpenerId(), 25);
    EXPECT_EQ(screen.GetHighlightedEntry(), &entry);
    screen.Open(ScreenMainMenu, nullptr);
    EXPECT_EQ(screen.GetOpenerId(), 6);
    EXPECT_EQ(screen.GetHighlightedEntry(), nullptr);
}

TEST(ScreenResultTest, LevelAndStageCompleteKeepTheLevelUntilOpenedAgain) {
    GUILevelCompleteWindowBase level(nullptr);
    GUIStageCompleteWindowBase stage(nullptr);
    EXPECT_EQ(level.GetStage(), 0);
    EXPECT_EQ(level.GetLevel(), 0);
    EXPECT_EQ(level.GetLevelTime(), 0.0f);

    LevelRecord record;
    record.stageIndex = 1;
    record.levelIndex = 2;
    level.Open(ScreenGameLogic, &record, 95.5f);
    stage.Open(ScreenLevelComplete, &record);
    record.stageIndex = 4;  // a copy is kept, not the record
    level.Hide();
    level.Update();
    EXPECT_EQ(level.GetOpenerId(), 17);
    EXPECT_EQ(level.GetStage(), 1);
    EXPECT_EQ(level.GetLevel(), 2);
    EXPECT_EQ(level.GetLevelTime(), 95.5f);
    EXPECT_EQ(stage.GetOpenerId(), 22);
    EXPECT_EQ(stage.GetStage(), 1);
    EXPECT_EQ(stage.GetLevel(), 2);

    level.Open(ScreenGameLogic, &record, 12.0f);
    EXPECT_EQ(level.GetStage(), 4);
    EXPECT_EQ(level.GetLevelTime(), 12.0f);
}

TEST(ScreenResultTest, OpeningTheCompleteScreensWithoutALevelIsAnError) {
    GUILevelCompleteWindowBase level(nullptr);
    GUIStageCompleteWindowBase stage(nullptr);
    EXPECT_THROW(level.Open(ScreenGameLogic, nullptr, 1.0f), QuenzaEngine::Error);
    EXPECT_THROW(stage.Open(ScreenLevelComplete, nullptr), QuenzaEngine::Error);
    EXPECT_EQ(level.GetOpenerId(), 0);
    EXPECT_EQ(stage.GetOpenerId(), 0);
}

}  // namespace
}  // namespace GameFramework
