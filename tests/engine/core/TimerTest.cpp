/*
 * Checks Timer and TimerManager against a test clock that the fixture switches on before each test
 * and off after, so every Advance moves time by an exact amount. Timer tests run once per clock
 * source and cover the start time, pausing, SetTime, speed and the wrap of the millisecond count.
 * Manager tests cover how timer slots are freed and reused, the clamping of the frame time, the
 * frames-per-second count, and which source the manager's own clock picks when the timer
 * capabilities query fails.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Error.h"
#include "engine/core/Timer.h"
#include "engine/core/TimerManager.h"
#include "platform/Clock.h"

namespace {

using QuenzaEngine::Timer;
using QuenzaEngine::TimerManager;

void Advance(double seconds) {
    Platform::TestClock::Advance(seconds);
}

class TimerTest : public ::testing::Test {
protected:
    void SetUp() override { Platform::TestClock::Enable(); }
    void TearDown() override { Platform::TestClock::Disable(); }
};

// Both clock sources: the multimedia milliseconds and the performance counter.
class TimerSourceTest : public TimerTest, public ::testing::WithParamInterface<bool> {};

// The parameter is the timer's high-resolution flag; the name function labels each instance so a
// failure shows which source it came from.
INSTANTIATE_TEST_SUITE_P(Sources, TimerSourceTest, ::testing::Values(false, true),
                         [](const auto& info) {
                             return info.param ? "HighResolution" : "Milliseconds";
                         });

TEST_P(TimerSourceTest, StartsAtItsStartTimeAndFollowsRealTime) {
    Timer timer(5.0f, GetParam());
    EXPECT_FLOAT_EQ(timer.GetTime(), 5.0f);
    EXPECT_FALSE(timer.IsPaused());
    Advance(1.25);
    EXPECT_FLOAT_EQ(timer.GetTime(), 6.25f);
}

TEST_P(TimerSourceTest, ResumingContinuesFromTheFirstPauseMoment) {
    Timer timer(0.0f, GetParam());
    Advance(2.0);
    timer.SetPaused(true);
    EXPECT_TRUE(timer.IsPaused());
    Advance(3.0);
    timer.SetPaused(true);  // a second pause keeps the first moment
    Advance(2.0);
    // After 2 s running and 5 s paused, the reading stays at the first pause moment, 2.0.
    EXPECT_FLOAT_EQ(timer.GetTime(), 2.0f);

    timer.SetPaused(false);
    EXPECT_FALSE(timer.IsPaused());
    EXPECT_FLOAT_EQ(timer.GetTime(), 2.0f);
    timer.SetPaused(false);  // resuming a running timer changes nothing
    Advance(0.5);
    EXPECT_FLOAT_EQ(timer.GetTime(), 2.5f);
}

TEST_P(TimerSourceTest, SetTimeOnAPausedTimerRunsOnFromThatTime) {
    Timer timer(0.0f, GetParam());
    Advance(2.0);
    timer.SetPaused(true);
    Advance(3.0);
    // SetTime also resumes a paused timer: the 3 s spent paused are dropped and counting restarts
    // from 10.
    timer.SetTime(10.0f);
    EXPECT_FALSE(timer.IsPaused());
    EXPECT_FLOAT_EQ(timer.GetTime(), 10.0f);
    Advance(1.5);
    EXPECT_FLOAT_EQ(timer.GetTime(), 11.5f);
}

TEST_P(TimerSourceTest, SpeedScalesElapsedTimeAndSetTime) {
    Timer timer(0.0f, GetParam());
    EXPECT_FLOAT_EQ(timer.GetSpeed(), 1.0f);
    timer.SetSpeed(2.0f);
    Advance(1.0);
    EXPECT_FLOAT_EQ(timer.GetTime(), 2.0f);

    // Speed applies after SetTime too: 10 + 1 s × 2 = 12.
    timer.SetTime(10.0f);
    Advance(1.0);
    EXPECT_FLOAT_EQ(timer.GetTime(), 12.0f);

    // A new speed applies from now on; the time read so far is kept, paused or not.
    timer.SetPaused(true);
    timer.SetSpeed(0.5f);
    EXPECT_FLOAT_EQ(timer.GetTime(), 12.0f);
    EXPECT_TRUE(timer.IsPaused());
    Advance(4.0);
    timer.SetPaused(false);
    Advance(2.0);
    // The 4 s spent paused add nothing, and the 2 s after resuming run at the new speed: 12 + 2 ×
    // 0.5 = 13.
    EXPECT_FLOAT_EQ(timer.GetTime(), 13.0f);
}

TEST_F(TimerTest, SpeedMustBePositive) {
    Timer timer(0.0f, false);
    // Zero, negative, NaN and infinity must each throw Error, and the final check shows that a
    // rejected value leaves the earlier speed of 1 in place.
    for (float bad : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(),
                      std::numeric_limits<float>::infinity()}) {
        EXPECT_THROW(timer.SetSpeed(bad), QuenzaEngine::Error) << bad;
    }
    EXPECT_FLOAT_EQ(timer.GetSpeed(), 1.0f);
}

TEST_F(TimerTest, MillisecondSourceRunsAcrossThe32BitWrap) {
    // The test clock starts just below the point where the 32-bit millisecond count wraps, so the
    // 0.5 s advance crosses it. The timer must still read 1.0 + 0.5, and a pause and resume after
    // the wrap must not add the 2 s spent paused.
    Platform::TestClock::Enable((0xFFFFFFFFull - 300) * 1000000ull);
    Timer timer(1.0f, false);
    Advance(0.5);
    EXPECT_LT(timeGetTime(), 1000u);  // the count has wrapped
    EXPECT_FLOAT_EQ(timer.GetTime(), 1.5f);

    timer.SetPaused(true);
    Advance(2.0);
    timer.SetPaused(false);
    EXPECT_FLOAT_EQ(timer.GetTime(), 1.5f);
}

// Exposes the slot bookkeeping.
class InspectedTimerManager : public TimerManager {
public:
    using TimerManager::GetFreeSlots;
    using TimerManager::GetLiveSlots;
    using TimerManager::GetSlots;
};

// Slots start as clock 0, a 1, b 2, c 3. Removing b frees slot 2, and d takes it while being
// appended to the end of the live list. Removing a and then c frees 1 and 3; e takes 3, the most
// recently freed, and leaves 1 free. Removing nullptr changes nothing.
TEST_F(TimerTest, FreedSlotsAreReusedAndLiveSlotsKeepCreationOrder) {
    InspectedTimerManager manager;  // the clock is in slot 0
    Timer* a = manager.CreateTimer(0.0f, false);
    Timer* b = manager.CreateTimer(0.0f, false);
    Timer* c = manager.CreateTimer(0.0f, true);

    manager.RemoveTimer(b);
    EXPECT_EQ(manager.GetLiveSlots(), (std::vector<unsigned>{0, 1, 3}));
    Timer* d = manager.CreateTimer(0.0f, false);
    EXPECT_EQ(manager.GetSlots(), (std::vector<Timer*>{manager.GetClock(), a, d, c}));
    EXPECT_EQ(manager.GetLiveSlots(), (std::vector<unsigned>{0, 1, 3, 2}));

    manager.RemoveTimer(a);
    manager.RemoveTimer(c);
    manager.RemoveTimer(nullptr);
    Timer* e = manager.CreateTimer(0.0f, false);
    EXPECT_EQ(manager.GetSlots(), (std::vector<Timer*>{manager.GetClock(), nullptr, d, e}));
    EXPECT_EQ(manager.GetLiveSlots(), (std::vector<unsigned>{0, 2, 3}));
    EXPECT_EQ(manager.GetFreeSlots(), (std::deque<unsigned>{1}));
}

// The frame time for one frame of the given length, after a first frame of 0.3 s.
float FrameTimeAfter(double seconds) {
    // The 0.3 s first frame would itself clamp to 0.1, so reading after a second update isolates
    // the frame of the given length.
    TimerManager manager;
    Advance(0.3);
    manager.Update();
    Advance(seconds);
    manager.Update();
    return manager.GetFrameTime();
}

TEST_P(TimerSourceTest, FrameTimeIsClampedBetweenAMillisecondAndATenth) {
    // Here the parameter makes the capabilities query fail, which moves the manager's clock
    // between the millisecond and counter sources. Both must raise 0 and 0.0004 s to 0.001, cut
    // 2.5 s to 0.1, and pass 0.05 through unchanged.
    Platform::TestClock::SetTimerCapsFail(GetParam());
    struct Case {
        double frame;
        float expected;
    };
    for (Case c : {Case{0.0, 0.001f}, Case{0.0004, 0.001f}, Case{0.05, 0.05f}, Case{0.1, 0.1f},
                   Case{2.5, 0.1f}}) {
        EXPECT_NEAR(FrameTimeAfter(c.frame), c.expected, 1e-6) << c.frame;
    }
}

TEST_F(TimerTest, FramesPerSecondCountsRealFrameLengths) {
    TimerManager manager;
    // Three quarter-second frames do not yet fill a second, so no count is published; the fourth
    // reaches 1.0 s and reports its 4 frames.
    for (int update = 1; update <= 3; ++update) {
        Advance(0.25);
        manager.Update();
        EXPECT_EQ(manager.GetFramesPerSecond(), 0) << update;
    }
    Advance(0.25);
    manager.Update();
    EXPECT_EQ(manager.GetFramesPerSecond(), 4);

    // The count restarted with the second: two half-second frames make the next one.
    Advance(0.5);
    manager.Update();
    // Only 0.5 s into the new second, so the last count of 4 still shows.
    EXPECT_EQ(manager.GetFramesPerSecond(), 4);
    Advance(0.5);
    manager.Update();
    EXPECT_EQ(manager.GetFramesPerSecond(), 2);
}

TEST_F(TimerTest, ClockUsesTheCounterWithoutTimerCapabilities) {
    // This manager is built before the failure is set, so its clock keeps the millisecond source;
    // the second one, built after, uses the counter.
    TimerManager withCaps;
    Platform::TestClock::SetTimerCapsFail(true);
    TimerManager withoutCaps;

    Advance(0.0004);
    EXPECT_FLOAT_EQ(withCaps.GetClock()->GetTime(), 0.0f);  // whole milliseconds
    EXPECT_FLOAT_EQ(withoutCaps.GetClock()->GetTime(), 0.0004f);
}

}  // namespace
