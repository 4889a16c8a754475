// More whole runs: other seeds from a fresh per-user folder, each followed by
// a second start on the same folders, as a player comes back the next day.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tests/e2e/RunChecks.h"

namespace Mirabon::EndToEnd {
namespace {

class MoreRunsTest : public ::testing::TestWithParam<std::uint32_t> {};

// Another seed plays other days that pass the first start's checks; the
// game started again on the same folders goes to the main menu with Ann's
// profile (no comic, no name asked), plays day 3 and saves what both runs
// earned.
TEST_P(MoreRunsTest, TwoDaysThenASecondStartPlaysDayThree) {
    const std::uint32_t seed = GetParam();
    auto first = std::make_unique<PlayedRun>(RunOptions{.seed = seed});
    first->Play();
    ExpectFirstStartTwoDays(*first);
    if (HasFatalFailure()) {
        return;
    }

    PlayedRun second(RunOptions{.seed = seed + 1, .sameFoldersAs = &first->run}, 1);
    second.pilot.earlierPurchases = first->pilot.Log().purchases;
    second.Play();
    const PilotLog& log = second.pilot.Log();
    EXPECT_EQ(second.status, 0);
    ASSERT_FALSE(log.stuck) << second.run.TraceText();
    EXPECT_EQ(log.daysWon, 1);
    ASSERT_EQ(second.clock.DayTimes().size(), 1u);
    // Logos, loading, the main menu with Ann's profile; the day and out.
    std::vector<Shown> screens = {
        {"GUILogosWindow", 1},
        {"GUIGameLoadingWindow", 2},
        {"GUIMainMenuWindow", 3},
        {"GUIStartGameLogicWindow", 6},
    };
    const std::vector<Shown> day = LastDayScreens();
    screens.insert(screens.end(), day.begin(), day.end());
    EXPECT_EQ(Screens(second.run), screens) << second.run.TraceText();
    EXPECT_FALSE(Did(log, "typed Ann"));
    EXPECT_TRUE(log.tips.empty());
    const double fastest = std::min(first->clock.Fastest(), second.clock.Fastest());
    ExpectFiles(SavedFiles::Read(second.run), Joined(first->pilot.Log(), log),
                {.name = "Ann", .storyFlags = 0x1F}, fastest, true);
    EXPECT_EQ(Complaints(second.run.LogText()),
              std::vector<std::string>{"Error: Failed to create a device!"});
}

INSTANTIATE_TEST_SUITE_P(Seeds, MoreRunsTest, ::testing::Values(3000u, 4000u, 5000u));

}  // namespace
}  // namespace Mirabon::EndToEnd
