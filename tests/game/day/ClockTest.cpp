// The day's clock: the part of the day on the level timer, the face's
// frame, the closing bell, and the cheat keys that move the day's time.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Timer.h"
#include "engine/graphics/ShaderDescriptor.h"
#include "engine/gui/Console.h"
#include "engine/gui/Engine.h"
#include "game/gameplay/Clock.h"
#include "tests/game/support/DayDriver.h"

namespace Mirabon::Testing {
namespace {

using QuenzaEngine::Timer;

// The closing bell's sound id, counted in the sounds a day plays to check that the bell rings
// exactly once.
constexpr int kClosingSound = 29;

// Counts how often id occurs in sounds.
int Count(const std::vector<int>& sounds, int id) {
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), id));
}

class ClockTest : public ::testing::Test {
protected:
    // Starts a later day (three days completed) for the profile "Ann", with tutorialBits set as in
    // the other day tests, and keeps the day's logic and its level timer for the test body.
    void Start(DayDriver& driver) {
        Profile& profile = driver.CreateProfile(L"Ann");
        profile.daysCompleted = 3;
        profile.tutorialBits = 0xFFFFFFFEu;
        logic = &driver.StartDay();
        timer = logic->GetLevelTimer();
    }
    // The level timer at the time; one frame runs.
    void At(DayDriver& driver, float seconds) {
        // The clock is only read when a frame runs, so the time set here shows in the clock after
        // the single frame that follows.
        timer->SetTime(seconds);
        driver.RunFrames(1);
    }

    GameLogic* logic = nullptr;
    Timer* timer = nullptr;
};

// The clock starts at 2.5 s and runs through the 60 s day, so the fraction is (time - 2.5) / 60.
// For example, 32.5 s gives 0.5, 62.0 s gives about 0.99, and from 62.5 s the fraction is 1 and
// the day is over. The face position runs from frame 0 to frame 11 of the 12.
TEST_F(ClockTest, ThePartOfTheDayRunsFromTwoAndAHalfSecondsToTheClosing) {
    DayDriver day;
    Start(day);
    Clock& clock = *logic->GetClock();
    ASSERT_FLOAT_EQ(logic->GetDayLength(), 60.0f);
    ASSERT_EQ(clock.GetFrameCount(), 12u);
    const struct {
        float time;
        float fraction;
        bool over;
    } cases[] = {{0.5f, 0.0f, false},   {2.4f, 0.0f, false}, {32.5f, 0.5f, false},
                 {62.0f, 0.99f, false}, {62.6f, 1.0f, true}, {90.0f, 1.0f, true}};
    for (const auto& c : cases) {
        At(day, c.time);
        SCOPED_TRACE(c.time);
        EXPECT_NEAR(clock.GetFraction(), c.fraction, 0.01f);
        EXPECT_EQ(clock.IsOver(), c.over);
        EXPECT_NEAR(clock.GetFramePosition(), clock.GetFraction() * 11.0f, 0.001f);
    }
    // Two of the times lie past closing, yet the bell rings only once.
    EXPECT_EQ(Count(day.Sounds(), kClosingSound), 1);
}

TEST_F(ClockTest, AFaceWithoutFramesOrADayWithoutLengthStillWorks) {
    CafeTables tables = DayCafe::Tables();
    // With this single café class row the face has no frames and the day has no length. The clock
    // then reports one frame at position 0, a fraction of 1 and a day already over.
    tables.cafeClasses = {{1.0f, 0.0f}};
    DayDriver day(tables, DayCafe::Layout(), {}, 0);
    Start(day);
    day.RunFrames(1);
    EXPECT_EQ(logic->GetClock()->GetFrameCount(), 1u);
    EXPECT_FLOAT_EQ(logic->GetClock()->GetFramePosition(), 0.0f);
    EXPECT_FLOAT_EQ(logic->GetClock()->GetFraction(), 1.0f);
    EXPECT_TRUE(logic->GetClock()->IsOver());
}

TEST_F(ClockTest, TheTimeKeysWorkOnlyInCheatModeWhileTheDayRuns) {
    DayDriver day;
    Start(day);
    auto& driver = day.Player().Driver();
    // Each key is tapped and then one frame runs, so the logic sees the key in that frame.
    auto press = [&](BYTE key) {
        driver.Tap(key);
        day.RunFrames(1);
    };
    At(day, 30.0f);
    // With no console at all, F10 leaves the time at 30 s.
    press(DIK_F10);
    EXPECT_NEAR(logic->GetTime(), 30.0f, 0.1f) << "no console";
    driver.GetEngine().CreateConsole("Driver 1.01", QuenzaEngine::ShaderDescriptor(), 0, L'_', L']',
                                     L'^', "~", 0.95f, 308.0f, 1000.0f);
    QuenzaEngine::Console& console = *QuenzaEngine::Console::GetInstance();
    // The framework keeps it disabled until cheat mode.
    console.SetEnabled(false);
    press(DIK_F10);
    EXPECT_NEAR(logic->GetTime(), 30.0f, 0.1f) << "console disabled";
    console.SetEnabled(true);
    // While the timer is paused, neither key moves the time.
    logic->PauseTimer(true);
    press(DIK_F9);
    press(DIK_F10);
    EXPECT_NEAR(logic->GetTime(), 30.0f, 0.1f) << "timer paused";
    logic->PauseTimer(false);

    // F9 steps back 20 s: 30 goes to 10, and then 10 goes to 2.5 rather than -10, because the time
    // is never set before the clock's start. F10 then jumps to 61.5, a second before closing at
    // 62.5.
    press(DIK_F9);
    EXPECT_NEAR(logic->GetTime(), 10.0f, 0.1f);
    press(DIK_F9);
    EXPECT_NEAR(logic->GetTime(), 2.5f, 0.1f) << "never before the clock starts";
    press(DIK_F10);
    EXPECT_NEAR(logic->GetTime(), 61.5f, 0.1f) << "a second before closing";
    // 61.5 + 1.2 passes closing, so the bell rings here.
    day.RunSeconds(1.2);
    EXPECT_TRUE(logic->GetClock()->IsOver());
    EXPECT_EQ(Count(day.Sounds(), kClosingSound), 1);
    // F9 after closing reopens the café. Closing a second time leaves the bell silent.
    press(DIK_F9);
    EXPECT_FALSE(logic->GetClock()->IsOver()) << "F9 opens the cafe again";
    press(DIK_F10);
    day.RunSeconds(1.2);
    EXPECT_TRUE(logic->GetClock()->IsOver());
    EXPECT_EQ(Count(day.Sounds(), kClosingSound), 0) << "the bell rings once a day";
}

}  // namespace
}  // namespace Mirabon::Testing
