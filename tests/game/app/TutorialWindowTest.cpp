// The tutorial window on the real game: the tip table, the sound of a tip and
// a tip without a row.

#include <gtest/gtest.h>

#include "engine/core/Error.h"
#include "framework/Tutorial.h"
#include "game/app/GUITutorialWindow.h"
#include "guitools/GUITextControl.h"
#include "guitools/GUIWindowControl.h"
#include "tests/game/support/AppHarness.h"

namespace Mirabon::Testing {
namespace {

class TutorialWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(app.RunUntilShown("main_menu"));
        window = dynamic_cast<GUITutorialWindow*>(app.Game().TutorialWindow());
        ASSERT_NE(window, nullptr);
    }
    // Starts the tip with no delay and runs until the window has shown it.
    void ShowTip(int tip) {
        app.Game().GetTutorial()->StartTip(tip, 0.0f);
        ASSERT_TRUE(app.RunUntil([&] { return window->GUITutorialWindowBase::IsShown(); }, 10));
        app.Run(2);
    }
    void EndTip() {
        app.Game().GetTutorial()->FinishTip();
        ASSERT_TRUE(app.RunUntil([&] { return !window->GUITutorialWindowBase::IsShown(); }, 10));
        app.Run(20);
    }
    GUITools::GUIWindowControl* Control(const std::string& name) {
        return window->GetWindowControl("window_tutorial/" + name);
    }
    bool Enabled(const std::string& name) {
        return window->IsControlEnabled("window_tutorial/" + name);
    }

    AppHarness app{{.returningPlayer = true}};
    GUITutorialWindow* window = nullptr;
};

TEST_F(TutorialWindowTest, TipsFollowTheirTable) {
    const std::string suffix =
        "+tutorial/hit_mouse_button_begin+common/hit_mouse_button+tutorial/hit_mouse_button_end";
    struct Row {
        int tip;
        std::string text;
        bool arrow;  // and the left-button icon
        bool mouse;
        bool right;
        float panelX, panelY;
        float arrowX, arrowY, angle;
        float leftX, leftY;
    };
    for (const Row& row : {
             Row{1, "tutorial/introduction" + suffix, false, false, false, 200, 210, 0, 0, 0, 0, 0},
             Row{2, "tutorial/cracker_0", true, false, false, 431, 326, 457, 368, 3.65f, 335, 201},
             Row{6, "tutorial/deliver_right_click", false, true, false, 418, 323, 0, 0, 0, 0, 0},
             Row{13, "tutorial/coffee_done_0", true, false, false, 101, 202, 392, 346, 6.7f, 508,
                 405},
             Row{18, "tutorial/coffee_deliver_0", false, true, true, 92, 356, 0, 0, 0, 0, 0},
             Row{21, "tutorial/coffee_deliver_1", false, true, true, 92, 356, 0, 0, 0, 0, 0},
             Row{22, "tutorial/coffee_finish" + suffix, false, false, false, 200, 210, 0, 0, 0, 0,
                 0},
         }) {
        const std::size_t before = app.Audio().PlayedSounds().size();
        ShowTip(row.tip);
        const std::string tip = "tip " + std::to_string(row.tip);
        EXPECT_EQ(window->GetTextControl("window_tutorial/window/text")->GetSourceText(), row.text)
            << tip;
        EXPECT_EQ(Enabled("arrow"), row.arrow) << tip;
        EXPECT_EQ(Enabled("mouse_left_small"), row.arrow) << tip;
        EXPECT_EQ(Enabled("window/mouse"), row.mouse) << tip;
        EXPECT_EQ(Enabled("mouse_right_small"), row.right) << tip;
        EXPECT_EQ(Control("window")->GetPosition().x, row.panelX) << tip;
        EXPECT_EQ(Control("window")->GetPosition().y, row.panelY) << tip;
        if (row.arrow) {
            EXPECT_EQ(Control("arrow")->GetPosition().x, row.arrowX) << tip;
            EXPECT_EQ(Control("arrow")->GetPosition().y, row.arrowY) << tip;
            EXPECT_FLOAT_EQ(window->GetAngle(), row.angle) << tip;
            EXPECT_EQ(Control("mouse_left_small")->GetPosition().x, row.leftX) << tip;
            EXPECT_EQ(Control("mouse_left_small")->GetPosition().y, row.leftY) << tip;
        } else {
            EXPECT_EQ(window->GetAngle(), 0.0f) << tip;
        }
        // The tip's sound once, on its first frame up, and not again.
        app.Run(5);
        const std::vector<int> played = app.Audio().PlayedSounds();
        EXPECT_EQ(std::vector<int>(played.begin() + before, played.end()), std::vector<int>{14})
            << tip;
        EndTip();
        EXPECT_EQ(app.Audio().PlayedSounds().size(), before + 1) << tip << ": not on hiding";
    }
}

TEST_F(TutorialWindowTest, ATipWithoutARowEndsTheRun) {
    app.Game().GetTutorial()->StartTip(23, 0.0f);
    std::string text;
    try {
        app.Run(3);
    } catch (const QuenzaEngine::FatalError& error) {
        text = error.GetText();
    }
    EXPECT_EQ(text, "Unknown tutorial (23)");
}

}  // namespace
}  // namespace Mirabon::Testing
