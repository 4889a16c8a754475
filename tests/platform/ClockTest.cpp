/*
 * Checks the platform's test clock, which while enabled drives the performance counter, the
 * millisecond timers and the wall clock from values the test sets and advances instead of real
 * time. The fixture enables it before each test and disables it after.
 */
#include "platform/Clock.h"

#include <gtest/gtest.h>

namespace {

class ClockTest : public ::testing::Test {
protected:
    void SetUp() override { Platform::TestClock::Enable(); }
    void TearDown() override { Platform::TestClock::Disable(); }
};

// The counter runs at 1000000000 ticks a second, so Advance(0.25) moves it 250000000 ticks and the
// milliseconds 250; Sleep(40) then adds exactly 40 more, giving 290.
TEST_F(ClockTest, TestClockDrivesEveryTimeSource) {
    LARGE_INTEGER frequency{}, before{}, after{};
    ASSERT_TRUE(QueryPerformanceFrequency(&frequency));
    EXPECT_EQ(frequency.QuadPart, 1000000000);
    QueryPerformanceCounter(&before);
    DWORD msBefore = timeGetTime();
    Platform::TestClock::Advance(0.25);
    QueryPerformanceCounter(&after);
    EXPECT_EQ(after.QuadPart - before.QuadPart, 250000000);
    EXPECT_EQ(timeGetTime() - msBefore, 250u);
    Sleep(40);
    EXPECT_EQ(timeGetTime() - msBefore, 290u);
    EXPECT_EQ(GetTickCount(), timeGetTime());
}

TEST_F(ClockTest, MillisecondsWrapAt32Bits) {
    // The start is in nanoseconds: 0xFFFFFFFF times 1000000 is 0xFFFFFFFF ms, the largest DWORD,
    // and 2 ms later the count wraps to 1 while unsigned subtraction still gives 2.
    Platform::TestClock::Enable(0xFFFFFFFFull * 1000000ull);
    DWORD before = timeGetTime();
    EXPECT_EQ(before, 0xFFFFFFFFu);
    Platform::TestClock::Advance(0.002);
    EXPECT_EQ(timeGetTime(), 1u);
    EXPECT_EQ(timeGetTime() - before, 2u);
}

TEST_F(ClockTest, DevCapsCanBeMadeToFail) {
    TIMECAPS caps{};
    EXPECT_EQ(timeGetDevCaps(&caps, sizeof(caps)), TIMERR_NOERROR);
    EXPECT_EQ(caps.wPeriodMin, 1u);
    Platform::TestClock::SetTimerCapsFail(true);
    EXPECT_EQ(timeGetDevCaps(&caps, sizeof(caps)), TIMERR_NOCANDO);
}

TEST_F(ClockTest, WallClockIsSetByTheTest) {
    Platform::TestClock::SetWallClock(1797184105);
    EXPECT_EQ(Platform::GetWallClockTime(), 1797184105);
    Platform::TestClock::Disable();
    EXPECT_GT(Platform::GetWallClockTime(), 1797184105 - 400000000);
}

}  // namespace
