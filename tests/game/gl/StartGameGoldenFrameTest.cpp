// The start-of-day screen on the sample data drawn with OpenGL on SDL's
// offscreen driver through the whole engine: back from the shop with the
// first two machines, the owner begins the "first_upgrade" scene in his
// balloon, the arrow points at the café slots and the first slot glitters
// while it fills. The frame is taken
// by the engine's screenshot command and kept as a golden image
// (QUENZA_REWRITE_GOLDEN=1 rewrites it).

#include <gtest/gtest.h>

#include <filesystem>

// The platform's types come before the codec headers, which define TRUE and FALSE.
#include "tests/game/support/ScreenBench.h"
// clang-format off
#include "tests/engine/render/GoldenFrameSupport.h"
// clang-format on
#include "engine/core/Config.h"
#include "engine/render/Image.h"
#include "game/app/GUIStartGameLogicWindow.h"
#include "game/windows/GUICharacterWindow.h"
#include "game/windows/GUIParticlesEffect.h"
#include "game/windows/GUITextBalloonWindow.h"
#include "game/windows/GameScreenIds.h"
#include "platform/FileSystem.h"
#include "tests/game/support/ProfileFixture.h"

namespace Mirabon::Testing {
namespace {

namespace fs = std::filesystem;
using QuenzaEngine::Image;

class StartGameGoldenFrameTest : public ScreenBench {
protected:
    StartGameGoldenFrameTest() {
        driverOptions.video = QuenzaEngine::TestSupport::FrameDriverOptions::Video::OpenGL;
        sampleData = true;
    }
};

TEST_F(StartGameGoldenFrameTest, TheFirstUpgradeSceneWithTheArrowAndAGlitteringSlot) {
    ProfileFixture().Flags(0xF).Days(3).Money(340).Machines(2).Apply(CurrentProfile());
    auto& screen = Add(std::make_unique<GUIStartGameLogicWindow>(
        Audio(), nullptr, &Profiles(), &Data(), &Tools(), &Menus(), Parent()));
    // The girl stays on from the opening before the shop, which keeps her.
    screen.GetGirlPortrait().SetCharacter("girl_stand");
    screen.Show(ScreenUpgrade);
    ASSERT_EQ(screen.GetSceneName(), "first_upgrade");
    ASSERT_TRUE(RunUntil([&] { return screen.IsShown(); }, 2.0));
    // The owner's first line has faded in; the count is past the first machine.
    RunSeconds(2.3);
    ASSERT_NE(screen.GetOwnerBalloonInUse(), nullptr);
    ASSERT_TRUE(screen.GetOwnerBalloonInUse()->active);
    ASSERT_EQ(screen.GetArrowShown(), 1);
    ASSERT_TRUE(screen.GetCafeHint(0).IsPlaying());

    QuenzaEngine::Config::GetInstance()->Execute("sc_take_screenshot");
    RunFrames(1);
    const fs::path shot = UserFolder() / "screenshots/screenshot_0001.png";
    Image loaded;
    ASSERT_TRUE(loaded.Load(Platform::FromNativePath(fs::absolute(shot).string()), true))
        << "no screenshot at " << shot;
    Image frame;
    loaded.ConvertBits(24, &frame);
    QuenzaEngine::TestSupport::ExpectFrameMatchesGolden(
        frame, fs::path(QUENZA_TEST_DIR) / "game/gl/golden/start_first_upgrade.png",
        [&](const std::vector<std::uint8_t>& bytes) {
            const fs::path staged = driver->GetFolder().Native("golden.png");
            QuenzaEngine::TestSupport::WriteBytes(staged, bytes);
            return Platform::FromNativePath(fs::absolute(staged).string());
        });
}

}  // namespace
}  // namespace Mirabon::Testing
