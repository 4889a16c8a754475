// What the pilot says when it ends a run before its plan: the frame budget,
// no move in a running day, a screen with nothing to do. Short runs with
// tight limits, each stopped at the first of its kind.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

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
