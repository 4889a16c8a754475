/*
 * Typed tests that run the meeting and mechanic dialogue screens on a ScreenBench and drive them
 * with simulated space-key presses, frame by frame. They check when the first balloon comes, the
 * order and keys of the four lines, the result posted, and the day shown in the title. Each test
 * builds its screen through Make, shows it with ScreenStartGameLogic, and reads the bench's clock,
 * sound log and result list, while eachFrame hooks sample the screen's state after every frame. A
 * second fixture drops the meeting panel and title controls to check that both lookups log errors
 * and the script still ends with its result.
 */
#include <gtest/gtest.h>

#include <type_traits>

#include "game/windows/GUICharacterWindow.h"
#include "game/windows/GUIMechanicWindow.h"
#include "game/windows/GUIMeetingWindow.h"
#include "game/windows/GUITextBalloonWindow.h"
#include "game/windows/GameSoundIds.h"
#include "guitools/GUITextControl.h"
#include "platform/DirectInput.h"
#include "tests/game/support/ScreenBench.h"

namespace Mirabon::Testing {
namespace {

using QuenzaEngine::TestSupport::FrameDriver;

// Shared fixture whose Dialogue parameter decides which screen Make builds.
template <class Dialogue>
class DialogueWindowTest : public ScreenBench {
protected:
    // Builds the screen from the bench's audio, profiles, data, tools and menus with a null last
    // argument, and registers it through Add, which returns the reference the tests keep.
    Dialogue& Make() {
        return Add(
            std::make_unique<Dialogue>(Audio(), &Profiles(), &Data(), &Tools(), &Menus(), nullptr));
    }
    // A key every other frame until the screen posts a result (at most 30 s).
    bool PressThrough(Dialogue& dialogue) {
        // The loop stops as soon as any result is in the list, so it presses nothing once a result
        // has been posted.
        for (int i = 0; i < 900 && ResultsOf(&dialogue).empty(); ++i) {
            FrameDriver::Press(DIK_SPACE);
            RunFrames(1);
            FrameDriver::Release(DIK_SPACE);
            RunFrames(1);
        }
        // True only if a result arrived within the limit, and callers assert on it.
        return !ResultsOf(&dialogue).empty();
    }
    // Counts the balloon sound in the bench's played-sound log, which the tests use as the number
    // of lines started so far.
    int BalloonSounds() {
        int count = 0;
        for (int id : Sounds().PlayedSounds()) {
            count += id == SoundBalloon ? 1 : 0;
        }
        return count;
    }
    // Length of one simulated frame, the unit of slack in every timing check.
    double Frame() const { return driverOptions.frameSeconds; }
};

using Dialogues = ::testing::Types<GUIMeetingWindow, GUIMechanicWindow>;
// Every typed test below runs once for each of the two screens.
TYPED_TEST_SUITE(DialogueWindowTest, Dialogues);

TYPED_TEST(DialogueWindowTest, TheFirstLineComesASecondAfterTheWindowHasReallyAppeared) {
    // A plain menu screen is shown first, so the dialogue's Show has a screen to wait on while
    // that screen hides.
    PlainMenuScreen& start = this->AddPlain(kPlainWindowA);
    TypeParam& dialogue = this->Make();
    start.Show(GameFramework::ScreenMainMenu);
    this->RunSeconds(1.0);
    start.Hide();
    dialogue.Show(GameFramework::ScreenStartGameLogic);
    EXPECT_EQ(dialogue.GetOpenerId(), 15);
    EXPECT_TRUE(dialogue.IsShowPending()) << "the menu window's Show(true), not Show(int)";
    // Waits up to 2 s for the pending show to turn into a shown screen.
    ASSERT_TRUE(this->RunUntil([&] { return dialogue.IsShown(); }, 2.0));
    // The start screen hid at the 1 s mark and fades for kPanelFadeSeconds, so the dialogue may
    // not appear before 1 + kPanelFadeSeconds, with one frame of sampling slack.
    EXPECT_GT(this->Seconds(), 1.0 + kPanelFadeSeconds - this->Frame())
        << "waited for the start screen's hide";
    const double appeared = this->Seconds();
    EXPECT_EQ(dialogue.GetStep(), 0) << "the script starts in the next update";
    ASSERT_TRUE(this->RunUntil([&] { return this->BalloonSounds() > 0; }, 2.0));
    // The first balloon sound comes 1 s plus one frame after the appearance, within a frame and a
    // half.
    EXPECT_NEAR(this->Seconds() - appeared, 1.0 + this->Frame(), 1.5 * this->Frame());
    // Only the speaker's balloon opens with the first line.
    EXPECT_TRUE(dialogue.GetSpeakerBalloon().active);
    EXPECT_FALSE(dialogue.GetGirlBalloon().active);
}

TYPED_TEST(DialogueWindowTest, FourLinesThenTheResultWhileThePortraitsFade) {
    TypeParam& dialogue = this->Make();
    dialogue.Show(GameFramework::ScreenStartGameLogic);
    double lastFaded = -1.0;
    // Notes once the end of the first frame at which the step reaches 5, the moment the portraits
    // start to fade.
    this->eachFrame = [&] {
        if (dialogue.GetStep() == 5 && lastFaded < 0.0) {
            lastFaded = this->Seconds() + this->Frame();
        }
    };
    ASSERT_TRUE(this->PressThrough(dialogue));
    EXPECT_EQ(this->BalloonSounds(), 4);
    const auto results = this->ResultsOf(&dialogue);
    EXPECT_EQ(results.front().code, 13);
    // The result is posted 1.2 s after that moment.
    EXPECT_NEAR(results.front().seconds - lastFaded, 1.2, 1.5 * this->Frame());
    EXPECT_TRUE(dialogue.GetSpeakerPortrait().GetCharacter().empty());
    EXPECT_TRUE(dialogue.GetGirlPortrait().GetCharacter().empty());

    // Shown again, the same four lines play.
    dialogue.Hide();
    // After half a second hidden the screen is shown again, and the second half second lets it
    // come up before any key is pressed.
    this->RunSeconds(0.5);
    dialogue.Show(GameFramework::ScreenStartGameLogic);
    this->RunSeconds(0.5);
    const std::size_t before = this->ResultsOf(&dialogue).size();
    // The same press loop as PressThrough, except that it waits for a result beyond those already
    // posted, because the first run's result stays in the list.
    for (int i = 0; i < 900 && this->ResultsOf(&dialogue).size() == before; ++i) {
        FrameDriver::Press(DIK_SPACE);
        this->RunFrames(1);
        FrameDriver::Release(DIK_SPACE);
        this->RunFrames(1);
    }
    // Four more balloon sounds, eight in all, show that the script ran again from its first line.
    EXPECT_EQ(this->BalloonSounds(), 8);
}

// Each balloon's line as it comes, "speaker: " or "girl: " and its text
// (the test texts are "Line " and the key).
TYPED_TEST(DialogueWindowTest, TheFourLinesComeFromTheirKeysInTurn) {
    const bool meeting = std::is_same_v<TypeParam, GUIMeetingWindow>;
    const std::vector<std::wstring> expected =
        meeting
            ? std::vector<std::wstring>{L"speaker: Line meeting/owner_hello",
                                        L"girl: Line meeting/girl_hello",
                                        L"speaker: Line meeting/owner_how_fly",
                                        L"girl: Line meeting/girl_how_fly"}
            : std::vector<std::wstring>{
                  L"speaker: Line mechanic/mechanic_hello", L"girl: Line mechanic/girl_hello",
                  L"speaker: Line mechanic/mechanic_text_0", L"girl: Line mechanic/girl_text_1"};
    TypeParam& dialogue = this->Make();
    std::vector<std::wstring> shown;
    // Notes a line only while its balloon is active, appearing and holding text, and only when it
    // differs from the last one noted, so a line that stays up for many frames counts once.
    const auto note = [&](const GUITextBalloonWindow& balloon, const wchar_t* who) {
        if (!balloon.active || !balloon.IsAppearing() || balloon.GetLines().empty()) {
            return;
        }
        // Only the balloon's first text line is taken, prefixed with who speaks.
        const std::wstring line = who + balloon.GetLines().front()->GetDisplayText();
        if (shown.empty() || shown.back() != line) {
            shown.push_back(line);
        }
    };
    this->eachFrame = [&] {
        note(dialogue.GetSpeakerBalloon(), L"speaker: ");
        note(dialogue.GetGirlBalloon(), L"girl: ");
    };
    dialogue.Show(GameFramework::ScreenStartGameLogic);
    ASSERT_TRUE(this->PressThrough(dialogue));
    // Order matters: speaker and girl alternate, with two lines each.
    EXPECT_EQ(shown, expected);
}

TYPED_TEST(DialogueWindowTest, TheTitleShowsTheDayAfterTheProfilesDays) {
    // With 4 days completed the title must read Day 5, one more.
    this->CurrentProfile().daysCompleted = 4;
    TypeParam& dialogue = this->Make();
    dialogue.Show(GameFramework::ScreenStartGameLogic);
    this->RunSeconds(0.3);
    GUITools::GUITextControl* title = dialogue.GetTitle();
    ASSERT_NE(title, nullptr);
    // Refreshes the layout so that GetLines reflects the current text before it is read.
    title->RefreshLayout();
    ASSERT_FALSE(title->GetLines().empty());
    EXPECT_EQ(title->GetLines().front(), L"Day 5");
}

}  // namespace
}  // namespace Mirabon::Testing

namespace Mirabon::Testing {
namespace {

// The constructor runs before SetUp, so the story options drop the meeting window's panel and
// title controls before any screen is built.
class DialogueWithoutPanelTest : public ScreenBench {
protected:
    DialogueWithoutPanelTest() {
        storyOptions.missingControls = {"window_meeting/window", "window_meeting/title"};
    }
};

TEST_F(DialogueWithoutPanelTest, MissingPanelAndTitleAreLoggedAndTheScriptGoesOn) {
    // Only the meeting screen is built, since both dropped controls are under window_meeting.
    GUIMeetingWindow& dialogue = Add(std::make_unique<GUIMeetingWindow>(
        Audio(), &Profiles(), &Data(), &Tools(), &Menus(), nullptr));
    dialogue.Show(GameFramework::ScreenStartGameLogic);
    // Show looks the controls up, so both errors are logged by the time it returns.
    EXPECT_TRUE(
        LoggedError("(GUIWindowBase::GetTextControl): Unknown \"window_meeting/title\" control"));
    EXPECT_TRUE(LoggedError(
        "(GUIWindowBase::GetWindowControl): Unknown \"window_meeting/window\" control"));
    // The PressThrough loop, written out here because this fixture is not the typed one.
    for (int i = 0; i < 900 && ResultsOf(&dialogue).empty(); ++i) {
        QuenzaEngine::TestSupport::FrameDriver::Press(DIK_SPACE);
        RunFrames(1);
        QuenzaEngine::TestSupport::FrameDriver::Release(DIK_SPACE);
        RunFrames(1);
    }
    ASSERT_FALSE(ResultsOf(&dialogue).empty());
    // Without those controls the script still ends with the same result code, 13.
    EXPECT_EQ(ResultsOf(&dialogue).front().code, 13);
}

}  // namespace
}  // namespace Mirabon::Testing
