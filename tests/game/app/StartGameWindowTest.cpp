/*
 * Tests the start-of-day screen: each test writes a profile with ProfileFixture, builds the screen
 * on the bench, calls Show with the id of the screen it is opened from, then runs frames and reads
 * the posted results, the saved profile and the screen's controls. Some openers make the screen
 * post a result during Show or on the next frame without ever asking to be shown. Other openers
 * run the story decision, which updates and saves the profile's progress flags and picks a scene,
 * an arrow place and the enabled buttons. Scenes are stepped by pressing and releasing space, one
 * frame for each.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/gui/GUIButton.h"
#include "engine/gui/GUIWindow.h"
#include "game/app/GUIContinueGameLogicWindow.h"
#include "game/app/GUIResetProfileWindow.h"
#include "game/app/GUIStartGameLogicWindow.h"
#include "game/app/StoryDecision.h"
#include "game/windows/GUICharacterWindow.h"
#include "game/windows/GUIParticlesEffect.h"
#include "game/windows/GUITextBalloonWindow.h"
#include "game/windows/GameScreenIds.h"
#include "game/windows/GameSoundIds.h"
#include "guitools/GUIButtonControl.h"
#include "guitools/GUITextControl.h"
#include "guitools/GUIWindowControl.h"
#include "platform/DirectInput.h"
#include "tests/game/support/ProfileFixture.h"
#include "tests/game/support/ScreenBench.h"

namespace Mirabon::Testing {
namespace {

using namespace GameFramework;

// Fixture with helpers over ScreenBench for one start-game screen and the profile it reads and
// saves.
class StartGameTest : public ScreenBench {
protected:
    // The story tables are set up when the fixture is built, which is before any test calls Make,
    // so every screen is created with these tables.
    StartGameTest() { storyOptions.tables = StoryTables(); }

    // Hands the new screen to the bench's Add and returns the reference it gives back, so the
    // screen lives as long as the bench; the second constructor argument is null.
    GUIStartGameLogicWindow& Make() {
        return Add(std::make_unique<GUIStartGameLogicWindow>(Audio(), nullptr, &Profiles(), &Data(),
                                                             &Tools(), &Menus(), Parent()));
    }
    // Control paths are relative to "window_start_game", so callers pass paths such as
    // "/window/play".
    bool Enabled(GUIStartGameLogicWindow& screen, const std::string& path) {
        return screen.IsControlEnabled("window_start_game" + path);
    }
    // The profile file as saved, read into a fresh profile.
    Profile Saved() { return Profile(CurrentProfile().fileName, Profiles().GetFolder()); }
    std::wstring TextOf(GUIStartGameLogicWindow& screen, const std::string& path) {
        GUITools::GUITextControl* text = screen.GetTextControl("window_start_game" + path);
        text->RefreshLayout();
        return text->GetLines().empty() ? L"" : text->GetLines().front();
    }
    // A click of the button in the next frame.
    void Click(GUIStartGameLogicWindow& screen, const std::string& path) {
        // The flag is set through beforeScreens so that it is raised inside the frame, before the
        // screens update; the hook is cleared afterwards so later frames do not click again.
        QuenzaEngine::GUIButton* button = screen.GetButton("window_start_game" + path);
        beforeScreens = [button] { button->clicked = true; };
        RunFrames(1);
        beforeScreens = nullptr;
    }
    int Played(int sound) {
        int count = 0;
        for (int id : Sounds().PlayedSounds()) {
            count += id == sound ? 1 : 0;
        }
        return count;
    }
};

// In rows with atOnce set, the result is posted during Show; in the others it is posted on the
// first frame after Show.
TEST_F(StartGameTest, PassThroughOpenersPostTheirResultWithoutComingIntoView) {
    struct Row {
        int opener;
        bool inProgress;
        int result;
        bool atOnce;
    };
    for (const Row& row : {Row{ScreenGameLogicRestart, false, ResultPlay, false},
                           Row{ScreenContinueGameLogic, true, ResultPlay, false},
                           Row{ScreenLevelComplete, false, ResultToDayComplete, false},
                           Row{ScreenMechanic, false, ResultToUpgrade, true}}) {
        SCOPED_TRACE(row.opener);
        ProfileFixture().Flags(0x3).GameInProgress(row.inProgress).Apply(CurrentProfile());
        GUIStartGameLogicWindow& screen = Make();
        screen.Show(row.opener);
        // A result code of 0 means nothing has been posted yet.
        EXPECT_EQ(screen.GetResultCode(), row.atOnce ? row.result : 0);
        EXPECT_EQ(screen.IsResultSeen(), !row.atOnce) << "kept through the acknowledgement";
        if (row.atOnce) {
            EXPECT_EQ(screen.GetGirlPortrait().GetCharacter(), "girl_stand");
            continue;
        }
        // For deferred rows, a single frame is enough for the result to be posted.
        RunFrames(1);
        ASSERT_FALSE(ResultsOf(&screen).empty());
        EXPECT_EQ(ResultsOf(&screen).front().code, row.result);
        // A pass-through opener never asks the bench to show the screen.
        EXPECT_FALSE(screen.IsShowRequested());
        screen.Hide();
        RunFrames(2);
        // The count is taken after Hide and two frames, and then compared after two more frames,
        // which shows that the result is not posted a second time.
        const std::size_t posted = ResultsOf(&screen).size();
        RunFrames(2);
        EXPECT_EQ(ResultsOf(&screen).size(), posted) << "posted once";
    }
}

TEST_F(StartGameTest, TheFinishedGameAndTheFirstOpeningPostAtOnce) {
    GUIStartGameLogicWindow& screen = Make();
    // With flags 0x1FFF, opening from the main menu posts the reset-profile result during Show.
    ProfileFixture().Flags(0x1FFF).Apply(CurrentProfile());
    screen.Show(ScreenMainMenu);
    EXPECT_EQ(screen.GetResultCode(), ResultToResetProfile);
    EXPECT_FALSE(screen.IsResultSeen());
    // Both openers with zero flags post the meeting result during Show and save the profile with
    // flags 0x1, which Saved reads back from the file.
    for (int opener : {int(ScreenMainMenu), int(ScreenResetProfile)}) {
        ProfileFixture().Flags(0).Apply(CurrentProfile());
        screen.Show(opener);
        EXPECT_EQ(screen.GetResultCode(), ResultToMeeting);
        EXPECT_FALSE(screen.IsResultSeen());
        EXPECT_EQ(Saved().progressFlags, 0x1u);
        EXPECT_FALSE(screen.IsShowRequested());
    }
    // A finished game opened from elsewhere is not sent to the reset.
    ProfileFixture().Flags(0x1FFF).Apply(CurrentProfile());
    RunFrames(1);
    // The same flags seen from the day-complete screen post no result and ask for the screen to be
    // shown.
    screen.Show(ScreenDayComplete);
    EXPECT_EQ(screen.GetResultCode(), 0);
    EXPECT_TRUE(screen.IsShowRequested());
}

TEST_F(StartGameTest, ThePanelIsCulledOnlyAfterTheMeeting) {
    GUIStartGameLogicWindow& screen = Make();
    ProfileFixture().Flags(0x3).Apply(CurrentProfile());
    // The model pointer is taken once, so both Show calls are checked against the same panel
    // model.
    QuenzaEngine::Model* model = screen.GetPanel()->GetWindow()->model;
    ASSERT_NE(model, nullptr);
    screen.Show(ScreenMeeting);
    // After the meeting the counter-clockwise cull bit is set; after the day-complete opener
    // neither cull bit is set.
    EXPECT_NE(model->GetFlags() & QuenzaEngine::ModelCullCounterClockwise, 0u);
    screen.Hide();
    screen.Show(ScreenDayComplete);
    EXPECT_EQ(model->GetFlags() &
                  (QuenzaEngine::ModelCullCounterClockwise | QuenzaEngine::ModelCullClockwise),
              0u);
}

// Each case from a profile one step before it.
TEST_F(StartGameTest, TheStoryDecision) {
    // flagsAfter is the progress-flags value expected in the saved profile, an empty scene means
    // that no scene should run, and ownerKey, when not null, is the text expected on the last line
    // of the held owner balloon.
    struct Row {
        const char* name;
        ProfileFixture profile;
        int opener;
        std::uint32_t flagsAfter;
        std::string scene;
        int arrow;
        bool play, build, upgrade;
        const char* ownerKey;
    };
    const std::vector<std::string> allHouses = {"porch", "garden", "roof"};
    const std::vector<Row> rows = {
        {"first play", ProfileFixture().Flags(0x1), 0, 0x3, "", 0, true, false, false,
         "Welcome to your cafe"},
        {"shop", ProfileFixture().Flags(0x3).Money(200), 0, 0x7, "", 4, false, false, true,
         "Time to buy a machine"},
        {"first upgrade", ProfileFixture().Flags(0x7).Machines(1), 0, 0x17, "first_upgrade", 1,
         false, false, false, nullptr},
        {"start build", ProfileFixture().Flags(0x57).Machines(1), 0, 0x77, "start_build", 3, false,
         false, false, nullptr},
        {"first build", ProfileFixture().Flags(0x77).HouseUpgrades({"porch"}), 0, 0x177,
         "first_build", 3, false, false, false, nullptr},
        {"cafe done", ProfileFixture().Flags(0x177).Machines(15), 0, 0x577,
         "cafe_last_upgrade_without_house", 0, false, false, false, nullptr},
        {"cafe and house done", ProfileFixture().Flags(0x377).Machines(15).HouseUpgrades(allHouses),
         0, 0xF77, "cafe_last_upgrade_with_house", 0, false, false, false, nullptr},
        {"house done", ProfileFixture().Flags(0x177).HouseUpgrades(allHouses), 0, 0x377,
         "house_last_build_without_cafe", 0, false, false, false, nullptr},
        {"house and cafe done", ProfileFixture().Flags(0x577).Machines(15).HouseUpgrades(allHouses),
         0, 0xF77, "house_last_build_with_cafe", 0, false, false, false, nullptr},
        {"new class", ProfileFixture().Flags(0x17).Machines(3), ScreenUpgrade, 0x17,
         "cafe_class_changed_1", 1, false, false, false, nullptr},
        {"new level", ProfileFixture().Flags(0x17).Tips(60).LastDay(10, 20, 0.5f),
         ScreenDayComplete, 0x17, "qualification_changed_1", 2, false, false, false, nullptr},
        {"wishes", ProfileFixture().Flags(0x17), 0, 0x17, "", 0, true, false, true, nullptr},
        {"trip", ProfileFixture().Flags(0xF77).Machines(15).HouseUpgrades(allHouses).Money(5000), 0,
         0x1F77, "trip", 0, false, false, false, nullptr},
        {"last task",
         ProfileFixture().Flags(0xF77).Machines(15).HouseUpgrades(allHouses).Money(4999), 0, 0xF77,
         "", 0, true, true, true, "Bring 1 more coins"},
    };
    GUIStartGameLogicWindow& screen = Make();
    // One screen is reused for all rows: each row applies its profile and calls Show, then calls
    // Hide and runs a frame before the next row.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.profile.Apply(CurrentProfile());
        screen.Show(row.opener);
        EXPECT_EQ(Saved().progressFlags, row.flagsAfter);
        EXPECT_EQ(screen.IsSceneRunning(), !row.scene.empty());
        // When the row's scene is empty, the name is compared with itself, so only IsSceneRunning
        // is checked.
        EXPECT_EQ(screen.GetSceneName(), row.scene.empty() ? screen.GetSceneName() : row.scene);
        EXPECT_EQ(screen.GetArrowWanted(), row.arrow);
        EXPECT_EQ(Enabled(screen, "/window/play"), row.play);
        EXPECT_EQ(Enabled(screen, "/window/button_1"), row.build);
        EXPECT_EQ(Enabled(screen, "/window/button_0"), row.upgrade);
        if (row.ownerKey != nullptr) {
            GUITextBalloonWindow* owner = screen.GetOwnerBalloonInUse();
            ASSERT_NE(owner, nullptr);
            EXPECT_TRUE(owner->held);
            ASSERT_FALSE(owner->GetLines().empty());
            // The layout is refreshed before the line's wrapped lines are read.
            owner->GetLines().back()->RefreshLayout();
            // The expected text is widened one char at a time, which only matches when ownerKey is
            // plain ASCII.
            EXPECT_EQ(owner->GetLines().back()->GetLines().front(),
                      std::wstring(row.ownerKey, row.ownerKey + std::strlen(row.ownerKey)));
        }
        screen.Hide();
        RunFrames(1);
    }
}

TEST_F(StartGameTest, TheTripSceneEndsInTheFinalScene) {
    // With 5000 coins the story picks the trip scene; the "last task" row shows that 4999 coins
    // does not.
    ProfileFixture()
        .Flags(0xF77)
        .Machines(15)
        .HouseUpgrades({"porch", "garden", "roof"})
        .Money(5000)
        .Apply(CurrentProfile());
    GUIStartGameLogicWindow& screen = Make();
    screen.Show(0);
    // Each pass presses and releases space over two frames, and the loop stops as soon as a result
    // is posted, after at most 600 passes.
    for (int i = 0; i < 600 && ResultsOf(&screen).empty(); ++i) {
        QuenzaEngine::TestSupport::FrameDriver::Press(DIK_SPACE);
        RunFrames(1);
        QuenzaEngine::TestSupport::FrameDriver::Release(DIK_SPACE);
        RunFrames(1);
    }
    ASSERT_FALSE(ResultsOf(&screen).empty());
    EXPECT_EQ(ResultsOf(&screen).front().code, ResultToFinal);
}

TEST_F(StartGameTest, TheScenePlayerShowsEachStepsLinesTogether) {
    ProfileFixture().Flags(0x7).Machines(1).Money(1000).Apply(CurrentProfile());
    GUIStartGameLogicWindow& screen = Make();
    screen.Show(0);
    // The owner balloon and portrait are checked once the scene reaches step 1, within 3 seconds.
    ASSERT_TRUE(RunUntil([&] { return screen.GetSceneStep() == 1; }, 3.0));
    EXPECT_EQ(screen.GetOwnerBalloonInUse(), &screen.GetOwnerBalloon(false)) << "41 characters";
    EXPECT_EQ(screen.GetGirlBalloonInUse(), nullptr);
    EXPECT_EQ(screen.GetOwnerPortrait().GetCharacter(), "owner_look");
    // Each entry records whether the owner and girl balloons are active when a new step starts.
    std::vector<std::pair<bool, bool>> steps;  // owner, girl active when a step starts
    int lastStep = 1;
    for (int i = 0; i < 900 && screen.IsSceneRunning(); ++i) {
        QuenzaEngine::TestSupport::FrameDriver::Press(DIK_SPACE);
        RunFrames(1);
        QuenzaEngine::TestSupport::FrameDriver::Release(DIK_SPACE);
        RunFrames(1);
        // A step is recorded only while the scene is still running, so the end of the scene adds
        // no entry; exactly two steps after the first are expected.
        if (screen.GetSceneStep() != lastStep && screen.IsSceneRunning()) {
            lastStep = screen.GetSceneStep();
            GUITextBalloonWindow* girl = screen.GetGirlBalloonInUse();
            steps.emplace_back(screen.GetOwnerBalloonInUse()->active,
                               girl != nullptr && girl->active);
        }
    }
    EXPECT_FALSE(screen.IsSceneRunning());
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0], std::make_pair(true, true));
    EXPECT_EQ(steps[1], std::make_pair(true, false));
    // At the end, GetOwnerBalloon(true) is expected where GetOwnerBalloon(false) was expected at
    // step 1.
    EXPECT_EQ(screen.GetOwnerBalloonInUse(), &screen.GetOwnerBalloon(true)) << "42 characters";
    EXPECT_EQ(screen.GetOwnerPortrait().GetCharacter(), "owner_stand");
    EXPECT_TRUE(Enabled(screen, "/window/play")) << "the buttons come back";
    EXPECT_TRUE(Enabled(screen, "/window/back"));
    EXPECT_EQ(screen.GetArrowWanted(), 4) << "the girl wants an upgrade";
}

TEST_F(StartGameTest, ASceneWithoutLinesEndsAtOnce) {
    ProfileFixture().Flags(0x1F).Machines(3).Apply(CurrentProfile());
    GUIStartGameLogicWindow& screen = Make();
    screen.Show(0);
    ASSERT_TRUE(RunUntil([&] { return screen.IsShown(); }, 2.0));
    // Clicking button_0 on the held-back screen posts the upgrade result.
    Click(screen, "/window/button_0");
    ASSERT_FALSE(ResultsOf(&screen).empty());
    EXPECT_EQ(ResultsOf(&screen).back().code, ResultToUpgrade);
    // The shop sold three machines: the café reaches class 2, whose scene has no lines.
    ProfileFixture().Flags(0x1F).Machines(6).Apply(CurrentProfile());
    screen.Hide();
    RunFrames(10);
    // The portrait is captured before Show so the test can check that the scene leaves it
    // unchanged.
    const std::string before = screen.GetOwnerPortrait().GetCharacter();
    screen.Show(ScreenUpgrade);
    EXPECT_EQ(screen.GetSceneName(), "cafe_class_changed_2");
    ASSERT_TRUE(RunUntil([&] { return !screen.IsSceneRunning(); }, 3.0));
    EXPECT_EQ(screen.GetOwnerPortrait().GetCharacter(), before);
    EXPECT_EQ(screen.GetOwnerBalloonInUse(), nullptr);
    // The scene ends without opening a balloon, and its step counter stays at 0.
    EXPECT_EQ(screen.GetSceneStep(), 0);
}

}  // namespace
}  // namespace Mirabon::Testing
