// The menus on the sample data drawn with OpenGL on SDL's offscreen driver
// through the whole engine: the main menu, the options, the profile list with
// ten profiles, the level-complete words once landed, and the in-game menu
// over a running day's café on the real application. Each frame is taken by
// the engine's screenshot command and kept as a golden image
// (QUENZA_REWRITE_GOLDEN=1 rewrites it).

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Random.h"
#include "engine/render/Image.h"
#include "framework/LevelManagerBase.h"
#include "game/app/GUILevelCompleteWindow.h"
#include "game/app/GUIMainMenuWindow.h"
#include "game/app/GUIOptionsWindow.h"
#include "game/app/GUIProfilesWindow.h"
#include "game/gameplay/GameLogic.h"
#include "tests/game/gl/GoldenShot.h"
#include "tests/game/support/AppHarness.h"
#include "tests/game/support/ScreenBench.h"

namespace Mirabon::Testing {
namespace {

using QuenzaEngine::Image;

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
        Image frame;
        ASSERT_TRUE(shot.Take(frame)) << "no screenshot at " << shot.File();
        ASSERT_EQ(frame.GetWidth(), 800u);
        shot.Match(frame, name);
    }

    GoldenShot shot{[this] { RunFrames(1); }, [this] { return UserFolder(); }};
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
    auto& list = Add(std::make_unique<GUIProfilesWindow>(Audio(), &Profiles(), &Data(), &Tools(),
                                                         &Menus(), Parent()));
    list.Show(GameFramework::ScreenMainMenu);
    ShootAndMatch(list, "profile_list_ten.png");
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

// The in-game menu opened from the HUD over the sample café's running day:
// the café dimmed behind the panel, once the dimmed picture has faded in.
// The HUD is dimmed with everything else of the day behind the menu.
TEST(DayMenuGoldenFrameTest, InGameMenuOverTheRunningDaysCafe) {
    AppHarness app({.returningPlayer = true, .sound = true, .openGL = true, .sampleDay = true});
    ASSERT_TRUE(app.RunUntilShown("main_menu"));
    QuenzaEngine::SetRandomSeed(2718);
    ASSERT_NO_FATAL_FAILURE(app.StartDay());
    app.Run(100);
    GUIMenuWindow* menu = dynamic_cast<GUIMenuWindow*>(app.Game().Screen("level_menu"));
    ASSERT_NE(menu, nullptr);
    app.Game().Screen("hud")->SetResultCode(GameFramework::ResultToGameLogicMenu);
    ASSERT_TRUE(app.RunUntil([&] { return menu->IsShown(); }, 60));
    app.Run(40);
    GoldenShot shot([&] { app.Run(); }, [&] { return app.PerUserFolder(); });
    Image frame;
    ASSERT_TRUE(shot.Take(frame)) << "no screenshot at " << shot.File();
    // The game's own video mode.
    ASSERT_EQ(frame.GetWidth(), 1024u);
    // The café's striped wall and a window pane, at about half their light.
    ExpectPixelNear("wall, dimmed", PixelAt(frame, 900, 618), {128, 109, 91});
    ExpectPixelNear("window, dimmed", PixelAt(frame, 700, 716), {115, 114, 111});
    ExpectPixelNear("panel", PixelAt(frame, 512, 150), {250, 236, 210});
    // The HUD at about half its light, as the café.
    ExpectPixelNear("minimise button, dimmed", PixelAt(frame, 862, 742), {130, 93, 50});
    ExpectPixelNear("money box, dimmed", PixelAt(frame, 450, 743), {138, 129, 123});
    shot.Match(frame, "game_logic_menu.png");
}

}  // namespace
}  // namespace Mirabon::Testing
