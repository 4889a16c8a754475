// The paths through the start-of-day screen on the real application object
// and the sample data: the player's clicks and keys go through the real
// input, the screens answer through the game's handlers, and the profile is
// read back from its saved file.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "framework/GameLogicBase.h"
#include "game/app/GUIContinueGameLogicWindow.h"
#include "game/app/GUIResetProfileWindow.h"
#include "game/app/GUIStartGameLogicWindow.h"
#include "game/app/StoryDecision.h"
#include "game/gameplay/Profile.h"
#include "game/windows/GUICharacterWindow.h"
#include "game/windows/GUITextBalloonWindow.h"
#include "game/windows/GameScreenIds.h"
#include "platform/DirectInput.h"
#include "tests/game/support/AppHarness.h"
#include "tests/game/support/ProfileFixture.h"

namespace Mirabon::Testing {
namespace {

using GameFramework::GameLogicBase;

class StartOfDayPathsTest : public ::testing::Test {
protected:
    // Stops the test at once if the main menu never appears, then runs two more frames so each
    // test begins its clicks on a main menu already in view.
    void SetUp() override {
        ASSERT_TRUE(app.RunUntilShown("main_menu"));
        app.Run(2);
    }

    // Returns the profile manager's current profile as the game's Profile. Fixture values and hand
    // edits go into this in-memory object, while Saved and SavedBytes read the file on disk.
    Profile& Current() {
        return static_cast<Profile&>(*app.Game().Profiles()->GetCurrentProfile());
    }
    // The profile as its saved file holds it.
    Profile Saved() { return Profile(Current().fileName, app.Game().Profiles()->GetFolder()); }
    // Reads the profile's file as raw bytes from the harness's save folder, so a test can compare
    // the whole file before and after a choice. If the file cannot be opened, the stream yields
    // nothing and the result is an empty string.
    std::string SavedBytes() {
        std::ifstream in(app.SaveFolder() / "profiles" / Current().fileName, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // A dynamic_cast on a reference throws std::bad_cast when the screen has another type, so a
    // wrong screen name fails loudly rather than handing back null.
    GUIStartGameLogicWindow& Start() {
        return dynamic_cast<GUIStartGameLogicWindow&>(*app.Game().Screen("start"));
    }
    GUIMenuWindow& Menu(const std::string& screen) {
        return dynamic_cast<GUIMenuWindow&>(*app.Game().Screen(screen));
    }
    // Asks the window itself rather than the trace. A pass-through screen can be the last entry in
    // the trace without ever coming into view.
    bool ShownNow(const std::string& screen) { return Menu(screen).IsShown(); }

    // "name opener" of every screen shown from the trace entry on.
    std::vector<std::string> ShownFrom(std::size_t from) const {
        std::vector<std::string> shown;
        for (std::size_t i = from; i < app.Trace().size(); ++i) {
            // Each entry becomes its screen name and its opener number joined by a space: shown
            // "start" with opener 6 gives "start 6".
            shown.push_back(app.Trace()[i].shown + " " + std::to_string(app.Trace()[i].opener));
        }
        return shown;
    }
    // Clicks the control and runs the frame that handles the result the
    // click posted; the screens shown from the click on.
    std::vector<std::string> ClickFrame(const std::string& control) {
        // Taking the trace size before the click limits the result to entries added by this click
        // and the single frame run after it.
        const std::size_t from = app.Trace().size();
        app.Click(control);
        app.Run();
        return ShownFrom(from);
    }
    // Taps SPACE until the screen is shown by a handler (the dialogues and
    // scenes close their lines on a key).
    bool KeysUntilShown(const std::string& screen, int taps = 400) {
        // The loop ends as soon as the screen is the one shown, so no tap runs past it. Each tap
        // gets its own frame, and after the default 400 taps the helper gives up and returns
        // false.
        for (int i = 0; i < taps && app.Shown() != screen; ++i) {
            app.Key(DIK_SPACE);
            app.Run();
        }
        return app.Shown() == screen;
    }
    bool LoggedUnknownControl() const {
        return app.LogText().find("Unknown \"") != std::string::npos;
    }

    // The designated initializer sets only returningPlayer, and every other harness option keeps
    // its default.
    AppHarness app{{.returningPlayer = true}};
};

TEST_F(StartOfDayPathsTest, ResetConfirmedSavesTheClearedProfileAndMeetsTheOwnerAgain) {
    // Apply writes these values into the current profile in memory before start is clicked, so the
    // start screen reads them when it opens.
    ProfileFixture()
        .Flags(0x1FFF)
        .Days(40)
        .Money(6000)
        .Tips(900)
        .Machines(15)
        .HouseUpgrades({"porch"})
        .Apply(Current());
    EXPECT_EQ(ClickFrame("window_main_menu/window/start"),
              (std::vector<std::string>{"start 6", "reset_profile 15"}))
        << "the finished game passes through the start of day in one frame";
    // Waits for the reset window to report itself shown, not only for its trace entry, before one
    // of its buttons is clicked.
    ASSERT_TRUE(app.RunUntil([&] { return ShownNow("reset_profile"); }));

    // button_1 is the confirming button on the reset window; the cancel test uses button_0 on the
    // same window.
    EXPECT_EQ(ClickFrame("window_reset_profile/window/button_1"),
              (std::vector<std::string>{"start 33", "meeting 15"}))
        << "the meeting's result survives the acknowledgement of its own frame";
    // Reads the profile back from disk, so these checks show that the cleared profile was written
    // and not only changed in memory.
    const Profile cleared = Saved();
    EXPECT_EQ(cleared.progressFlags, 0x1u) << "only the meeting's bit";
    EXPECT_EQ(cleared.daysCompleted, 0u);
    EXPECT_EQ(cleared.money, 0u);
    EXPECT_EQ(cleared.tipsTotal, 0u);
    EXPECT_TRUE(cleared.boughtMachines.empty());
    EXPECT_TRUE(cleared.boughtUpgrades.empty());
    EXPECT_EQ(cleared.name, L"Ann") << "the player's own records stay";

    // The meeting's lines close on SPACE taps. Once start is shown, the last trace entry names the
    // meeting as its opener.
    ASSERT_TRUE(KeysUntilShown("start")) << "the meeting ends";
    EXPECT_EQ(app.Trace().back().opener, ScreenMeeting);
    ASSERT_TRUE(app.RunUntil([&] { return ShownNow("start"); }));
    // The saved flags move from the meeting's value to 0x3 only after start is actually in view.
    EXPECT_EQ(Saved().progressFlags, 0x3u) << "the first play's line is given";
    // The ASSERT stops the test on a null balloon before the next line dereferences it.
    ASSERT_NE(Start().GetOwnerBalloonInUse(), nullptr);
    EXPECT_TRUE(Start().GetOwnerBalloonInUse()->held);
    // A log line beginning with Unknown and a quote would mean some control a screen asked for was
    // not found. The whole log is printed if this fails.
    EXPECT_FALSE(LoggedUnknownControl()) << app.LogText();
}

TEST_F(StartOfDayPathsTest, ResetCancelledLeavesTheProfileFileAsItWas) {
    ProfileFixture().Flags(0x1FFF).Days(40).Money(6000).Machines(15).Apply(Current());
    ClickFrame("window_main_menu/window/start");
    ASSERT_TRUE(app.RunUntil([&] { return ShownNow("reset_profile"); }));
    // The snapshot is taken once the reset window is in view, so it is the file exactly as it
    // stands when the choice is offered.
    const std::string before = SavedBytes();
    // Comparing two empty reads would pass even if the file were missing, so an empty snapshot is
    // rejected first.
    ASSERT_FALSE(before.empty());

    EXPECT_EQ(ClickFrame("window_reset_profile/window/button_0"),
              std::vector<std::string>{"start 33"});
    ASSERT_TRUE(app.RunUntil([&] { return ShownNow("start"); }));
    // Twenty more frames give any later save the chance to happen before the bytes are compared
    // again.
    app.Run(20);
    EXPECT_EQ(SavedBytes(), before);
    EXPECT_EQ(Current().money, 6000u);
}

TEST_F(StartOfDayPathsTest, PlayWithADayInProgressReachesTheStartOfDayPastTheContinueScreen) {
    ProfileFixture().Flags(0x3).Days(2).Money(300).GameInProgress(true).Apply(Current());
    // This flag is set inside the predicate on every frame, so it catches the continue window in
    // view at any point, not only on the frame that ends the wait.
    bool continueSeen = false;
    const std::size_t from = app.Trace().size();
    app.Click("window_main_menu/window/start");
    app.Run();
    EXPECT_EQ(ShownFrom(from), (std::vector<std::string>{"continue 6", "start 21"}));
    // The first and last new trace entries carry the same frame number, so continue handed
    // straight on to start.
    EXPECT_EQ(app.Trace().back().frame, app.Trace()[from].frame) << "in one frame";
    EXPECT_FALSE(Current().gameInProgress);
    // Reads the flag from the file, not only from memory.
    EXPECT_FALSE(Saved().gameInProgress) << "the byte is saved";
    ASSERT_TRUE(app.RunUntil([&] {
        continueSeen = continueSeen || ShownNow("continue");
        return ShownNow("start");
    }));
    app.Run(10);
    EXPECT_FALSE(continueSeen);
    EXPECT_EQ(app.Shown(), "start") << "the start of day opens normally, no day starts";
    // No game logic object exists, so passing the continue screen began no day.
    EXPECT_EQ(app.Game().Logic(), nullptr);
}

TEST_F(StartOfDayPathsTest, TheMechanicLeadsOnToTheShopWithTheGirlStaying) {
    ProfileFixture().Flags(0x17).Days(3).Money(300).Machines(1).Apply(Current());
    ClickFrame("window_main_menu/window/start");
    ASSERT_TRUE(app.RunUntil([&] { return ShownNow("start"); }));
    // With these flags, button_0 opens the mechanic rather than the shop.
    EXPECT_EQ(ClickFrame("window_start_game/window/button_0"),
              std::vector<std::string>{"mechanic 15"});
    // The mask keeps only the mechanic's bits, and equality needs all of them set. This is checked
    // on the saved file right after the click.
    EXPECT_EQ(Saved().progressFlags & StoryMechanicShown, StoryMechanicShown);

    ASSERT_TRUE(KeysUntilShown("upgrade")) << "the mechanic's dialogue ends";
    // size() - 2 selects the last two trace entries: start passing through and the shop that
    // follows it.
    EXPECT_EQ(ShownFrom(app.Trace().size() - 2),
              (std::vector<std::string>{"start 31", "upgrade 15"}));
    EXPECT_EQ(app.Trace().back().frame, app.Trace()[app.Trace().size() - 2].frame)
        << "the shop opens in the frame the mechanic leaves";
    EXPECT_EQ(Start().GetGirlPortrait().GetCharacter(), "girl_stand");
    EXPECT_FALSE(ShownNow("start"));
}

TEST_F(StartOfDayPathsTest, TheTripSceneEndsInTheFinalCredits) {
    ProfileFixture().Flags(0xFFF).Days(30).Money(5000).Machines(15).HouseUpgrades({"porch"}).Apply(
        Current());
    ClickFrame("window_main_menu/window/start");
    ASSERT_TRUE(app.RunUntil([&] { return ShownNow("start"); }));
    // The trip scene is chosen during Show, before any key is pressed, and the finished-game flag
    // is already in the saved file at that point.
    EXPECT_EQ(Start().GetSceneName(), "trip");
    EXPECT_EQ(Saved().progressFlags & StoryGameFinished, StoryGameFinished);
    ASSERT_TRUE(KeysUntilShown("final")) << "the owner's lines close on keys";
    // The final screen's opener is the start-game-logic screen, so the credits come straight from
    // the end of the trip scene.
    EXPECT_EQ(app.Trace().back().opener, GameFramework::ScreenStartGameLogic);
    EXPECT_EQ(ShownFrom(app.Trace().size() - 1), std::vector<std::string>{"final 15"});
}

TEST_F(StartOfDayPathsTest, AWonDayPassesThroughToTheResultsAndBackToACountingStart) {
    ProfileFixture().Flags(0x3).Days(1).Money(100).Apply(Current());
    ClickFrame("window_main_menu/window/start");
    ASSERT_TRUE(app.RunUntil([&] { return ShownNow("start"); }));
    // One click on play shows the loading screen and the HUD within the click's frame.
    EXPECT_EQ(ClickFrame("window_start_game/window/play"),
              (std::vector<std::string>{"level_loading 15", "hud 16"}));
    ASSERT_NE(app.Game().Logic(), nullptr);

    // The day's end as the café writes it.
    Current().money += 250;
    Current().tipsTotal += 30;
    Current().daysCompleted += 1;
    // resultsEmpty is cleared together with the sales, tips and mood written below, so the day has
    // results for the complete screens.
    Current().dayResults.resultsEmpty = 0;
    Current().dayResults.sales = 200;
    Current().dayResults.tips = 50;
    Current().dayResults.endMood = Current().mood;
    // Saved before the state change, so the file holds the day's end before the logic reports the
    // win.
    Current().Save();
    // Forcing the logic into Won leads to the level-complete screen without playing the day.
    app.Game().Logic()->SetState(GameLogicBase::Won);
    ASSERT_TRUE(app.RunUntilShown("level_complete"));
    ASSERT_TRUE(app.RunUntilShown("start"));
    EXPECT_EQ(app.Trace().back().opener, GameFramework::ScreenLevelComplete);
    // The frame in which start passed through; day_complete is expected exactly one frame later.
    const int passedAt = app.Trace().back().frame;
    ASSERT_TRUE(app.RunUntilShown("day_complete"));
    EXPECT_EQ(app.Trace().back().frame, passedAt + 1) << "28 comes in the next update";
    EXPECT_FALSE(ShownNow("start")) << "the pass-through never came into view";

    ASSERT_TRUE(app.RunUntil([&] { return ShownNow("day_complete"); }));
    app.Run(20);
    EXPECT_EQ(ClickFrame("window_day_complete/window/button_0"),
              std::vector<std::string>{"start 29"});
    EXPECT_TRUE(Start().GetMoneyAnimation().running) << "the day's takings are counted";
    // 100 is the money set by the fixture, before the day's 250 was added, so the count begins at
    // the old balance.
    EXPECT_DOUBLE_EQ(Start().GetMoneyAnimation().start, 100.0);
}

TEST_F(StartOfDayPathsTest, ARestartedDayStartsAgainWithoutTheStartOfDayComingIntoView) {
    ProfileFixture().Flags(0x3).Days(1).Apply(Current());
    ClickFrame("window_main_menu/window/start");
    ASSERT_TRUE(app.RunUntil([&] { return ShownNow("start"); }));
    ClickFrame("window_start_game/window/play");
    ASSERT_EQ(app.Shown(), "hud");
    // Posting the result directly on the HUD opens the in-game menu without any key press.
    app.Game().Screen("hud")->SetResultCode(GameFramework::ResultToGameLogicMenu);
    ASSERT_TRUE(app.RunUntil([&] { return ShownNow("level_menu"); }));
    // button_1 on the in-game menu leads to the restart window, and button_1 there confirms the
    // restart.
    ClickFrame("window_game_logic_menu/window/button_1");
    ASSERT_TRUE(app.RunUntil([&] { return ShownNow("restart"); }));
    ClickFrame("window_game_logic_restart/window/button_1");
    // Allows up to 100 frames for the restart to reach start.
    ASSERT_TRUE(app.RunUntilShown("start", 100));
    EXPECT_EQ(app.Trace().back().opener, GameFramework::ScreenGameLogicRestart);
    const int passedAt = app.Trace().back().frame;
    ASSERT_TRUE(app.RunUntilShown("hud", 100));
    EXPECT_EQ(ShownFrom(app.Trace().size() - 2),
              (std::vector<std::string>{"level_loading 15", "hud 16"}));
    // The HUD is shown one frame after start passed through, so the day starts again without start
    // coming into view.
    EXPECT_EQ(app.Trace().back().frame, passedAt + 1);
    EXPECT_FALSE(ShownNow("start"));
}

}  // namespace
}  // namespace Mirabon::Testing
