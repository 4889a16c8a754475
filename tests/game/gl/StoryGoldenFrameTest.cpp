// Story scenes drawn with OpenGL on SDL's offscreen driver through the whole
// engine: the meeting in the middle of its portraits' cross-fade with the
// owner's balloon, its text and the printed hint; and the introduction comic
// at its step 14 (its second balloon waiting for the player) with its frames. Each frame is taken
// by the engine's screenshot command and kept as a golden image
// (QUENZA_REWRITE_GOLDEN=1 rewrites it); probes at known places back it up.

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <string>

// The platform's types come before the codec headers, which define TRUE and FALSE.
#include "tests/game/support/ScreenBench.h"
// clang-format off
#include "engine/render/GoldenFrameSupport.h"
// clang-format on
#include "engine/core/Config.h"
#include "engine/core/Paths.h"
#include "engine/render/Image.h"
#include "game/windows/GUICharacterWindow.h"
#include "game/windows/GUIIntroductionWindow.h"
#include "game/windows/GUIMeetingWindow.h"
#include "game/windows/GUITextBalloonWindow.h"
#include "platform/DirectInput.h"

namespace Mirabon::Testing {
namespace {

namespace fs = std::filesystem;
using QuenzaEngine::Image;
using QuenzaEngine::TestSupport::FrameDriver;

constexpr double kPixelShareTolerance = 0.003;

struct Pixel {
    int red, green, blue;
};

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
    // The engine's screenshot of the next frame, as 24-bit pixels.
    bool Shoot(Image& frame) {
        QuenzaEngine::Config::GetInstance()->Execute("sc_take_screenshot");
        RunFrames(1);
        shot = driver->GetFolder().Native("user/screenshots/screenshot_0001.png");
        Image loaded;
        if (!loaded.Load(Platform::FromNativePath(fs::absolute(shot).string()), true)) {
            return false;
        }
        loaded.ConvertBits(24, &frame);
        return true;
    }
    // The pixel at the GUI point (y up).
    static Pixel At(const Image& frame, std::uint32_t x, std::uint32_t y) {
        const std::uint8_t* p = frame.GetPixel(x, y);
        return {p[0], p[1], p[2]};
    }
    static void ExpectNear(const char* where, const Pixel& p, const Pixel& c, int tolerance = 12) {
        EXPECT_NEAR(p.red, c.red, tolerance) << where;
        EXPECT_NEAR(p.green, c.green, tolerance) << where;
        EXPECT_NEAR(p.blue, c.blue, tolerance) << where;
    }
    void MatchGolden(const Image& frame, const std::string& name) {
        if (HasFailure()) {
            return;
        }
        const fs::path golden = fs::path(QUENZA_TEST_DIR) / "game/gl/golden" / name;
        if (QuenzaEngine::TestSupport::RewriteGoldenRequested()) {
            fs::copy_file(shot, golden, fs::copy_options::overwrite_existing);
            std::cout << "[ GOLDEN   ] rewrote " << golden << "\n";
            return;
        }
        Image loaded;
        ASSERT_TRUE(loaded.Load(Platform::FromNativePath(golden.string()), true))
            << "no golden image at " << golden << "; run with QUENZA_REWRITE_GOLDEN=1";
        Image expected;
        loaded.ConvertBits(24, &expected);
        ASSERT_EQ(expected.GetWidth(), frame.GetWidth());
        ASSERT_EQ(expected.GetHeight(), frame.GetHeight());
        const std::size_t different =
            QuenzaEngine::TestSupport::CountDifferentPixels(frame, expected);
        const auto allowed = static_cast<std::size_t>(kPixelShareTolerance * 800 * 600);
        if (different > allowed) {
            const fs::path actual = fs::absolute("golden-actual-" + name);
            fs::copy_file(shot, actual, fs::copy_options::overwrite_existing);
            ADD_FAILURE() << different << " pixels differ from " << golden << "; the frame is in "
                          << actual;
        }
    }

    fs::path shot;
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
    ASSERT_TRUE(Shoot(frame)) << "no screenshot at " << shot;
    ASSERT_EQ(frame.GetWidth(), 800u);
    ASSERT_EQ(frame.GetHeight(), 600u);

    // The owner's pictures mixed half and half: (200, 80, 60) and (160, 60, 40).
    ExpectNear("owner", At(frame, 760, 20), {180, 70, 50}, 20);
    // The girl's: (230, 150, 190) and (190, 110, 150).
    ExpectNear("girl", At(frame, 40, 20), {210, 130, 170}, 20);
    // The right balloon, in its corner away from the text.
    ExpectNear("balloon", At(frame, 503, 362), {50, 60, 100});
    MatchGolden(frame, "meeting_cross_fade.png");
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
    ASSERT_TRUE(Shoot(frame)) << "no screenshot at " << shot;

    // Row 0's frames of animation 1 and row 2's of animation 0.
    ExpectNear("frame 0_0/1", At(frame, 30, 560), {60, 90, 120});
    ExpectNear("frame 2_2/0", At(frame, 420, 320), {120, 170, 70});
    // The second balloon, waiting for the player, in front of rows 1 and 2.
    ExpectNear("balloon 175_1", At(frame, 590, 390), {50, 60, 100});
    MatchGolden(frame, "comic_step_14.png");
}

}  // namespace
}  // namespace Mirabon::Testing
