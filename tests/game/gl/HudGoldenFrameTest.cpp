// The HUD over the sample café, drawn with OpenGL on SDL's offscreen driver
// by the real game: a returning player's third day (no lesson), six seconds
// in, with the first customer waiting and the statistics lines on. The picture is kept as a golden
// image (QUENZA_REWRITE_GOLDEN=1 rewrites it); probes back it up.

#include <gtest/gtest.h>

#include <filesystem>

// The platform's types come before the codec headers, which define TRUE and FALSE.
#include "tests/game/support/AppHarness.h"
// clang-format off
#include "engine/render/GoldenFrameSupport.h"
// clang-format on
#include "engine/core/Config.h"
#include "engine/core/FileTestSupport.h"
#include "engine/core/Random.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "framework/ProfileManagerBase.h"
#include "game/app/GUIGameLogicWindow.h"
#include "game/gameplay/GameLogic.h"
#include "game/gameplay/Profile.h"
#include "game/windows/GUIMenuWindow.h"

namespace Mirabon::Testing {
namespace {

using namespace QuenzaEngine;
using namespace GameFramework;
namespace fs = std::filesystem;

constexpr const char* kGoldenName = "hud_over_cafe.png";

TEST(HudGoldenFrameTest, TheHudOverTheCafeWithStatistics) {
    AppHarness app{{.returningPlayer = true, .openGL = true, .sampleDay = true}};
    ASSERT_TRUE(app.RunUntilShown("main_menu"));
    auto& profile = static_cast<Profile&>(*app.Game().Profiles()->GetCurrentProfile());
    profile.daysCompleted = 2;
    profile.tutorialBits = 0xFFFFFFFFu;
    Config::GetInstance()->Execute("d_show_statistics 1");
    app.Run(2);
    app.Game().Screen("main_menu")->SetResultCode(ResultPlay);
    auto* start = dynamic_cast<GUIMenuWindow*>(app.Game().Screen("start"));
    ASSERT_NE(start, nullptr);
    // The day's meeting goes on at a key; then the start-of-day screen comes in.
    int meetingFrames = 0;
    ASSERT_TRUE(app.RunUntil(
        [&] {
            if (app.Shown() == "meeting" && ++meetingFrames % 20 == 0) {
                app.Driver().Tap(DIK_SPACE);
            }
            return app.Shown() == "start" && start->IsShown();
        },
        2000));
    app.Run(20);
    SetRandomSeed(4242);
    app.Click(start->GetWindowName() + "/window/play");
    ASSERT_TRUE(app.RunUntilShown("hud", 3));
    ASSERT_NE(dynamic_cast<GameLogic*>(app.Game().Logic()), nullptr);
    // Six seconds in: the flash has long gone and the first customer waits.
    app.Run(120);
    EXPECT_NEAR(app.Game().Logic()->GetTime(), 6.0f, 0.01f);

    Image captured;
    RenderSystem::GetInstance()->CaptureScreen(captured);
    Image frame;
    captured.ConvertBits(24, &frame);
    TestSupport::ExpectFrameMatchesGolden(
        frame, fs::path(QUENZA_TEST_DIR) / "game/gl/golden" / kGoldenName,
        [&](const std::vector<std::uint8_t>& bytes) {
            TestSupport::WriteNative(app.Platform().Native("game/data/golden.png"), bytes);
            return std::string("data\\golden.png");
        });
}

}  // namespace
}  // namespace Mirabon::Testing
