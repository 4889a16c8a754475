// The whole program played through its input from a fresh per-user folder.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/Autopilot.h"
#include "tests/e2e/WholeGameRun.h"

namespace Mirabon::EndToEnd {
namespace {

using Shown = std::pair<std::string, int>;

// The screens of the trace with their openers, frames left out.
std::vector<Shown> Screens(const WholeGameRun& run) {
    std::vector<Shown> screens;
    for (const ShownScreen& shown : run.Trace()) {
        screens.emplace_back(shown.screen, shown.opener);
    }
    return screens;
}

// The log's error and warning lines.
std::vector<std::string> Complaints(const std::string& log) {
    std::vector<std::string> lines;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("Error:") || line.starts_with("Warning:") ||
            line.find("ABORTING") != std::string::npos) {
            lines.push_back(line);
        }
    }
    return lines;
}

bool Did(const PilotLog& log, const std::string& act) {
    return std::find(log.acts.begin(), log.acts.end(), act) != log.acts.end();
}

class WholeGameTest : public ::testing::Test {
protected:
    // Plays a run from a fresh per-user folder through two days and out.
    void PlayTwoDays(std::uint32_t seed) {
        run = std::make_unique<WholeGameRun>(RunOptions{.seed = seed});
        pilot = std::make_unique<Autopilot>(*run, seed);
        pilot->verbose = std::getenv("E2E_VERBOSE") != nullptr;
        status = run->Play(*pilot);
        if (pilot->verbose) {
            std::printf("%s\n%s", run->TraceText().c_str(), run->LogText().c_str());
        }
    }

    std::unique_ptr<WholeGameRun> run;
    std::unique_ptr<Autopilot> pilot;
    int status = -1;
};

TEST_F(WholeGameTest, FirstStartThroughTheTutorialDayTheShopAndTheCoffeeDay) {
    PlayTwoDays(1000);
    EXPECT_EQ(status, 0);
    ASSERT_FALSE(pilot->Log().stuck) << run->TraceText();
    EXPECT_EQ(pilot->Log().daysWon, 2);
    const std::vector<Shown> expected = {
        // Start-up: the comic (no profile list yet) over the logos, the
        // loading, the first profile's name, the main menu.
        {"GUIIntroductionWindow", 2},
        {"GUILogosWindow", 1},
        {"GUIGameLoadingWindow", 27},
        {"GUIWelcomeWindow", 3},
        {"GUIMainMenuWindow", 4},
        // The first play: the meeting, then the first-play line and the day.
        {"GUIStartGameLogicWindow", 6},
        {"GUIMeetingWindow", 15},
        {"GUIStartGameLogicWindow", 30},
        {"GUIGameLogicLoadingWindow", 15},
        {"GUIGameLogicWindowBase", 16},
        // Day 1 won: its results, the mechanic, the shop, then day 2.
        {"GUILevelCompleteWindow", 17},
        {"GUIStartGameLogicWindow", 22},
        {"GUIDayCompleteWindow", 15},
        {"GUIStartGameLogicWindow", 29},
        {"GUIMechanicWindow", 15},
        {"GUIStartGameLogicWindow", 31},
        {"GUIUpgradeWindow", 15},
        {"GUIStartGameLogicWindow", 28},
        {"GUIGameLogicLoadingWindow", 15},
        {"GUIGameLogicWindowBase", 16},
        // Day 2 won: its results, back to the main menu and out.
        {"GUILevelCompleteWindow", 17},
        {"GUIStartGameLogicWindow", 22},
        {"GUIDayCompleteWindow", 15},
        {"GUIStartGameLogicWindow", 29},
        {"GUIMainMenuWindow", 15},
        {"GUIExitWindow", 6},
    };
    EXPECT_EQ(Screens(*run), expected) << run->TraceText();
    std::vector<int> everyTip(22);
    for (int tip = 1; tip <= 22; ++tip) {
        everyTip[static_cast<std::size_t>(tip - 1)] = tip;
    }
    EXPECT_EQ(pilot->Log().tips, everyTip);
    EXPECT_TRUE(Did(pilot->Log(), "typed Ann"));
    EXPECT_TRUE(Did(pilot->Log(), "bought"));
    // Without a sound device the game says so once, and nothing else goes wrong.
    EXPECT_EQ(Complaints(run->LogText()),
              std::vector<std::string>{"Error: Failed to create a device!"});
}

}  // namespace
}  // namespace Mirabon::EndToEnd
