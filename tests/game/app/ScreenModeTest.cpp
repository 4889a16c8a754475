// The options screen's accept applies a changed full-screen box to the
// window through the game's frame; accepting the box unchanged leaves the
// window as it is.

#include <gtest/gtest.h>

#include "engine/core/Config.h"
#include "engine/core/Window.h"
#include "framework/GUIFrameworkWindow.h"
#include "tests/game/support/AppHarness.h"

namespace Mirabon::Testing {
namespace {

class ScreenModeTest : public ::testing::Test {
protected:
    void OpenOptions() {
        ASSERT_TRUE(app.RunUntilShown("main_menu"));
        app.Run(2);
        app.Game().Screen("main_menu")->SetResultCode(GameFramework::ResultToOptions);
        ASSERT_TRUE(app.RunUntilShown("options", 10));
        // The window comes in before its controls take clicks.
        app.Run(60);
    }
    void ClickOptions(const char* control) {
        // Built by appending: see "GCC 12's false warnings" in README.md.
        std::string name = "window_options/window/";
        name += control;
        app.Click(name);
        app.Run(2);
    }

    AppHarness app{{.returningPlayer = true}};
};

TEST_F(ScreenModeTest, AcceptAppliesAChangedFullScreenBox) {
    QuenzaEngine::Window& window = *QuenzaEngine::Window::GetInstance();
    QuenzaEngine::Config& config = *QuenzaEngine::Config::GetInstance();
    for (int pass = 0; pass < 2; ++pass) {
        const bool before = window.IsFullScreen();
        OpenOptions();
        ClickOptions("fullscreen");
        // Nothing changes before accept.
        EXPECT_EQ(window.IsFullScreen(), before) << pass;
        EXPECT_TRUE(config.IsCommandIdle("g_update_video_mode")) << pass;
        ClickOptions("button_2");
        ASSERT_TRUE(app.RunUntil([&] { return window.IsFullScreen() != before; }, 20)) << pass;
        EXPECT_EQ(config.engineVariables.v_fullscreen, !before);
        ASSERT_TRUE(app.RunUntilShown("main_menu", 200));
    }

    // Accept with the box as it was changes nothing.
    const bool now = window.IsFullScreen();
    OpenOptions();
    ClickOptions("button_2");
    app.Run(20);
    EXPECT_EQ(window.IsFullScreen(), now);
    EXPECT_TRUE(config.IsCommandIdle("g_update_video_mode"));
}

}  // namespace
}  // namespace Mirabon::Testing
