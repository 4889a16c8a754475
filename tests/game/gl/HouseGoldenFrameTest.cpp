// The house, shop and credits screens drawn with OpenGL on SDL's offscreen
// driver through the whole engine: the house with two built parts behind
// the offer list, a shop page out of reach with its red runs, and the
// credits in the middle of their scroll. Each frame is taken by the
// engine's screenshot command and kept as a golden image
// (QUENZA_REWRITE_GOLDEN=1 rewrites it); probes at known places back it up.

#include <gtest/gtest.h>

#include <string>

#include "engine/gui/GUIButton.h"
#include "engine/render/Image.h"
#include "game/windows/GUIFinalWindow.h"
#include "game/windows/GUIGameCursor.h"
#include "game/windows/GUIHouseWindow.h"
#include "game/windows/GUITextBalloonWindow.h"
#include "game/windows/GUIUpgradeWindow.h"
#include "platform/DirectInput.h"
#include "tests/game/gl/GoldenShot.h"
#include "tests/game/support/HouseBench.h"

namespace Mirabon::Testing {
namespace {

using QuenzaEngine::Image;
using QuenzaEngine::TestSupport::FrameDriver;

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
    std::unique_ptr<GUIGameCursor> cursor;
    // The next frame taken by the screenshot command, and its golden image.
    GoldenShot shot{[this] { RunFrames(1); }, [this] { return UserFolder(); }};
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
    ASSERT_TRUE(shot.Take(frame)) << "no screenshot at " << shot.File();
    ASSERT_EQ(frame.GetWidth(), 800u);

    ExpectPixelNear("sky", PixelAt(frame, 5, 595), {120, 170, 220});
    ExpectPixelNear("walls", PixelAt(frame, 300, 100), {220, 200, 170});
    ExpectPixelNear("roof", PixelAt(frame, 390, 270), {170, 40, 40});
    ExpectPixelNear("porch", PixelAt(frame, 460, 100), {200, 120, 60});
    ExpectPixelNear("no garden", PixelAt(frame, 670, 530), {120, 170, 220});
    shot.Match(frame, "house_offers.png");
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
    ASSERT_TRUE(shot.Take(frame)) << "no screenshot at " << shot.File();

    ExpectPixelNear("panel", PixelAt(frame, 120, 480), {70, 110, 90});
    // The white preview at 0.4 over the panel.
    ExpectPixelNear("preview", PixelAt(frame, 200, 260), {78, 122, 134}, 20);
    shot.Match(frame, "shop_both_red.png");
}

TEST_F(HouseGoldenFrameTest, TheCreditsInTheMiddleOfTheirScroll) {
    cursor = std::make_unique<GUIGameCursor>();
    GUIFinalWindow& final = Add(std::make_unique<GUIFinalWindow>(
        Audio(), &Profiles(), &Data(), &Tools(), &Menus(), Parent(), cursor.get()));
    final.Show(GameFramework::ScreenStartGameLogic);
    RunSeconds(14.0);
    Image frame;
    ASSERT_TRUE(shot.Take(frame)) << "no screenshot at " << shot.File();

    ExpectPixelNear("night", PixelAt(frame, 5, 595), {20, 20, 50});
    ExpectPixelNear("hill", PixelAt(frame, 5, 5), {30, 70, 40});
    shot.Match(frame, "credits_scroll.png");
}

}  // namespace
}  // namespace Mirabon::Testing
