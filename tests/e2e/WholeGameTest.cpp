// The whole program played through its input from a fresh per-user folder.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/app/Game.h"
#include "game/gameplay/Profile.h"
#include "guitools/GUIWindowBase.h"
#include "tests/e2e/Autopilot.h"
#include "tests/e2e/FileOracle.h"
#include "tests/e2e/RunChecks.h"
#include "tests/e2e/WholeGameRun.h"

namespace Mirabon::EndToEnd {
namespace {

const std::vector<PlannedDetour>& kEveryDetour = EveryDetour();

std::string Mishaps(const PilotLog& log) {
    std::string text;
    for (const std::string& mishap : log.mishaps) {
        text += mishap + "\n";
    }
    return text;
}

std::vector<Detour> DetoursOf(const std::vector<PlannedDetour>& plan) {
    std::vector<Detour> detours;
    for (const PlannedDetour& planned : plan) {
        detours.push_back(planned.detour);
    }
    return detours;
}

class WholeGameTest : public ::testing::Test {
protected:
    // Plays a run from a fresh per-user folder through two days and out.
    void PlayTwoDays(const RunOptions& options,
                     const std::vector<PlannedDetour>& plan = kEveryDetour) {
        // One run's platform at a time: the last one goes first.
        pilot.reset();
        clock.reset();
        run.reset();
        afterDayOne.reset();
        runOptions = options;
        run = std::make_unique<WholeGameRun>(options);
        clock = std::make_unique<LevelClock>(*run);
        pilot = std::make_unique<Autopilot>(*run, options.seed);
        pilot->verbose = std::getenv("E2E_VERBOSE") != nullptr;
        pilot->plan = plan;
        pilot->beforeShop = [this] {
            if (!afterDayOne) {
                afterDayOne = SavedFiles::Read(*run);
                logAfterDayOne = pilot->Log();
                fastestAfterDayOne = clock->Fastest();
            }
        };
        arrows = ArrowWatch();
        run->WatchFrames([this] {
            if (const Game* game = run->RunningGame()) {
                arrows.Look(*game);
            }
        });
        status = run->Play(*pilot);
        if (pilot->verbose) {
            std::printf("%s\n%s", run->TraceText().c_str(), run->LogText().c_str());
            std::filesystem::remove_all("/tmp/e2e-save");
            std::filesystem::copy(run->PerUserFolder(), "/tmp/e2e-save",
                                  std::filesystem::copy_options::recursive);
        }
    }

    // The run ended well after two days, its files those the oracle composes
    // from the pilot's log after day 1 and at the end.
    void ExpectTwoDaysSaved() {
        EXPECT_EQ(status, 0);
        ASSERT_FALSE(pilot->Log().stuck) << run->TraceText() << Mishaps(pilot->Log());
        EXPECT_EQ(pilot->Log().daysWon, 2);
        EXPECT_EQ(pilot->Log().detours, DetoursOf(pilot->plan));
        EXPECT_EQ(pilot->Log().mishaps, std::vector<std::string>{});
        // Day 1 was the tutorial's: tips 1 to 9; then the story had shown the
        // meeting and the first-play line and introduced the shop.
        ASSERT_TRUE(afterDayOne.has_value());
        ExpectFiles(*afterDayOne, logAfterDayOne,
                    {.name = "Ann", .storyFlags = 0x7, .soundDevice = runOptions.soundDevice},
                    fastestAfterDayOne, false);
        // After day 2, the mechanic and the first machine upgrade too.
        ASSERT_EQ(pilot->Log().purchases.size(), 1u);
        EXPECT_EQ(pilot->Log().purchases[0].name, "coffee_black");
        ExpectFiles(SavedFiles::Read(*run), pilot->Log(),
                    {.name = "Ann", .storyFlags = 0x1F, .soundDevice = runOptions.soundDevice},
                    clock->Fastest(), true);
    }

    RunOptions runOptions;
    std::unique_ptr<WholeGameRun> run;
    std::unique_ptr<LevelClock> clock;
    std::unique_ptr<Autopilot> pilot;
    int status = -1;
    // The files and the pilot's log on the start-of-day screen after day 1.
    std::optional<SavedFiles> afterDayOne;
    PilotLog logAfterDayOne;
    double fastestAfterDayOne = 0.0;
    // The places the start-of-day screen's arrow came to, each with the
    // days completed then.
    ArrowWatch arrows;
};

TEST_F(WholeGameTest, FirstStartThroughTheTutorialDayTheShopAndTheCoffeeDay) {
    PlayTwoDays({.seed = 1000, .soundDevice = true});
    ExpectTwoDaysSaved();
    // A first start's screens until day 2's HUD (the first 20), then the detours.
    std::vector<Shown> expected = FirstStartScreens();
    expected.resize(20);
    expected.insert(expected.end(), {
                                        // Day 2 after its lesson: the pause by key and by the focus
                                        // lost, the in-game menu and the quit question backed out,
                                        // the restart (straight back into the day) and the leave to
                                        // the main menu, which plays the day again.
                                        {"GUIGameLogicPauseWindow", 17},
                                        {"GUIGameLogicPauseWindow", 1},
                                        {"GUIGameLogicMenuWindow", 17},
                                        {"GUIGameLogicGameExitWindow", 17},
                                        {"GUIGameLogicMenuWindow", 17},
                                        {"GUIGameLogicRestartWindow", 18},
                                        {"GUIStartGameLogicWindow", 19},
                                        {"GUIGameLogicLoadingWindow", 15},
                                        {"GUIGameLogicWindow", 16},
                                        {"GUIGameLogicMenuWindow", 17},
                                        {"GUIGameLogicMenuExitWindow", 18},
                                        {"GUIMainMenuWindow", 20},
                                        {"GUIStartGameLogicWindow", 6},
                                        {"GUIGameLogicLoadingWindow", 15},
                                        {"GUIGameLogicWindow", 16},
                                    });
    // Day 2 won: its results, back to the main menu.
    const std::vector<Shown> won = DayWonScreens();
    expected.insert(expected.end(), won.begin(), won.end());
    expected.insert(expected.end(), {
                                        {"GUIMainMenuWindow", 15},
                                        // The options, the exit question backed out, a second
                                        // profile (the first's name refused first) created,
                                        // renamed and deleted; then out.
                                        {"GUIOptionsWindow", 6},
                                        {"GUIMainMenuWindow", 8},
                                        {"GUIExitWindow", 6},
                                        {"GUIMainMenuWindow", 5},
                                        {"GUIProfilesWindow", 6},
                                        {"GUINewProfileWindow", 10},
                                        {"GUIProfileNameConflictWindow", 11},
                                        {"GUINewProfileWindow", 14},
                                        {"GUIProfilesWindow", 11},
                                        {"GUIRenameProfileWindow", 10},
                                        {"GUIProfilesWindow", 12},
                                        {"GUIDeleteProfileWindow", 10},
                                        {"GUIProfilesWindow", 13},
                                        {"GUIMainMenuWindow", 10},
                                        {"GUIExitWindow", 6},
                                    });
    EXPECT_EQ(Screens(*run), expected) << run->TraceText();
    std::vector<int> everyTip(22);
    for (int tip = 1; tip <= 22; ++tip) {
        everyTip[static_cast<std::size_t>(tip - 1)] = tip;
    }
    EXPECT_EQ(pilot->Log().tips, everyTip);
    // After day 1 the owner's introduction of the shop points the arrow at
    // the upgrade button; back from the shop, the first upgrade's scene
    // points at the café's machines.
    const std::vector<std::pair<int, std::uint32_t>>& arrowPlaces = arrows.Places();
    ASSERT_GE(arrowPlaces.size(), 2u);
    EXPECT_EQ(arrowPlaces[0], (std::pair<int, std::uint32_t>{4, 1}));
    EXPECT_EQ(arrowPlaces[1], (std::pair<int, std::uint32_t>{1, 1}));
    EXPECT_TRUE(Did(pilot->Log(), "typed Ann"));
    EXPECT_TRUE(Did(pilot->Log(), "bought"));
    EXPECT_EQ(Complaints(run->LogText()), std::vector<std::string>{});
}

// One seed number, one run: the same seed gives the same trace and files;
// another seed, here with the Russian texts, another run that passes too.
TEST_F(WholeGameTest, TheSeedDecidesTheRun) {
    PlayTwoDays({.seed = 1000});
    ExpectTwoDaysSaved();
    const std::string trace = run->TraceText();
    const SavedFiles files = SavedFiles::Read(*run);

    PlayTwoDays({.seed = 1000});
    EXPECT_EQ(run->TraceText(), trace);
    const SavedFiles again = SavedFiles::Read(*run);
    EXPECT_EQ(again.profile, files.profile);
    EXPECT_EQ(again.profileList, files.profileList);
    EXPECT_EQ(again.highScores, files.highScores);
    EXPECT_EQ(again.ini, files.ini);

    PlayTwoDays({.seed = 2000, .language = "ru"});
    ExpectTwoDaysSaved();
    EXPECT_NE(run->TraceText(), trace);
}

}  // namespace
}  // namespace Mirabon::EndToEnd
