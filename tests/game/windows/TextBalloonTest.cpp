/*
 * Tests GUITextBalloonWindow, a speech balloon that holds lines or answers. Its show can be
 * delayed, it plays a sound and fades in, and it takes a key or a click only once it is half
 * visible. It then fades out and empties itself. Each test makes balloons through the fixture and
 * has Drive update them every frame. Key presses and mouse moves and clicks are simulated, and
 * alpha, sounds, choice, hint and active are read back.
 */
#include <gtest/gtest.h>

#include "engine/gui/GUIButton.h"
#include "engine/gui/GUIWindow.h"
#include "game/windows/GUITextBalloonWindow.h"
#include "game/windows/GameSoundIds.h"
#include "guitools/GUITextControl.h"
#include "platform/DirectInput.h"
#include "tests/game/support/ScreenBench.h"

namespace Mirabon::Testing {
namespace {

using QuenzaEngine::Vector2;

class TextBalloonTest : public ScreenBench {
protected:
    // Balloons are owned through unique_ptr, so the returned reference stays valid when later Make
    // calls grow the vector.
    GUITextBalloonWindow& Make(int kind = BalloonLeftSmall, bool hintAsControl = false) {
        balloons.push_back(std::make_unique<GUITextBalloonWindow>(
            Audio(), &Data(), &Tools(), nullptr, "main_menu", kind, hintAsControl));
        return *balloons.back();
    }
    void TearDown() override {
        // The balloons are destroyed before the bench's own teardown because each one was given
        // the bench's audio, data and tools.
        balloons.clear();
        ScreenBench::TearDown();
    }
    static void Say(GUITextBalloonWindow& balloon, const std::wstring& text) {
        // Answer id 0 makes this a plain line of speech rather than a clickable answer.
        balloon.AddText("center", "center", true, {0, 0}, {1, 1}, text, 0);
    }
    // Updates the balloons each frame in the order given, recording the hint
    // printed into the first one's hint window.
    void Drive(std::vector<GUITextBalloonWindow*> order) {
        // order is captured by value, so the frame hook keeps working after Drive returns.
        eachFrame = [this, order] {
            for (GUITextBalloonWindow* balloon : order) {
                balloon->Update();
            }
            const QuenzaEngine::GUIWindow* hint = order.front()->GetHintWindow();
            // hintPrinted is empty whenever the hint window has no text lines.
            hintPrinted = hint->textLineCount > 0 ? hint->textLines[0]->text : std::wstring();
        };
    }
    int BalloonSounds() {
        int count = 0;
        for (int id : Sounds().PlayedSounds()) {
            count += id == SoundBalloon ? 1 : 0;
        }
        return count;
    }
    // Press and release are separate so a test can run frames between them; a press held over one
    // frame counts as one key.
    static void TapKey() { QuenzaEngine::TestSupport::FrameDriver::Press(DIK_SPACE); }
    static void ReleaseKey() { QuenzaEngine::TestSupport::FrameDriver::Release(DIK_SPACE); }

    std::vector<std::unique_ptr<GUITextBalloonWindow>> balloons;
    std::wstring hintPrinted;
};

TEST_F(TextBalloonTest, ADelayedBalloonStaysUnseenAndSilentThenSoundsOnce) {
    GUITextBalloonWindow& balloon = Make();
    Say(balloon, L"Hello");
    Drive({&balloon});
    // The 1 s delay keeps the balloon active but invisible and silent; at 0.98 s nothing has
    // happened, and by 1.02 s the sound plays.
    balloon.Show(1.0f);
    RunSeconds(0.98);
    EXPECT_TRUE(balloon.active);
    EXPECT_FLOAT_EQ(balloon.GetBalloonWindow()->GetAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(balloon.GetLines().front()->GetFaderValue(), 0.0f);
    EXPECT_EQ(BalloonSounds(), 0);
    RunSeconds(0.04);
    EXPECT_EQ(BalloonSounds(), 1);
    EXPECT_GT(balloon.GetBalloonWindow()->GetAlpha(), 0.0f);
    RunSeconds(1.0);
    // The sound plays only once for a single show, however long the balloon stays up.
    EXPECT_EQ(BalloonSounds(), 1);
    EXPECT_FLOAT_EQ(balloon.GetBalloonWindow()->GetAlpha(), 1.0f);
    EXPECT_EQ(hintPrinted, L"Press a button");
}

TEST_F(TextBalloonTest, AKeyCountsOnlyOnceTheBalloonIsHalfVisible) {
    GUITextBalloonWindow& balloon = Make();
    Say(balloon, L"Hello");
    Drive({&balloon});
    // choice is set to 7 so the test can see that closing a balloon without answers resets it to
    // 0.
    balloon.choice = 7;
    balloon.Show(0.0f);
    RunSeconds(0.1);
    // At 0.1 s the alpha is still below 0.5, so this key is ignored.
    TapKey();
    RunFrames(1);
    ReleaseKey();
    RunFrames(1);
    EXPECT_TRUE(balloon.IsAppearing()) << "pressed at alpha below 0.5";
    RunSeconds(0.2);
    // By 0.3 s the balloon is at least half visible, so this key closes it.
    TapKey();
    RunFrames(1);
    ReleaseKey();
    EXPECT_FALSE(balloon.IsAppearing());
    EXPECT_EQ(balloon.choice, 0);
    EXPECT_TRUE(balloon.active) << "fading out";
    EXPECT_EQ(hintPrinted, L"Press a button") << "the printed hint stays while fading out";
    EXPECT_TRUE(RunUntil([&] { return !balloon.active; }, 1.0));
    // Once it has faded out, active is false and its lines are cleared.
    EXPECT_TRUE(balloon.GetLines().empty()) << "emptied";
    EXPECT_FALSE(balloon.GetBalloonWindow()->visible);
    EXPECT_EQ(balloon.choice, 0);
}

TEST_F(TextBalloonTest, AnswersShareTheSmallestSizeAndAClickClosesEvenAHeldBalloon) {
    GUITextBalloonWindow& balloon = Make(BalloonRightVeryBig);
    balloon.AddText("center", "bottom", false, {0, 70}, {1, 0.3f}, L"Yes", 1);
    balloon.AddText("center", "bottom", false, {0, 40}, {1, 0.3f},
                    L"A much longer answer than the others, which must shrink", 2);
    balloon.AddText("center", "bottom", false, {0, 10}, {1, 0.3f}, L"No", 3);
    const float smallest = balloon.GetLines()[1]->GetEffectiveFontSize();
    EXPECT_LT(smallest, balloon.GetLines()[0]->GetEffectiveFontSize());
    Drive({&balloon});
    balloon.Show(0.0f);
    // Show gives all answer lines that smallest size, so they match.
    for (const GUITools::GUITextControl* line : balloon.GetLines()) {
        EXPECT_FLOAT_EQ(line->GetEffectiveFontSize(), smallest);
    }
    RunSeconds(0.6);
    EXPECT_TRUE(hintPrinted.empty()) << "no hint beside answers";
    // held does not stop an answer click from closing the balloon, although keys are ignored while
    // answers are shown.
    balloon.held = true;
    TapKey();
    RunFrames(1);
    ReleaseKey();
    EXPECT_TRUE(balloon.IsAppearing()) << "keys do not close a balloon with answers";

    const QuenzaEngine::GUIButton* second = balloon.GetAnswerButtons()[1];
    const Vector2 lower = second->GetAbsolutePosition();
    const Vector2 centre(lower.x + second->size.x / 2, lower.y + second->size.y / 2);
    // Hovering gives the answer under the mouse the common_0 font and leaves the others on
    // common_1.
    driver->MoveMouse(driver->GuiPixel(centre).x, driver->GuiPixel(centre).y, 1, 1);
    RunFrames(2);
    EXPECT_EQ(balloon.GetLines()[1]->GetFontName(), "common_0");
    EXPECT_EQ(balloon.GetLines()[0]->GetFontName(), "common_1");
    driver->Click(driver->GuiPixel(centre));
    EXPECT_FALSE(balloon.IsAppearing());
    // choice takes the id of the clicked answer, 2 for the second line.
    EXPECT_EQ(balloon.choice, 2);
    EXPECT_TRUE(RunUntil([&] { return !balloon.active; }, 1.0));
    EXPECT_TRUE(balloon.GetAnswerButtons().empty());
    EXPECT_EQ(balloon.choice, 2) << "kept after fading out";
}

TEST_F(TextBalloonTest, AnAnswerIsTakenOnlyOnceTheBalloonIsHalfVisible) {
    GUITextBalloonWindow& balloon = Make(BalloonRightVeryBig);
    balloon.AddText("center", "bottom", false, {0, 70}, {1, 0.3f}, L"Yes", 1);
    balloon.AddText("center", "bottom", false, {0, 10}, {1, 0.3f}, L"No", 2);
    Drive({&balloon});
    balloon.Show(0.0f);
    const QuenzaEngine::GUIButton* yes = balloon.GetAnswerButtons()[0];
    const Vector2 lower = yes->GetAbsolutePosition();
    const Vector2 centre(lower.x + yes->size.x / 2, lower.y + yes->size.y / 2);
    // At 0.05 s the balloon is below half alpha, which the assert below confirms, so this click is
    // ignored.
    RunSeconds(0.05);
    driver->Click(driver->GuiPixel(centre));
    ASSERT_LT(balloon.GetBalloonWindow()->GetAlpha(), 0.5f);
    EXPECT_TRUE(balloon.IsAppearing()) << "clicked below half visible";
    RunSeconds(0.2);
    driver->Click(driver->GuiPixel(centre));
    EXPECT_FALSE(balloon.IsAppearing());
    // The later click is taken, and choice becomes 1, the id of the first answer.
    EXPECT_EQ(balloon.choice, 1);
}

TEST_F(TextBalloonTest, AHeldBalloonClosesOnlyWhenAskedAndShowsNoHint) {
    GUITextBalloonWindow& balloon = Make(BalloonLeftSmall, true);
    Say(balloon, L"Wait");
    // A held balloon ignores keys and closes only once closeRequested is set, which it acts on in
    // the next update.
    balloon.held = true;
    Drive({&balloon});
    balloon.Show(0.0f);
    RunSeconds(0.6);
    // The hint control stays hidden on a held balloon, even though the balloon was made with a
    // hint control.
    EXPECT_FALSE(balloon.GetHintControl()->IsShown());
    TapKey();
    RunFrames(1);
    ReleaseKey();
    EXPECT_TRUE(balloon.IsAppearing());
    balloon.closeRequested = true;
    RunFrames(1);
    EXPECT_FALSE(balloon.IsAppearing());
    EXPECT_EQ(balloon.choice, 0);
}

TEST_F(TextBalloonTest, TheHintIsAFadingControlWhenAskedFor) {
    GUITextBalloonWindow& balloon = Make(BalloonLeftSmall, true);
    Say(balloon, L"Hello");
    Drive({&balloon});
    balloon.Show(0.0f);
    RunSeconds(0.6);
    // With hintAsControl the hint appears as its own fading control, and nothing is printed in the
    // hint window.
    EXPECT_TRUE(balloon.GetHintControl()->IsShown());
    EXPECT_TRUE(hintPrinted.empty()) << "not printed as well";
}

TEST_F(TextBalloonTest, APartneredBalloonClosesInTheFrameItsPartnerStartsTo) {
    GUITextBalloonWindow& speaker = Make(BalloonRightSmall);
    GUITextBalloonWindow& girl = Make(BalloonLeftSmall);
    Say(speaker, L"Speaker");
    Say(girl, L"Girl");
    // girl follows speaker, so when speaker starts to close, girl closes in that same frame and
    // clears her partner pointer.
    girl.partner = &speaker;
    // speaker is updated before girl each frame, so girl sees speaker's close within the same
    // frame.
    Drive({&speaker, &girl});
    speaker.Show(0.0f);
    girl.Show(0.0f);
    RunSeconds(0.6);
    EXPECT_TRUE(girl.IsAppearing());
    TapKey();
    RunFrames(1);
    ReleaseKey();
    EXPECT_FALSE(speaker.IsAppearing());
    EXPECT_FALSE(girl.IsAppearing()) << "the same frame";
    EXPECT_EQ(girl.partner, nullptr);
}

TEST_F(TextBalloonTest, ShowingAgainWithoutLinesShowsAnEmptyBalloon) {
    GUITextBalloonWindow& balloon = Make();
    Say(balloon, L"Once");
    Drive({&balloon});
    balloon.Show(0.0f);
    RunSeconds(0.5);
    TapKey();
    RunFrames(1);
    ReleaseKey();
    ASSERT_TRUE(RunUntil([&] { return !balloon.active; }, 1.0));
    // The lines were cleared by the earlier fade-out, so this show brings up an empty but visible
    // balloon.
    balloon.Show(0.0f);
    RunSeconds(0.5);
    EXPECT_TRUE(balloon.active);
    EXPECT_TRUE(balloon.GetLines().empty());
    EXPECT_TRUE(balloon.GetBalloonWindow()->visible);
}

}  // namespace
}  // namespace Mirabon::Testing
