// The screens between the days passing results to each other as the
// application object's frame passes them: the screens' updates, then three
// rounds of handlers, each followed by an acknowledgement. The handlers here
// make the application's transitions between these screens.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/gui/GUIButton.h"
#include "game/app/GUIContinueGameLogicWindow.h"
#include "game/app/GUIResetProfileWindow.h"
#include "game/app/GUIStartGameLogicWindow.h"
#include "game/windows/GUIMeetingWindow.h"
#include "game/windows/GUITextBalloonWindow.h"
#include "game/windows/GameScreenIds.h"
#include "platform/DirectInput.h"
#include "tests/game/support/ProfileFixture.h"
#include "tests/game/support/ScreenBench.h"

namespace Mirabon::Testing {
namespace {

using namespace GameFramework;
using QuenzaEngine::TestSupport::FrameDriver;

// Four screens are run on a bench; after each frame's window updates, this fixture's Dispatch
// plays the application's handlers, which carry results from one screen to the next.
class BetweenDaysFlowTest : public ScreenBench {
protected:
    // The story tables must be set before the bench's SetUp builds the screens.
    BetweenDaysFlowTest() { storyOptions.tables = StoryTables(); }

    void SetUp() override {
        ScreenBench::SetUp();
        // Add returns a reference to the screen it now holds, so the pointers stay valid for the
        // whole test.
        start = &Add(std::make_unique<GUIStartGameLogicWindow>(
            Audio(), nullptr, &Profiles(), &Data(), &Tools(), &Menus(), Parent()));
        continueScreen = &Add(std::make_unique<GUIContinueGameLogicWindow>(
            Audio(), &Profiles(), &Data(), &Tools(), &Menus(), Parent()));
        meeting = &Add(std::make_unique<GUIMeetingWindow>(Audio(), &Profiles(), &Data(), &Tools(),
                                                          &Menus(), Parent()));
        reset = &Add(std::make_unique<GUIResetProfileWindow>(Audio(), &Profiles(), &Data(),
                                                             &Tools(), &Menus(), Parent()));
        // Three rounds of dispatch and acknowledgement let a chain of transitions finish in one
        // frame. For instance, reset, start and meeting open in the same frame in the first test.
        afterWindows = [this] {
            for (int round = 0; round < 3; ++round) {
                Dispatch();
                for (GUIFrameworkWindow* screen : {static_cast<GUIFrameworkWindow*>(start),
                                                   static_cast<GUIFrameworkWindow*>(continueScreen),
                                                   static_cast<GUIFrameworkWindow*>(meeting),
                                                   static_cast<GUIFrameworkWindow*>(reset)}) {
                    // Acknowledging after every round keeps a result from being handled twice in
                    // later rounds.
                    screen->AcknowledgeResult();
                }
            }
        };
    }

    // The framework's handlers first, then the game's.
    void Dispatch() {
        // The main menu's play is a one-shot hook.
        if (mainMenuPlay) {
            // The main menu's play, handled in the first round.
            const std::function<void()> play = mainMenuPlay;
            // Cleared before the call, so later rounds and frames never run it again.
            mainMenuPlay = nullptr;
            play();
        }
        // The start-of-day screen's result picks the next screen, or the day itself on play.
        switch (start->GetResultCode()) {
            case ResultToResetProfile:
                Open(start, reset, ScreenStartGameLogic, "reset");
                break;
            case ResultToMeeting:
                Open(start, meeting, ScreenStartGameLogic, "meeting");
                break;
            case ResultPlay:
                start->Hide();
                opened.push_back("day");
                break;
        }
        if (continueScreen->GetResultCode() == ResultToStart) {
            // The in-progress flag is saved off before the progress is reset in memory, so the
            // file on disk keeps its other progress.
            Profile& profile = CurrentProfile();
            profile.gameInProgress = false;
            profile.Save();
            profile.ResetProgress();
            Open(continueScreen, start, ScreenContinueGameLogic, "start 21");
        }
        if (meeting->GetResultCode() == ResultToStart) {
            Open(meeting, start, ScreenMeeting, "start 30");
        }
        if (reset->GetResultCode() == ResultToStart) {
            // Reads the flags from disk as the reset returns, before start is shown, so a test can
            // tell what the reset saved.
            flagsWhenBack = Saved().progressFlags;
            Open(reset, start, ScreenResetProfile, "start 33");
        }
    }
    // Hides the screen being left, shows the next with the opener id, and logs the name and frame.
    void Open(GUIFrameworkWindow* from, GUIFrameworkWindow* to, int opener,
              const std::string& name) {
        from->Hide();
        to->Show(opener);
        opened.push_back(name);
        openedFrame.push_back(frame);
    }
    // Reloads the profile from its file, so checks see what was saved and not the in-memory copy.
    Profile Saved() { return Profile(CurrentProfile().fileName, Profiles().GetFolder()); }
    void Click(QuenzaEngine::GUIButton* button) {
        // The click is made before the screens update in one frame; the hook is then cleared so it
        // cannot fire again.
        beforeScreens = [button] { button->clicked = true; };
        RunFrames(1);
        beforeScreens = nullptr;
    }

    GUIStartGameLogicWindow* start = nullptr;
    GUIContinueGameLogicWindow* continueScreen = nullptr;
    GUIMeetingWindow* meeting = nullptr;
    GUIResetProfileWindow* reset = nullptr;
    std::vector<std::string> opened;
    std::vector<int> openedFrame;
    int frame = 0;
    // Starts at 0xFFFF so it differs from both values the tests expect, 0 and 0x1FFF.
    std::uint32_t flagsWhenBack = 0xFFFF;
    std::function<void()> mainMenuPlay;
};

TEST_F(BetweenDaysFlowTest, AFinishedGameIsResetThenMeetsTheOwnerAgain) {
    ProfileFixture()
        .Flags(0x1FFF)
        .Machines(15)
        .HouseUpgrades({"porch", "garden", "roof"})
        .Money(6000)
        .Days(40)
        .Apply(CurrentProfile());
    // Play opens start from the main menu; a finished game makes start ask for the reset.
    mainMenuPlay = [this] { start->Show(ScreenMainMenu); };
    RunFrames(1);
    // Start's result reaches the reset within the same frame.
    ASSERT_EQ(opened, std::vector<std::string>{"reset"}) << "in the same frame";
    ASSERT_TRUE(RunUntil([&] { return reset->IsShown(); }, 2.0));
    Click(reset->GetConfirmButton());
    // Confirming clears the flags, and the clearing is on disk before start is shown.
    EXPECT_EQ(flagsWhenBack, 0u) << "the cleared profile was saved before the screen opened";
    ASSERT_EQ(opened, (std::vector<std::string>{"reset", "start 33", "meeting"}))
        << "the meeting's result survived the acknowledgement";
    // After the reset, only flag 0x1 remains saved, and the money is zero.
    EXPECT_EQ(Saved().progressFlags, 0x1u);
    EXPECT_EQ(Saved().money, 0u);
    // Space is pressed and released on alternate frames, up to 900 times, until a fourth screen
    // opens to move the meeting along.
    for (int i = 0; i < 900 && opened.size() < 4; ++i) {
        FrameDriver::Press(DIK_SPACE);
        RunFrames(1);
        FrameDriver::Release(DIK_SPACE);
        RunFrames(1);
    }
    ASSERT_EQ(opened.back(), "start 30");
    ASSERT_TRUE(RunUntil([&] { return start->IsShown(); }, 3.0));
    // The meeting's play adds flag 0x2 to the saved flags.
    EXPECT_EQ(Saved().progressFlags, 0x3u) << "the first play's line";
    ASSERT_NE(start->GetOwnerBalloonInUse(), nullptr);
    EXPECT_TRUE(start->GetOwnerBalloonInUse()->held);
}

TEST_F(BetweenDaysFlowTest, CancellingTheResetLeavesTheProfileAsItWas) {
    ProfileFixture().Flags(0x1FFF).Money(6000).Days(40).Apply(CurrentProfile());
    mainMenuPlay = [this] { start->Show(ScreenMainMenu); };
    ASSERT_TRUE(RunUntil([&] { return reset->IsShown(); }, 3.0));
    Click(reset->GetCancelButton());
    // Cancelling keeps every flag as it was before the reset.
    EXPECT_EQ(flagsWhenBack, 0x1FFFu);
    // The finished game opens the start-of-day screen from the reset as it is.
    EXPECT_EQ(opened, (std::vector<std::string>{"reset", "start 33"}));
    ASSERT_TRUE(RunUntil([&] { return start->IsShown(); }, 3.0));
}

// With a day in progress the main menu's play shows the continue screen.
TEST_F(BetweenDaysFlowTest, PlayWithADayInProgressPassesTheContinueScreenUnseen) {
    ProfileFixture().Flags(0x3).GameInProgress(true).Apply(CurrentProfile());
    mainMenuPlay = [this] { continueScreen->Show(ScreenMainMenu); };
    bool continueSeen = false;
    // Samples every frame, so even a single frame of the continue screen being shown would be
    // caught.
    eachFrame = [&] { continueSeen = continueSeen || continueScreen->IsShown(); };
    RunFrames(1);
    // Within the first frame the continue screen's result already hands over to start.
    EXPECT_EQ(opened, std::vector<std::string>{"start 21"}) << "in the first frame";
    // The cleared in-progress flag has been saved to disk.
    EXPECT_FALSE(Saved().gameInProgress);
    ASSERT_TRUE(RunUntil([&] { return start->IsShown(); }, 3.0));
    EXPECT_FALSE(continueSeen);
}

}  // namespace
}  // namespace Mirabon::Testing
