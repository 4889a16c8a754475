// What the pilot says when it ends a run before its plan: the frame budget,
// no move in a running day, a screen with nothing to do. Short runs with
// tight limits, each stopped at the first of its kind.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

#include "tests/e2e/Autopilot.h"
#include "tests/e2e/WholeGameRun.h"

namespace Mirabon::EndToEnd {
namespace {

using ::testing::HasSubstr;

// The frames a day of the story takes with its screens, at most (the
// fast pilot's 33 days take some 194,000 frames).
constexpr int kFramesOfADay = 7000;

TEST(PilotEndTest, TheFrameBudgetFollowsTheDaysAskedAndNamesItselfWhenItRunsOut) {
    WholeGameRun run({.seed = 1000});
    Autopilot pilot(run, 1000);
    // Each day asked adds at least twice a day's frames; a limit given wins.
    pilot.daysToPlay = 12;
    EXPECT_EQ(pilot.FrameBudget(), Autopilot::FrameBudgetFor(12));
    EXPECT_GE(Autopilot::FrameBudgetFor(33), 33 * 2 * kFramesOfADay);
    EXPECT_GE(Autopilot::FrameBudgetFor(13) - Autopilot::FrameBudgetFor(12), 2 * kFramesOfADay);
    pilot.frameLimit = 300;
    EXPECT_EQ(pilot.FrameBudget(), 300);

    run.Play(pilot);
    const PilotLog& log = pilot.Log();
    EXPECT_TRUE(log.stuck);
    EXPECT_EQ(log.end, RunEnd::FrameBudget);
    EXPECT_THAT(log.endReason, HasSubstr("frame budget ran out: 300 frames for 12 days asked"));
    EXPECT_THAT(log.endReason, HasSubstr("0 won"));
    EXPECT_LE(run.Frame(), 310);
}

// However many days are asked, the budget grows with them and never wraps
// round to a small or negative number of frames.
TEST(PilotEndTest, TheFrameBudgetOfVeryManyDaysStopsAtTheLargestInt) {
    constexpr int kMost = std::numeric_limits<int>::max();
    int previous = Autopilot::FrameBudgetFor(0);
    for (const int days : {1, 33, 100000, 143000, 143164, 143165, 143166, 200000, 1 << 30, kMost}) {
        const int budget = Autopilot::FrameBudgetFor(days);
        EXPECT_GE(budget, previous) << days;
        const std::int64_t least =
            std::min<std::int64_t>(static_cast<std::int64_t>(days) * 2 * kFramesOfADay, kMost);
        EXPECT_GE(budget, least) << days;
        previous = budget;
    }
    EXPECT_EQ(Autopilot::FrameBudgetFor(kMost), kMost);
}

// The idle frames of a running day, of the screens between days and of a
// side trip count apart: each phase starts its own count, and only its own
// limit ends the run.
TEST(PilotEndTest, ADayAndTheScreensAfterItCountTheirIdleFramesApart) {
    using Phase = IdleFrames::Phase;
    constexpr int kDayLimit = 120 * 30;
    constexpr int kScreenLimit = 90 * 30;
    constexpr int kDetourLimit = 60 * 30;
    const auto limitOf = [](Phase phase) {
        return phase == Phase::Day       ? kDayLimit
               : phase == Phase::Screens ? kScreenLimit
                                         : kDetourLimit;
    };
    // Frames of a phase without a move; whether one of them ended the run.
    const auto idleFor = [&](IdleFrames& idle, Phase phase, int frames) {
        bool ended = false;
        for (int i = 0; i < frames; ++i) {
            ended = idle.Count(phase, false, limitOf(phase)) || ended;
        }
        return ended;
    };
    IdleFrames idle;
    // Nearly two minutes idle at a day's end, then the screens' own wait,
    // then the next day's and a side trip's in it, each up to its limit.
    for (const Phase phase :
         {Phase::Day, Phase::Screens, Phase::Day, Phase::Detour, Phase::Day, Phase::Screens}) {
        EXPECT_FALSE(idleFor(idle, phase, limitOf(phase))) << static_cast<int>(phase);
    }
    // One frame past its limit, a phase ends the run.
    EXPECT_TRUE(idleFor(idle, Phase::Screens, 1));
    for (const Phase phase : {Phase::Day, Phase::Screens, Phase::Detour}) {
        IdleFrames fresh;
        EXPECT_TRUE(idleFor(fresh, phase, limitOf(phase) + 1)) << static_cast<int>(phase);
        // A move starts the count again.
        IdleFrames moving;
        EXPECT_FALSE(idleFor(moving, phase, limitOf(phase)));
        EXPECT_FALSE(moving.Count(phase, true, limitOf(phase)));
        EXPECT_FALSE(idleFor(moving, phase, limitOf(phase))) << static_cast<int>(phase);
    }
}

struct IdleCase {
    const char* name;
    float dayIdleSeconds;
    float screenIdleSeconds;
    RunEnd end;
    const char* reason;
};

void PrintTo(const IdleCase& idle, std::ostream* out) {
    *out << idle.name;
}

class PilotIdleTest : public ::testing::TestWithParam<IdleCase> {};

// The logos take no input: a screen limit shorter than they last ends the
// run there, named; a day limit shorter than the first tip's wait ends the
// first day, named with its seconds.
TEST_P(PilotIdleTest, TheRunEndsWithWhatWasIdle) {
    const IdleCase& idle = GetParam();
    WholeGameRun run({.seed = 1000});
    Autopilot pilot(run, 1000);
    pilot.dayIdleSeconds = idle.dayIdleSeconds;
    pilot.screenIdleSeconds = idle.screenIdleSeconds;
    run.Play(pilot);
    const PilotLog& log = pilot.Log();
    EXPECT_TRUE(log.stuck);
    EXPECT_EQ(log.end, idle.end);
    EXPECT_THAT(log.endReason, HasSubstr(idle.reason));
    EXPECT_EQ(log.endReason.find("frame budget"), std::string::npos) << log.endReason;
}

INSTANTIATE_TEST_SUITE_P(
    Limits, PilotIdleTest,
    ::testing::Values(
        IdleCase{"ScreenWithNothingToDo", 120.0f, 0.5f, RunEnd::StuckScreen,
                 "the screen offered nothing to do for 0.5 s of game time after day 0: "},
        IdleCase{"DayWithoutAMove", 0.2f, 90.0f, RunEnd::NoMove,
                 "the pilot made no move for 0.2 s of game time in day 1"}),
    [](const ::testing::TestParamInfo<IdleCase>& info) { return info.param.name; });

}  // namespace
}  // namespace Mirabon::EndToEnd
