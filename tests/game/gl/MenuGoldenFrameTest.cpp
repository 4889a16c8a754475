// The menus on the sample data drawn with OpenGL on SDL's offscreen driver
// through the whole engine: the main menu, the options, the profile list with
// ten profiles, the in-game menu over the dimmed café and the level-complete
// words once landed. Each frame is taken by the engine's screenshot command
// and kept as a golden image (QUENZA_REWRITE_GOLDEN=1 rewrites it).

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
#include "engine/render/Image.h"
#include "framework/LevelManagerBase.h"
#include "game/app/GUIGameLogicMenuWindow.h"
#include "game/app/GUILevelCompleteWindow.h"
#include "game/app/GUIMainMenuWindow.h"
#include "game/app/GUIOptionsWindow.h"
#include "game/app/GUIProfilesWindow.h"

namespace Mirabon::Testing {
namespace {

namespace fs = std::filesystem;
using QuenzaEngine::Image;

constexpr double kPixelShareTolerance = 0.003;

class MenuGoldenFrameTest : public ScreenBench {
protected:
    MenuGoldenFrameTest() {
        driverOptions.video = QuenzaEngine::TestSupport::FrameDriverOptions::Video::OpenGL;
        driverOptions.sound = QuenzaEngine::TestSupport::FrameDriverOptions::Sound::Loopback;
        sampleData = true;
    }
    void SetUp() override {
        ScreenBench::SetUp();
        // The game's default volumes.
        Audio()->SetSoundVolume(0.26f);
        Audio()->SetMusicVolume(0.32f);
    }

    // Shows the screen, lets it settle, and compares the engine's screenshot.
    void ShootAndMatch(GUIMenuWindow& screen, const std::string& name, double settle = 2.0) {
        ASSERT_TRUE(RunUntil([&] { return screen.IsShown(); }, 3.0));
        RunSeconds(settle);
        QuenzaEngine::Config::GetInstance()->Execute("sc_take_screenshot");
        RunFrames(1);
        const fs::path shot = UserFolder() / "screenshots/screenshot_0001.png";
        Image loaded;
        ASSERT_TRUE(loaded.Load(Platform::FromNativePath(fs::absolute(shot).string()), true))
            << "no screenshot at " << shot;
        Image frame;
        loaded.ConvertBits(24, &frame);
        ASSERT_EQ(frame.GetWidth(), 800u);
        const fs::path golden = fs::path(QUENZA_TEST_DIR) / "game/gl/golden" / name;
        if (QuenzaEngine::TestSupport::RewriteGoldenRequested()) {
            fs::copy_file(shot, golden, fs::copy_options::overwrite_existing);
            std::cout << "[ GOLDEN   ] rewrote " << golden << "\n";
            return;
        }
        Image stored;
        ASSERT_TRUE(stored.Load(Platform::FromNativePath(golden.string()), true))
            << "no golden image at " << golden << "; run with QUENZA_REWRITE_GOLDEN=1";
        Image expected;
        stored.ConvertBits(24, &expected);
        ASSERT_EQ(expected.GetHeight(), frame.GetHeight());
        const std::size_t different =
            QuenzaEngine::TestSupport::CountDifferentPixels(frame, expected);
        if (different > static_cast<std::size_t>(kPixelShareTolerance * 800 * 600)) {
            const fs::path actual = fs::absolute("golden-actual-" + name);
            fs::copy_file(shot, actual, fs::copy_options::overwrite_existing);
            ADD_FAILURE() << different << " pixels differ from " << golden << "; the frame is in "
                          << actual;
        }
    }
};

TEST_F(MenuGoldenFrameTest, MainMenu) {
    auto& menu = Add(std::make_unique<GUIMainMenuWindow>(&Profiles(), Audio(), &Data(), &Tools(),
                                                         &Menus(), Parent()));
    menu.Show(GameFramework::ScreenLoading);
    ShootAndMatch(menu, "main_menu.png");
}

TEST_F(MenuGoldenFrameTest, Options) {
    auto& options = Add(std::make_unique<GUIOptionsWindow>(Audio(), &Profiles(), &Data(), &Tools(),
                                                           &Menus(), Parent()));
    options.Show(GameFramework::ScreenMainMenu);
    ShootAndMatch(options, "options.png");
}

TEST_F(MenuGoldenFrameTest, ProfileListWithTenProfiles) {
    for (const wchar_t* name :
         {L"Bea", L"Cleo", L"Dan", L"Eve", L"Finn", L"Gus", L"Hana", L"Ivo", L"Jo"}) {
        Profiles().CreateProfile(name);
    }
    auto& list = Add(std::make_unique<GUIProfilesWindow>(&Profiles(), Audio(), &Data(), &Tools(),
                                                         &Menus(), Parent()));
    list.Show(GameFramework::ScreenMainMenu);
    ShootAndMatch(list, "profile_list_ten.png");
}

TEST_F(MenuGoldenFrameTest, InGameMenuOverTheDimmedCafe) {
    auto& menu = Add(std::make_unique<GUIGameLogicMenuWindow>(Audio(), &Profiles(), &Data(),
                                                              &Tools(), &Menus(), Parent()));
    menu.Show(GameFramework::ScreenGameLogic);
    ShootAndMatch(menu, "game_logic_menu.png");
}

TEST_F(MenuGoldenFrameTest, LevelCompleteWordsLanded) {
    auto& screen = Add(std::make_unique<GUILevelCompleteWindow>(
        Audio(), nullptr, &Profiles(), &Data(), &Tools(), &Menus(), Parent()));
    GameFramework::LevelRecord record;
    screen.Open(GameFramework::ScreenGameLogic, &record, 60.0f);
    // Both runs have landed 0.3 + 0.17 + 1.54 s after the opening; the
    // cover starts at 3.14 s.
    ShootAndMatch(screen, "level_complete.png", 2.3);
}

}  // namespace
}  // namespace Mirabon::Testing
