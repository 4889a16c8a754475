// The house, shop and credits screens drawn with OpenGL on SDL's offscreen
// driver through the whole engine: the house with two built parts behind
// the offer list, a shop page out of reach with its red runs, and the
// credits in the middle of their scroll. Each frame is taken by the
// engine's screenshot command and kept as a golden image
// (QUENZA_REWRITE_GOLDEN=1 rewrites it); probes at known places back it up.

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <string>

// The platform's types come before the codec headers, which define TRUE and FALSE.
#include "tests/game/support/HouseBench.h"
// clang-format off
#include "engine/render/GoldenFrameSupport.h"
// clang-format on
#include "engine/core/Config.h"
#include "engine/core/Paths.h"
#include "engine/gui/GUIButton.h"
#include "engine/render/Image.h"
#include "game/windows/GUIFinalWindow.h"
#include "game/windows/GUIGameCursor.h"
#include "game/windows/GUIHouseWindow.h"
#include "game/windows/GUITextBalloonWindow.h"
#include "game/windows/GUIUpgradeWindow.h"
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

class HouseGoldenFrameTest : public HouseBench {
protected:
    HouseGoldenFrameTest() {
        driverOptions.video = QuenzaEngine::TestSupport::FrameDriverOptions::Video::OpenGL;
    }
    void TearDown() override {
        HouseBench::TearDown();
        cursor.reset();
    }

    // A key every other frame until the predicate holds (at most 20 s).
    bool PressUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 600 && !done(); ++i) {
            FrameDriver::Press(DIK_SPACE);
            RunFrames(1);
            FrameDriver::Release(DIK_SPACE);
            RunFrames(1);
        }
        return done();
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

    std::unique_ptr<GUIGameCursor> cursor;
    fs::path shot;
};

TEST_F(HouseGoldenFrameTest, TheHouseWithTwoBuiltPartsBehindTheOffers) {
    Profile& profile = CurrentProfile();
    profile.progressFlags = GUIHouseWindow::kVisitedBit;
    profile.money = 1000;
    profile.boughtUpgrades = {"porch", "roof"};
    cursor = std::make_unique<GUIGameCursor>();
    GUIHouseWindow& house = Add(std::make_unique<GUIHouseWindow>(
        Audio(), &Profiles(), &Data(), &Tools(), &Menus(), Parent(), cursor.get(), nullptr));
    house.Show(GameFramework::ScreenStartGameLogic);
    ASSERT_TRUE(PressUntil([&] { return house.GetStep() == 7; }));
    GUITextBalloonWindow& question = *house.GetGirlBalloon();
    ASSERT_TRUE(RunUntil([&] { return question.GetAlpha() >= 0.999f; }, 3.0));
    ClickWidget(*question.GetAnswerButtons()[0]);
    ASSERT_TRUE(RunUntil([&] { return house.GetStep() == 9; }, 3.0));
    ASSERT_TRUE(RunUntil([&] { return house.GetGirlBalloon()->GetAlpha() >= 0.999f; }, 3.0));
    RunSeconds(1.5);
    Image frame;
    ASSERT_TRUE(Shoot(frame)) << "no screenshot at " << shot;
    ASSERT_EQ(frame.GetWidth(), 800u);

    ExpectNear("sky", At(frame, 5, 595), {120, 170, 220});
    ExpectNear("walls", At(frame, 300, 100), {220, 200, 170});
    ExpectNear("roof", At(frame, 390, 270), {170, 40, 40});
    ExpectNear("porch", At(frame, 460, 100), {200, 120, 60});
    ExpectNear("no garden", At(frame, 670, 530), {120, 170, 220});
    MatchGolden(frame, "house_offers.png");
}

TEST_F(HouseGoldenFrameTest, AShopPageOutOfReachShowsBothRunsRed) {
    CurrentProfile().money = 100;
    CurrentProfile().boughtMachines = {"coffee_black", "mixer"};
    GUIUpgradeWindow& shop = Add(std::make_unique<GUIUpgradeWindow>(Audio(), &Profiles(), &Data(),
                                                                    &Tools(), &Menus(), Parent()));
    shop.Show(GameFramework::ScreenStartGameLogic);
    ASSERT_TRUE(RunUntil([&] { return shop.IsShown(); }, 2.0));
    RunSeconds(2.0);
    ASSERT_NE(shop.GetActiveBalloon(), nullptr);
    Image frame;
    ASSERT_TRUE(Shoot(frame)) << "no screenshot at " << shot;

    ExpectNear("panel", At(frame, 120, 480), {70, 110, 90});
    // The white preview at 0.4 over the panel.
    ExpectNear("preview", At(frame, 200, 260), {78, 122, 134}, 20);
    MatchGolden(frame, "shop_both_red.png");
}

TEST_F(HouseGoldenFrameTest, TheCreditsInTheMiddleOfTheirScroll) {
    cursor = std::make_unique<GUIGameCursor>();
    GUIFinalWindow& final = Add(std::make_unique<GUIFinalWindow>(
        Audio(), &Profiles(), &Data(), &Tools(), &Menus(), Parent(), cursor.get()));
    final.Show(GameFramework::ScreenStartGameLogic);
    RunSeconds(14.0);
    Image frame;
    ASSERT_TRUE(Shoot(frame)) << "no screenshot at " << shot;

    ExpectNear("night", At(frame, 5, 595), {20, 20, 50});
    ExpectNear("hill", At(frame, 5, 5), {30, 70, 40});
    MatchGolden(frame, "credits_scroll.png");
}

}  // namespace
}  // namespace Mirabon::Testing
