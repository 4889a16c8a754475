// The pacing of presents on the test clock: a swap that returns at once is
// spaced to the refresh period, a swap that waits itself is not waited for
// again, and a late frame starts the schedule afresh.

#include "platform/d3d7/PresentPacer.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/Clock.h"

namespace {

using Platform::D3D7Impl::PresentPacer;

constexpr std::uint64_t kSecond = 1000000000ull;

class PresentPacerTest : public ::testing::Test {
protected:
    void SetUp() override { Platform::TestClock::Enable(); }
    void TearDown() override { Platform::TestClock::Disable(); }

    // Presents as fast as the pacer lets them for one second of the test
    // clock, each frame taking `work` and each swap `swap`; the count.
    int PresentsInASecond(std::uint64_t work, std::uint64_t swap, bool intervalSet) {
        const std::uint64_t end = Platform::MonotonicNanoseconds() + kSecond;
        int presents = 0;
        while (Platform::MonotonicNanoseconds() < end) {
            Platform::TestClock::AdvanceNanoseconds(work);
            pacer.BeforeSwap(intervalSet);
            Platform::TestClock::AdvanceNanoseconds(swap);
            pacer.AfterSwap();
            ++presents;
        }
        return presents;
    }

    PresentPacer pacer;
};

TEST_F(PresentPacerTest, SwapsThatReturnAtOnceArePacedToTheRefresh) {
    struct Row {
        const char* what;
        int hertz;
        bool intervalSet;
        int expected;
    };
    const Row rows[] = {
        {"interval refused", 60, false, 60},
        {"interval taken but ignored", 60, true, 60},
        {"unknown rate", 0, false, 60},
        {"75 Hz display", 75, false, 75},
    };
    for (const Row& row : rows) {
        pacer = PresentPacer();
        pacer.SetRefreshRate(row.hertz);
        // The first second finds out that the swap does not wait.
        PresentsInASecond(1000, 0, row.intervalSet);
        EXPECT_NEAR(PresentsInASecond(1000, 0, row.intervalSet), row.expected, 1) << row.what;
        EXPECT_TRUE(pacer.PacesOnClock()) << row.what;
    }
}

TEST_F(PresentPacerTest, ASwapThatWaitsForTheRefreshIsNotWaitedForAgain) {
    pacer.SetRefreshRate(60);
    const std::uint64_t period = pacer.PeriodNanoseconds();
    // Each swap waits for the rest of the period, as a driver with the
    // interval does.
    EXPECT_NEAR(PresentsInASecond(period / 4, period - period / 4, true), 60, 1);
    EXPECT_NEAR(PresentsInASecond(period / 4, period - period / 4, true), 60, 1);
    EXPECT_FALSE(pacer.PacesOnClock());
}

TEST_F(PresentPacerTest, SlowFramesAreNotFollowedByABurst) {
    pacer.SetRefreshRate(60);
    const std::uint64_t period = pacer.PeriodNanoseconds();
    PresentsInASecond(1000, 0, false);
    // Frames of three periods, then quick ones: each quick one still waits
    // its period, however far the slow ones fell behind the schedule.
    PresentsInASecond(3 * period, 0, false);
    const std::uint64_t start = Platform::MonotonicNanoseconds();
    for (int i = 0; i < 10; ++i) {
        pacer.BeforeSwap(false);
        pacer.AfterSwap();
    }
    EXPECT_GE(Platform::MonotonicNanoseconds() - start, 9 * period);
}

}  // namespace
