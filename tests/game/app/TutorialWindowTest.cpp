// The tutorial window on the real game: the tip table, the sound of a tip,
// the button icons with the cursor and the steps, and a tip without a row.

#include <gtest/gtest.h>

#include "engine/core/Error.h"
#include "engine/gui/GUIManager.h"
#include "framework/Tutorial.h"
#include "game/app/GUITutorialWindow.h"
#include "guitools/GUITextControl.h"
#include "guitools/GUIWindowControl.h"
#include "tests/engine/gui/FrameDriver.h"
#include "tests/game/support/AppHarness.h"

namespace Mirabon::Testing {
namespace {

class TutorialWindowTest : public ::testing::Test {
protected:
    // Waits for the main menu, so the tutorial window exists before it is fetched.
    void SetUp() override {
        ASSERT_TRUE(app.RunUntilShown("main_menu"));
        // A dynamic_cast on a pointer gives null when the window has another type, and the ASSERT
        // below stops the test in that case.
        window = dynamic_cast<GUITutorialWindow*>(app.Game().TutorialWindow());
        ASSERT_NE(window, nullptr);
    }
    // Starts the tip with no delay and runs until the window has shown it.
    void ShowTip(int tip) {
        // A delay of 0.0 starts the tip without waiting, so showing it depends only on the frames
        // run below.
        app.Game().GetTutorial()->StartTip(tip, 0.0f);
        // The qualified call uses GUITutorialWindowBase's IsShown and skips any override in
        // GUITutorialWindow. The wait is limited to 10.
        ASSERT_TRUE(app.RunUntil([&] { return window->GUITutorialWindowBase::IsShown(); }, 10));
        app.Run(2);
    }
    void EndTip() {
        app.Game().GetTutorial()->FinishTip();
        ASSERT_TRUE(app.RunUntil([&] { return !window->GUITutorialWindowBase::IsShown(); }, 10));
        // Twenty frames after the hide let the window finish closing before the next tip starts.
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
    // The three text keys are joined with plus signs. Only the introduction, serve-customers,
    // coffee and coffee-finish tips end with this mouse-button line.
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
    const float kDown = 0.0f;
    // 4.712389 is 3π/2 radians, the angle the window reports for the left-pointing arrow of tip 5;
    // downward arrows report 0.
    const float kLeft = 4.712389f;
    for (const Row& row : {
             Row{1, "tutorial/introduction" + suffix, false, false, false, 200, 210, 0, 0, 0, 0, 0},
             Row{2, "tutorial/cracker_0", true, false, false, 300, 180, 19, 132, kDown, 72, 146},
             Row{3, "tutorial/jelly", true, false, false, 300, 180, 98, 132, kDown, 150, 146},
             Row{4, "tutorial/cracker_1", true, false, false, 300, 180, 177, 132, kDown, 229, 146},
             Row{5, "tutorial/deliver_simple", true, false, false, 300, 180, 100, 376, kLeft, 150,
                 426},
             Row{6, "tutorial/deliver_right_click", false, true, false, 190, 180, 0, 0, 0, 0, 0},
             Row{7, "tutorial/make_cake", true, false, false, 300, 180, 98, 132, kDown, 150, 146},
             Row{8, "tutorial/dustbin", true, false, false, 300, 180, 30, 236, kDown, 82, 262},
             Row{9, "tutorial/serve_customers" + suffix, false, false, false, 200, 210, 0, 0, 0, 0,
                 0},
             Row{10, "tutorial/coffee" + suffix, false, false, false, 200, 210, 0, 0, 0, 0, 0},
             Row{11, "tutorial/coffee_cup_get_0", true, false, false, 300, 180, 414, 132, kDown,
                 466, 146},
             Row{12, "tutorial/coffee_cup_put_0", true, false, false, 300, 180, 128, 236, kDown,
                 180, 262},
             Row{13, "tutorial/coffee_done_0", true, false, false, 300, 180, 128, 236, kDown, 180,
                 262},
             Row{14, "tutorial/coffee_cup_get_1", true, false, false, 300, 180, 414, 132, kDown,
                 466, 146},
             Row{15, "tutorial/coffee_cup_put_1", true, false, false, 300, 180, 128, 236, kDown,
                 180, 262},
             Row{16, "tutorial/coffee_cup_get_2", true, false, false, 300, 180, 414, 132, kDown,
                 466, 146},
             Row{17, "tutorial/coffee_cup_put_2", true, false, false, 300, 180, 128, 236, kDown,
                 180, 262},
             Row{18, "tutorial/coffee_deliver_0", false, true, true, 300, 180, 0, 0, 0, 0, 0},
             Row{19, "tutorial/coffee_get", true, false, false, 300, 180, 128, 236, kDown, 180,
                 262},
             Row{20, "tutorial/coffee_put", true, false, false, 300, 180, 128, 236, kDown, 180,
                 262},
             Row{21, "tutorial/coffee_deliver_1", false, true, true, 300, 180, 0, 0, 0, 0, 0},
             Row{22, "tutorial/coffee_finish" + suffix, false, false, false, 200, 210, 0, 0, 0, 0,
                 0},
         }) {
        // The sound count is taken before the tip starts, so only sounds played from this tip on
        // are checked.
        const std::size_t before = app.Audio().PlayedSounds().size();
        ShowTip(row.tip);
        const std::string tip = "tip " + std::to_string(row.tip);
        EXPECT_EQ(window->GetTextControl("window_tutorial/window/text")->GetSourceText(), row.text)
            << tip;
        EXPECT_EQ(Enabled("arrow"), row.arrow) << tip;
        // The small left-button icon is enabled exactly when the arrow is.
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
            // A tip without an arrow reports angle 0.
            EXPECT_EQ(window->GetAngle(), 0.0f) << tip;
        }
        // The tip's sound once, on its first frame up, and not again.
        app.Run(5);
        const std::vector<int> played = app.Audio().PlayedSounds();
        // Slicing from the saved count keeps only this tip's sounds. Exactly one entry, id 14,
        // must appear in the five frames after the tip is shown.
        EXPECT_EQ(std::vector<int>(played.begin() + before, played.end()), std::vector<int>{14})
            << tip;
        EndTip();
        // The count after EndTip is still one more than before, so hiding the tip plays nothing.
        EXPECT_EQ(app.Audio().PlayedSounds().size(), before + 1) << tip << ": not on hiding";
    }
}

// The right-button icon: at the cursor all through tips 18 and 21, elsewhere
// only while step 0 is set. Step 1, not step 0, sends the arrow and the
// left-button icon away for the rest of the tip, and they take no part in its
// hide.
TEST_F(TutorialWindowTest, TheButtonIconsFollowTheCursorAndTheSteps) {
    GameFramework::Tutorial& tutorial = *app.Game().GetTutorial();
    const auto moveTo = [&](float x, float y) {
        // GuiPixel turns GUI coordinates into screen pixels before the mouse is moved. Two frames
        // then let the cursor position update.
        const auto pixel = QuenzaEngine::TestSupport::FrameDriver::GuiPixel({x, y});
        QuenzaEngine::TestSupport::FrameDriver::MoveMouse(pixel.x, pixel.y, 1, 1);
        app.Run(2);
    };
    const auto iconAtCursor = [&] {
        const QuenzaEngine::Vector2 cursor =
            QuenzaEngine::GUIManager::GetInstance()->GetCursorPosition();
        const QuenzaEngine::Vector2 icon = Control("mouse_right_small")->GetPosition();
        // Exact float equality is required, so the icon must sit on the cursor itself, not near
        // it.
        return icon.x == cursor.x && icon.y == cursor.y;
    };
    const auto rightShown = [&] { return Control("mouse_right_small")->IsShown(); };

    for (int tip : {18, 21}) {
        SCOPED_TRACE(tip);
        // Moving the cursor before the tip starts shows that the icon begins at the cursor. The
        // second move shows that it follows the cursor while the tip is up.
        moveTo(250, 300);
        ShowTip(tip);
        EXPECT_TRUE(rightShown());
        EXPECT_TRUE(iconAtCursor());
        moveTo(520, 140);
        EXPECT_TRUE(iconAtCursor());
        EndTip();
    }

    ShowTip(6);
    moveTo(250, 300);
    // Tip 6 keeps the right-button icon hidden until step 0 is set.
    EXPECT_FALSE(rightShown()) << "not before step 0";
    tutorial.SetStep(0);
    app.Run(2);
    EXPECT_TRUE(rightShown());
    moveTo(400, 250);
    EXPECT_TRUE(iconAtCursor());
    tutorial.ClearStep(0);
    // Thirty frames let the icon's hide run after step 0 is cleared.
    app.Run(30);
    EXPECT_FALSE(rightShown()) << "gone with step 0";
    EndTip();

    // Without step 1 the arrow leaves with the tip's hide and stays enabled.
    ShowTip(2);
    EndTip();
    EXPECT_TRUE(Enabled("arrow"));
    // Tip 13 shows the arrow; step 0 is set first to show that it alone does not remove the arrow.
    ShowTip(13);
    ASSERT_TRUE(Control("arrow")->IsShown());
    tutorial.SetStep(0);
    app.Run(30);
    EXPECT_TRUE(Control("arrow")->IsShown()) << "step 0 alone keeps them";
    EXPECT_TRUE(Control("mouse_left_small")->IsShown());
    // Setting step 1 hides both the arrow and the left-button icon within thirty frames.
    tutorial.SetStep(1);
    app.Run(30);
    EXPECT_FALSE(Control("arrow")->IsShown());
    EXPECT_FALSE(Control("mouse_left_small")->IsShown());
    // Clearing step 0 afterwards does not bring them back while the tip is still up.
    tutorial.ClearStep(0);
    app.Run(30);
    EXPECT_FALSE(Control("arrow")->IsShown()) << "not back during the tip";
    EndTip();
    // After step 1 the arrow and the left-button icon end the tip disabled, unlike after tip 2.
    EXPECT_FALSE(Enabled("arrow")) << "no part in the hide";
    EXPECT_FALSE(Enabled("mouse_left_small"));
}

TEST_F(TutorialWindowTest, ATipWithoutARowEndsTheRun) {
    app.Game().GetTutorial()->StartTip(23, 0.0f);
    std::string text;
    // Any FatalError thrown while frames run is caught here. If none is thrown, the text stays
    // empty and the check below fails.
    try {
        app.Run(3);
    } catch (const QuenzaEngine::FatalError& error) {
        text = error.GetText();
    }
    EXPECT_EQ(text, "Unknown tutorial (23)");
}

}  // namespace
}  // namespace Mirabon::Testing
