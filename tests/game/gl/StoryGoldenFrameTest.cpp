// Story scenes drawn with OpenGL on SDL's offscreen driver through the whole
// engine: the meeting in the middle of its portraits' cross-fade with the
// owner's balloon, its text and the printed hint; and the introduction comic
// at its step 14 (its second balloon waiting for the player) with its frames. Each frame is taken
// by the engine's screenshot command and kept as a golden image
// (QUENZA_REWRITE_GOLDEN=1 rewrites it); probes at known places back it up.

#include <gtest/gtest.h>

#include <string>

#include "engine/render/Image.h"
#include "game/windows/GUICharacterWindow.h"
#include "game/windows/GUIIntroductionWindow.h"
#include "game/windows/GUIMeetingWindow.h"
#include "game/windows/GUITextBalloonWindow.h"
#include "platform/DirectInput.h"
#include "tests/game/gl/GoldenShot.h"
#include "tests/game/support/ScreenBench.h"

namespace Mirabon::Testing {
namespace {

using QuenzaEngine::Image;
using QuenzaEngine::TestSupport::FrameDriver;

class StoryGoldenFrameTest : public ScreenBench {
protected:
    StoryGoldenFrameTest() {
        driverOptions.video = QuenzaEngine::TestSupport::FrameDriverOptions::Video::OpenGL;
    }

    void Key() {
        FrameDriver::Press(DIK_SPACE);
        RunFrames(1);
        FrameDriver::Release(DIK_SPACE);
        RunFrames(1);
    }
    // The next frame taken by the screenshot command, and its golden image.
    GoldenShot shot{[this] { RunFrames(1); }, [this] { return UserFolder(); }};
};

TEST_F(StoryGoldenFrameTest, TheMeetingCrossFadesItsPortraitsBesideTheOwnersBalloon) {
    GUIMeetingWindow& meeting = Add(std::make_unique<GUIMeetingWindow>(
        Audio(), &Profiles(), &Data(), &Tools(), &Menus(), Parent()));
    meeting.Show(GameFramework::ScreenStartGameLogic);
    for (int i = 0; i < 600 && meeting.GetStep() < 3; ++i) {
        Key();
    }
    ASSERT_EQ(meeting.GetStep(), 3);
    // Half-way through the cross-fade: 0.2 / 1.2 s before it starts, then 0.5 / 1.2 s.
    RunSeconds(0.55);
    ASSERT_TRUE(meeting.GetSpeakerPortrait().IsFading());
    ASSERT_TRUE(meeting.GetSpeakerBalloon().IsAppearing());
    Image frame;
    ASSERT_TRUE(shot.Take(frame)) << "no screenshot at " << shot.File();
    ASSERT_EQ(frame.GetWidth(), 800u);
    ASSERT_EQ(frame.GetHeight(), 600u);

    // The owner's pictures mixed half and half: (200, 80, 60) and (160, 60, 40).
    ExpectPixelNear("owner", PixelAt(frame, 760, 20), {180, 70, 50}, 20);
    // The girl's: (230, 150, 190) and (190, 110, 150).
    ExpectPixelNear("girl", PixelAt(frame, 40, 20), {210, 130, 170}, 20);
    // The right balloon, in its corner away from the text.
    ExpectPixelNear("balloon", PixelAt(frame, 503, 362), {50, 60, 100});
    shot.Match(frame, "meeting_cross_fade.png");
}

TEST_F(StoryGoldenFrameTest, TheComicAtItsSecondBalloonShowsItsFrames) {
    driverOptions.frameSeconds = 0.05;
    GUIIntroductionWindow& comic = Add(
        std::make_unique<GUIIntroductionWindow>(Audio(), &Profiles(), &Data(), &Tools(), Parent()));
    comic.Show(GameFramework::ScreenLogos);
    comic.Start();
    for (int i = 0; i < 1000 && comic.GetStep() != 14; ++i) {
        Key();
    }
    ASSERT_EQ(comic.GetStep(), 14);
    RunSeconds(1.0);
    Image frame;
    ASSERT_TRUE(shot.Take(frame)) << "no screenshot at " << shot.File();

    // Row 0's frames of animation 1 and row 2's of animation 0.
    ExpectPixelNear("frame 0_0/1", PixelAt(frame, 30, 560), {60, 90, 120});
    ExpectPixelNear("frame 2_2/0", PixelAt(frame, 420, 320), {120, 170, 70});
    // The second balloon, waiting for the player, in front of rows 1 and 2.
    ExpectPixelNear("balloon 175_1", PixelAt(frame, 590, 390), {50, 60, 100});
    shot.Match(frame, "comic_step_14.png");
}

}  // namespace
}  // namespace Mirabon::Testing
