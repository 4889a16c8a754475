/*
 * Tests how the start-of-day screen picks the girl's wish and shows it. The table test calls
 * DecideWish directly on profiles built with ProfileFixture, while the other tests build a
 * GUIStartGameLogicWindow on a ScreenBench, apply a profile, call Show with an opener id and drive
 * frames. Clicks set a button's clicked flag from a hook the bench runs before the screens for one
 * frame. Tests hide the screen and run frames before showing it again. Two more benches vary the
 * café data: one keeps the bench's own tables, the other clears the qualification thresholds and
 * leaves two controls out.
 */
#include <gtest/gtest.h>

#include "engine/gui/GUIButton.h"
#include "game/app/GUIStartGameLogicWindow.h"
#include "game/app/StoryDecision.h"
#include "game/windows/GUICharacterWindow.h"
#include "game/windows/GUIParticlesEffect.h"
#include "game/windows/GUITextBalloonWindow.h"
#include "game/windows/GameScreenIds.h"
#include "platform/DirectInput.h"
#include "tests/game/support/ProfileFixture.h"
#include "tests/game/support/ScreenBench.h"

namespace Mirabon::Testing {
namespace {

using namespace GameFramework;

class StoryWishesTest : public ScreenBench {
protected:
    // StoryTables replaces the bench's tables before any screen is made, so the prices and levels
    // listed above the table test apply.
    StoryWishesTest() { storyOptions.tables = StoryTables(); }

    // The unique_ptr is handed to Add, and the caller gets back a reference to the new screen.
    GUIStartGameLogicWindow& Make() {
        return Add(std::make_unique<GUIStartGameLogicWindow>(Audio(), nullptr, &Profiles(), &Data(),
                                                             &Tools(), &Menus(), Parent()));
    }
    void Click(GUIStartGameLogicWindow& screen, const std::string& path) {
        // The path is appended to window_start_game, so callers pass paths beginning with a slash.
        QuenzaEngine::GUIButton* button = screen.GetButton("window_start_game" + path);
        // The lambda captures the raw button pointer and sets clicked during the bench's
        // before-screens step.
        beforeScreens = [button] { button->clicked = true; };
        RunFrames(1);
        // Clearing the hook stops later frames from clicking the button again.
        beforeScreens = nullptr;
    }
};

// Upgrades 0 to 2 need level 0 and cost 100 to 300, upgrades 3 to 5 need
// level 1 (50 tips) and cost 400 to 600; the porch costs 150, the roof 350.
TEST_F(StoryWishesTest, TheWishFollowsWhatCanBeBoughtAndTheMood) {
    struct Row {
        const char* name;
        ProfileFixture profile;
        std::vector<std::pair<float, Wish>> moods;
    };
    // Each factory returns a fresh fixture, so a row can add its own house upgrades without
    // changing the other rows.
    const auto both = [] { return ProfileFixture().Flags(0x37).Money(200); };
    // With 50 tips the café reaches level 1, and 380 money falls short of the cheapest level-1
    // upgrade at 400 but covers the porch at 150 and the roof at 350. An upgrade is therefore
    // available while only building is affordable.
    const auto onlyAvailable = [] {
        return ProfileFixture().Flags(0x37).Machines(3).Tips(50).Money(380).Days(5);
    };
    // With no tips the level stays 0. With 200 money the porch at 150 is affordable, while every
    // level-0 upgrade price in the list above is still only 100 to 300.
    const auto noneAvailable = [] { return ProfileFixture().Flags(0x37).Machines(3).Money(200); };
    const std::vector<Row> rows = {
        {"both affordable, no house yet",
         both(),
         {{0.2f, Wish::Build}, {0.25f, Wish::Build}, {0.9f, Wish::Build}}},
        {"both affordable, a house",
         both().HouseUpgrades({"roof"}),
         {{0.2f, Wish::Build}, {0.201f, Wish::Upgrade}, {0.25f, Wish::Upgrade}}},
        {"only an upgrade affordable",
         ProfileFixture().Flags(0x37).Money(120).HouseUpgrades({"porch"}),
         {{0.0f, Wish::Upgrade}, {1.0f, Wish::Upgrade}}},
        {"upgrade available, build affordable, a house",
         onlyAvailable().HouseUpgrades({"roof"}),
         {{0.3f, Wish::Build}, {0.301f, Wish::Play}, {0.699f, Wish::Play}}},
        {"upgrade available, build affordable, no house",
         onlyAvailable(),
         {{0.301f, Wish::Build}, {0.9f, Wish::Build}}},
        {"upgrade available, nothing to build",
         ProfileFixture().Flags(0x37).Machines(3).Tips(50).Money(100).Days(5).HouseUpgrades(
             {"porch", "garden", "roof"}),
         {{0.0f, Wish::Play}, {1.0f, Wish::Play}}},
        {"no upgrade, build affordable, a house",
         noneAvailable().HouseUpgrades({"roof"}),
         {{0.3f, Wish::Build}, {0.698f, Wish::Build}, {0.699f, Wish::Play}, {0.7f, Wish::Play}}},
        {"no upgrade, build affordable, no house", noneAvailable(), {{0.7f, Wish::Build}}},
        {"an upgrade bought yesterday counts as none",
         onlyAvailable().LastMachineDay(4).HouseUpgrades({"roof"}),
         {{0.5f, Wish::Build}, {0.7f, Wish::Play}}},
        {"nothing", ProfileFixture().Flags(0x37).Machines(3), {{0.0f, Wish::Play}}},
        {"shop not introduced",
         ProfileFixture().Flags(0x33).Money(500).HouseUpgrades({"porch"}),
         {{0.9f, Wish::Play}}},
    };
    for (const Row& row : rows) {
        for (const auto& [mood, wish] : row.moods) {
            SCOPED_TRACE(testing::Message() << row.name << " at " << mood);
            // The mood is applied to a copy of the row's fixture, so one mood never carries into
            // the next check of the same row.
            ProfileFixture profile = row.profile;
            profile.Mood(mood).Apply(CurrentProfile());
            // DecideWish reads only the current profile and the data; no screen takes part.
            EXPECT_EQ(DecideWish(CurrentProfile(), Data()), wish);
        }
    }
}

TEST_F(StoryWishesTest, TheScreenShowsTheWish) {
    GUIStartGameLogicWindow& screen = Make();
    ProfileFixture().Flags(0x37).Money(200).Mood(0.1f).Apply(CurrentProfile());
    screen.Show(0);
    EXPECT_TRUE(screen.WantsBuild());
    // The arrow index here is 5 for the build wish, while the upgrade wish below gets 4.
    EXPECT_EQ(screen.GetArrowWanted(), 5);
    ASSERT_NE(screen.GetGirlBalloonInUse(), nullptr);
    EXPECT_TRUE(screen.GetGirlBalloonInUse()->held);
    EXPECT_TRUE(screen.GetBuildHint().IsPlaying());
    screen.Hide();
    // Hiding and running a frame before the next Show lets the second Show start from a closed
    // screen.
    RunFrames(1);
    // These flags differ from the first case by one bit. With mood 0.9 and the roof already built,
    // the wish turns to upgrade.
    ProfileFixture().Flags(0x137).Money(200).Mood(0.9f).HouseUpgrades({"roof"}).Apply(
        CurrentProfile());
    screen.Show(0);
    EXPECT_TRUE(screen.WantsUpgrade());
    EXPECT_FALSE(screen.WantsBuild());
    EXPECT_EQ(screen.GetArrowWanted(), 4);
    EXPECT_TRUE(screen.GetUpgradeHint().IsPlaying());
}

// The owner's scene that starts the building: the mood moves first, and
// after the scene the day stays held back and the girl, in a held line,
// wishes the building with the arrow on the build button, also when the
// money has gone on a machine since and the girl would rather have another.
TEST_F(StoryWishesTest, TheBuildingsStartMovesTheMoodFirstAndSendsThePlayerToTheBuilder) {
    GUIStartGameLogicWindow& screen = Make();
    // The same path runs with 200 and with 120 money. With 120 the porch's 150 is out of reach,
    // which is the case in the comment above where the money has gone elsewhere.
    for (std::uint32_t money : {200u, 120u}) {
        SCOPED_TRACE(money);
        ProfileFixture()
            .Flags(0x57)
            .Money(money)
            .Mood(0.1f)
            .LastDay(100, 0, 0.5f)
            .Apply(CurrentProfile());
        screen.Show(ScreenDayComplete);
        EXPECT_EQ(screen.GetSceneName(), "start_build");
        // The mood animation is already marked first straight after Show, before any frame runs.
        EXPECT_TRUE(screen.GetMoodAnimation().first) << "before the money";
        ASSERT_TRUE(RunUntil([&] { return screen.IsShown(); }, 2.0));
        // Each pass presses SPACE for one frame and releases it for the next, so every press is a
        // fresh key-down. After 600 passes the loop stops, and the ASSERT below catches a scene
        // still running.
        for (int i = 0; i < 600 && screen.IsSceneRunning(); ++i) {
            QuenzaEngine::TestSupport::FrameDriver::Press(DIK_SPACE);
            RunFrames(1);
            QuenzaEngine::TestSupport::FrameDriver::Release(DIK_SPACE);
            RunFrames(1);
        }
        ASSERT_FALSE(screen.IsSceneRunning());
        // Two seconds after the scene give the girl's balloon and the arrow time to appear before
        // they are checked.
        RunSeconds(2.0);
        EXPECT_TRUE(screen.IsPlayHeldBack());
        EXPECT_TRUE(screen.WantsBuild());
        EXPECT_FALSE(screen.WantsUpgrade());
        EXPECT_EQ(screen.GetArrowWanted(), 5);
        const GUITextBalloonWindow* girl = screen.GetGirlBalloonInUse();
        ASSERT_NE(girl, nullptr);
        EXPECT_TRUE(girl->active);
        EXPECT_TRUE(girl->held);
        screen.Hide();
        RunFrames(20);
    }
}

TEST_F(StoryWishesTest, AWishIgnoredThreeDaysHoldsPlayBack) {
    GUIStartGameLogicWindow& screen = Make();
    // With 2 ignored days play stays enabled and is not held back; at 3 play is disabled and held
    // back.
    for (std::uint32_t days : {2u, 3u}) {
        ProfileFixture().Flags(0x1F).Money(200).PromptDays(days).Apply(CurrentProfile());
        screen.Show(0);
        EXPECT_EQ(screen.IsControlEnabled("window_start_game/window/play"), days <= 2);
        EXPECT_EQ(screen.IsPlayHeldBack(), days > 2);
        screen.Hide();
        RunFrames(20);
    }
    // Play while she wishes counts the day; upgrade starts the count afresh.
    ProfileFixture().Flags(0x1F).Money(200).PromptDays(1).Apply(CurrentProfile());
    screen.Show(0);
    ASSERT_TRUE(RunUntil([&] { return screen.IsShown(); }, 2.0));
    Click(screen, "/window/play");
    // Clicking play during a wish raises promptDays from 1 to 2.
    EXPECT_EQ(CurrentProfile().promptDays, 2u);
    EXPECT_EQ(ResultsOf(&screen).back().code, ResultPlay);
    screen.Hide();
    RunFrames(20);
    screen.Show(0);
    ASSERT_TRUE(RunUntil([&] { return screen.IsShown(); }, 2.0));
    // button_0 is the upgrade button, and clicking it resets the count to 0.
    Click(screen, "/window/button_0");
    EXPECT_EQ(CurrentProfile().promptDays, 0u);
    EXPECT_EQ(ResultsOf(&screen).back().code, ResultToUpgrade);
    EXPECT_EQ(screen.GetGirlPortrait().GetCharacter(), "girl_stand") << "she stays for the shop";
    // Her balloon is asked to close while her portrait stays.
    EXPECT_TRUE(screen.GetGirlBalloonInUse()->closeRequested);
    // Without a wish play sets the count to 0.
    screen.Hide();
    RunFrames(20);
    // No money is given here, so no wish is made and play resets the count from 2 to 0.
    ProfileFixture().Flags(0x1F).PromptDays(2).Apply(CurrentProfile());
    screen.Show(0);
    ASSERT_TRUE(RunUntil([&] { return screen.IsShown(); }, 2.0));
    Click(screen, "/window/play");
    EXPECT_EQ(CurrentProfile().promptDays, 0u);
    EXPECT_EQ(screen.GetGirlPortrait().GetCharacter(), "");
}

TEST_F(StoryWishesTest, TheFirstUpgradeClickCallsTheMechanic) {
    GUIStartGameLogicWindow& screen = Make();
    ProfileFixture().Flags(0x17).Money(200).Apply(CurrentProfile());
    screen.Show(0);
    ASSERT_TRUE(RunUntil([&] { return screen.IsShown(); }, 2.0));
    Click(screen, "/window/button_0");
    EXPECT_EQ(ResultsOf(&screen).back().code, ResultToMechanic);
    // The flags are checked on a Profile read fresh from the file, so 0x1F was saved during the
    // click.
    EXPECT_EQ(Profile(CurrentProfile().fileName, Profiles().GetFolder()).progressFlags, 0x1Fu);
    screen.Hide();
    RunFrames(20);
    // When Show is called with the mechanic as opener, it posts ResultToUpgrade at once, before
    // any frame runs.
    screen.Show(ScreenMechanic);
    EXPECT_EQ(screen.GetResultCode(), ResultToUpgrade) << "posted inside Show";
}

TEST_F(StoryWishesTest, TheGirlsLongLineTakesHerSecondBalloon) {
    // Here the profile is applied before the screen is made, unlike the other tests.
    ProfileFixture().Flags(0x77).HouseUpgrades({"porch"}).Apply(CurrentProfile());
    GUIStartGameLogicWindow& screen = Make();
    screen.Show(0);
    EXPECT_EQ(screen.GetSceneName(), "first_build");
    // Waits up to three seconds for the scene to reach its second step.
    ASSERT_TRUE(RunUntil([&] { return screen.GetSceneStep() == 1; }, 3.0));
    // Index 1 is the girl's second balloon, used for her 40-character line.
    EXPECT_EQ(screen.GetGirlBalloonInUse(), &screen.GetGirlBalloon(1)) << "40 characters";
}

}  // namespace
}  // namespace Mirabon::Testing

namespace Mirabon::Testing {
namespace {

// The small café lists one machine upgrade and three qualification levels.
class SmallStoryTest : public ScreenBench {};

TEST_F(SmallStoryTest, WithoutASecondMachineUpgradeTheShopIsNotIntroduced) {
    // Even with 100000 money, Show leaves the flags at 0x3, play stays enabled and button_0 stays
    // disabled.
    ProfileFixture().Flags(0x3).Money(100000).Apply(CurrentProfile());
    auto& screen = Add(std::make_unique<GUIStartGameLogicWindow>(
        Audio(), nullptr, &Profiles(), &Data(), &Tools(), &Menus(), Parent()));
    screen.Show(0);
    EXPECT_EQ(CurrentProfile().progressFlags, 0x3u);
    EXPECT_TRUE(screen.IsControlEnabled("window_start_game/window/play"));
    EXPECT_FALSE(screen.IsControlEnabled("window_start_game/window/button_0"));
}

class NoThresholdTest : public ScreenBench {
protected:
    NoThresholdTest() {
        CafeTables tables = StoryTables();
        // With no qualification thresholds listed, any tips total counts as the highest level.
        tables.qualificationTips.clear();
        storyOptions.tables = tables;
        // These controls are left out of the built screen, so asking for their progress bars logs
        // errors instead of finding a control.
        storyOptions.missingControls = {"window_start_game/window/cafe_1",
                                        "window_start_game/window/mood_progress"};
    }
};

TEST_F(NoThresholdTest, EveryTipsTotalIsTheHighestLevelAndMissingBarsAreSkipped) {
    ProfileFixture().Flags(0x17).Tips(30).Machines(4).LastDay(10, 20, 0.2f).Apply(CurrentProfile());
    auto& screen = Add(std::make_unique<GUIStartGameLogicWindow>(
        Audio(), nullptr, &Profiles(), &Data(), &Tools(), &Menus(), Parent()));
    // Showing with the day-complete opener starts the mood and qualification animations from the
    // last day's values.
    screen.Show(ScreenDayComplete);
    EXPECT_TRUE(screen.IsControlEnabled("window_start_game/window/experience_max"));
    // The error text must match exactly, including the function name, the quoted path and the word
    // control.
    EXPECT_TRUE(LoggedError(
        "(GUIWindowBase::GetWindowControl): Unknown \"window_start_game/window/cafe_1/progress\" "
        "control"));
    EXPECT_TRUE(
        LoggedError("(GUIWindowBase::GetWindowControl): Unknown "
                    "\"window_start_game/window/mood_progress/progress\" control"));
    // Waits up to ten seconds for the mood animation to finish; the qualification animation is
    // then expected to be idle.
    ASSERT_TRUE(RunUntil([&] { return !screen.GetMoodAnimation().running; }, 10.0));
    EXPECT_FALSE(screen.GetQualificationAnimation().running);
}

}  // namespace
}  // namespace Mirabon::Testing
