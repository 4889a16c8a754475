// The logic of a level on its own (its timer on the test clock, its states
// and score) and, inside a running day, the function keys of cheat mode.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrameworkTestSupport.h"
#include "engine/gui/Console.h"
#include "framework/GameLogicBase.h"
#include "framework/LevelManagerBase.h"
#include "framework/testgame/TestGame.h"
#include "platform/Clock.h"
#include "platform/DirectInput.h"

namespace GameFramework {
namespace {

using Testing::FreshLog;
using Testing::LogText;

// Each logic runs on the test clock, which moves only when Advance is called, and the log is
// cleared so the loading line can be compared exactly.
class GameLogicTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::TestClock::Enable();
        FreshLog();
        level.stageIndex = 0;
        // Indices count from 0, and the logic logs them from 1: stage 0, level 2 appears as level
        // 1-3.
        level.levelIndex = 2;
    }
    void TearDown() override { Platform::TestClock::Disable(); }

    StageRecord stage;
    LevelRecord level;
};

TEST_F(GameLogicTest, TheTimerRunsOnlyWhileTheGameRunsIt) {
    // No game is passed; 7 is the carried value that is read back below.
    GameLogicBase logic(nullptr, &stage, &level, 7);
    EXPECT_EQ(LogText(), "\nLoading level 1-3...\n");
    EXPECT_EQ(logic.GetState(), GameLogicBase::Running);
    EXPECT_FALSE(logic.IsStateChanged());
    EXPECT_EQ(logic.GetCarriedValue(), 7);
    EXPECT_EQ(logic.GetScore(), 0);
    // Created paused at 0: the game's logic starts it.
    EXPECT_TRUE(logic.IsTimerPaused());
    Platform::TestClock::Advance(2.0);
    EXPECT_FLOAT_EQ(logic.GetTime(), 0.0f);
    // The 2 seconds advanced while paused are not counted: the time starts at 0 from here.
    logic.PauseTimer(false);
    Platform::TestClock::Advance(1.5);
    EXPECT_FLOAT_EQ(logic.GetTime(), 1.5f);

    // Paused twice: one change, which stays acknowledged.
    logic.SetPaused(true);
    EXPECT_EQ(logic.GetState(), GameLogicBase::Paused);
    EXPECT_TRUE(logic.IsStateChanged());
    // Acknowledging the change clears the flag, and a second pause to the same state raises no new
    // change.
    logic.SetStateChanged(false);
    logic.SetPaused(true);
    EXPECT_FALSE(logic.IsStateChanged());
    Platform::TestClock::Advance(1.0);
    EXPECT_FLOAT_EQ(logic.GetTime(), 1.5f);
    logic.SetPaused(false);
    EXPECT_EQ(logic.GetState(), GameLogicBase::Running);
    Platform::TestClock::Advance(0.5);
    // 1.5 seconds before the pause plus 0.5 after the resume gives 2.0; the second spent paused is
    // left out.
    EXPECT_FLOAT_EQ(logic.GetTime(), 2.0f);

    // The score is signed, so a negative value is kept exactly as set.
    logic.SetScore(-12);
    EXPECT_EQ(logic.GetScore(), -12);
}

// Once won or lost the day neither pauses nor resumes, and its time stands.
TEST_F(GameLogicTest, AnEndedDayIgnoresPauseAndResume) {
    for (const int end : {GameLogicBase::Won, GameLogicBase::Lost}) {
        SCOPED_TRACE(end);
        GameLogicBase logic(nullptr, &stage, &level, 0);
        logic.PauseTimer(false);
        Platform::TestClock::Advance(1.0);
        // Setting an end state pauses the timer by itself after one counted second.
        logic.SetState(end);
        EXPECT_TRUE(logic.IsTimerPaused());
        logic.SetStateChanged(false);
        for (const bool paused : {true, false}) {
            logic.SetPaused(paused);
            EXPECT_EQ(logic.GetState(), end);
            EXPECT_FALSE(logic.IsStateChanged());
            EXPECT_TRUE(logic.IsTimerPaused());
        }
        Platform::TestClock::Advance(1.0);
        // Another second has passed, yet the time still reads 1.0: it stopped at the end.
        EXPECT_FLOAT_EQ(logic.GetTime(), 1.0f);
    }
}

}  // namespace

namespace TestGame {
namespace {

using QuenzaEngine::Console;
using QuenzaEngine::TestSupport::FrameDriver;

class GameLogicCheatKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(run.CreateProfile(L"Anna"));
        ASSERT_NO_FATAL_FAILURE(run.StartDay());
    }
    // Reads the running day's logic, so this is only valid while the logic made by StartDay
    // exists.
    std::vector<std::string>& Keys() { return run.Game().GetLogic()->cheatKeys; }

    GameRun run;
};

TEST_F(GameLogicCheatKeysTest, FunctionKeysReachTheLogicOnlyInCheatMode) {
    run.Driver().Tap(DIK_F5);
    ASSERT_TRUE(run.Run(2));
    // With the console off, the tap reaches the logic as no key at all.
    EXPECT_TRUE(Keys().empty()) << "the console is off";

    Console::GetInstance()->SetEnabled(true);
    // Shift is held across the F5 tap, which the logic records as one combined name.
    FrameDriver::Press(DIK_LSHIFT);
    run.Driver().Tap(DIK_F5);
    ASSERT_TRUE(run.Run(2));
    FrameDriver::Release(DIK_LSHIFT);
    FrameDriver::Press(DIK_F12);
    ASSERT_TRUE(run.Run(4));  // held: once
    FrameDriver::Release(DIK_F12);
    run.Driver().Tap(DIK_F1);
    ASSERT_TRUE(run.Run(2));
    // Keys are recorded in the order pressed, each by name, and only the key pressed under shift
    // carries its prefix.
    EXPECT_EQ(Keys(), (std::vector<std::string>{"shift+F5", "F12", "F1"}));
}

}  // namespace
}  // namespace TestGame
}  // namespace GameFramework
