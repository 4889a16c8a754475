// Buttons and check boxes driven through the real input path: the press,
// drag-off and release table, disabling, showing, and the state frames the
// pictures show.

#include <gtest/gtest.h>

#include "WidgetTestSupport.h"
#include "engine/graphics/Model.h"
#include "engine/graphics/ShaderUser.h"
#include "engine/gui/GUIButton.h"
#include "engine/gui/GUICheckBox.h"

namespace QuenzaEngine {
namespace {

using namespace TestSupport;

class GUIButtonTest : public WidgetFixture {};

// One frame of the press table: where the mouse goes, what the left button
// does, and the button's state afterwards.
struct Step {
    const char* what;
    float x, y;
    int buttonChange;  // +1 goes down, -1 comes up, 0 unchanged
    std::int32_t state;
    bool pressed;
    bool clicked;
};

class PressTableTest : public WidgetFixture {
protected:
    // Runs the steps in turn, a mouse move and a button change each in a
    // frame of their own, and checks the button after each.
    void RunSteps(GUIButton& button, const std::vector<Step>& steps) {
        for (const Step& s : steps) {
            MoveTo(s.x, s.y);
            Frame();
            if (s.buttonChange != 0) {
                LeftButton(s.buttonChange > 0);
                Frame();
            }
            EXPECT_EQ(button.state, s.state) << s.what;
            EXPECT_EQ(button.pressed, s.pressed) << s.what;
            EXPECT_EQ(button.clicked, s.clicked) << s.what;
        }
    }
};

TEST_F(PressTableTest, PressDragAndRelease) {
    Start();
    GUIButton* button =
        gui->CreateButton(1, Vector2(100, 100), Vector2(100, 50), nullptr, nullptr, nullptr);
    const std::vector<Step> steps = {
        {"outside", 50, 50, 0, 0, false, false},
        {"hover", 150, 120, 0, 1, false, false},
        {"press over it", 150, 120, +1, 2, true, false},
        {"drag off", 300, 120, 0, 0, true, false},
        {"drag back", 150, 121, 0, 2, true, false},
        {"release over it", 150, 121, -1, 1, false, true},
        {"next frame", 150, 121, 0, 1, false, false},
        {"press over it again", 150, 121, +1, 2, true, false},
        {"drag off again", 300, 121, 0, 0, true, false},
        {"release outside", 300, 121, -1, 0, false, false},
        {"press outside", 300, 121, +1, 0, false, false},
        {"held onto it", 150, 121, 0, 1, false, false},
        {"released on it", 150, 121, -1, 1, false, false},
    };
    RunSteps(*button, steps);
}

TEST_F(GUIButtonTest, DisabledButtonKeepsItsPressForLater) {
    Start();
    GUIButton* button =
        gui->CreateButton(1, Vector2(100, 100), Vector2(100, 50), nullptr, nullptr, nullptr);
    MoveTo(150, 120);
    Frame();
    LeftButton(true);
    Frame();
    ASSERT_TRUE(button->pressed);
    button->SetEnabled(false);
    EXPECT_EQ(button->state, 3);
    Frame();
    EXPECT_EQ(button->state, 3);
    EXPECT_TRUE(button->pressed);
    EXPECT_FALSE(button->UpdateInput(Vector2(150, 120), true, false));

    button->SetEnabled(true);
    EXPECT_EQ(button->state, 0);
    Frame();
    EXPECT_EQ(button->state, 2);  // the press goes on
    LeftButton(false);
    Frame();
    EXPECT_TRUE(button->clicked);

    // A disabled button never clicks.
    button->SetEnabled(false);
    LeftButton(true);
    Frame();
    LeftButton(false);
    Frame();
    EXPECT_FALSE(button->clicked);
    EXPECT_FALSE(button->pressed);
}

TEST_F(GUIButtonTest, ShowingAHiddenButtonReturnsItToNormal) {
    Start();
    GUIButton* button =
        gui->CreateButton(1, Vector2(100, 100), Vector2(100, 50), nullptr, nullptr, nullptr);
    MoveTo(150, 120);
    Frame();
    EXPECT_EQ(button->state, 1);
    button->SetVisible(false);
    Frame();
    EXPECT_EQ(button->state, 1);  // a hidden button keeps what it had
    button->SetVisible(true);
    EXPECT_EQ(button->state, 0);
    button->SetEnabled(false);
    button->SetVisible(false);
    button->SetVisible(true);
    EXPECT_EQ(button->state, 3);
}

TEST_F(GUIButtonTest, CheckBoxTogglesOnEveryClickAndShowsEightFrames) {
    Start();
    GUICheckBox* box =
        gui->CreateCheckBox(1, Vector2(100, 100), Vector2(20, 20), nullptr, nullptr, nullptr);
    MoveTo(110, 110);
    Frame();
    for (bool expected : {true, false}) {
        LeftButton(true);
        Frame();
        LeftButton(false);
        Frame();
        EXPECT_EQ(box->checked, expected);
    }

    const int frames[2][4] = {{0, 1, 2, 6}, {3, 4, 5, 7}};
    for (int checked = 0; checked < 2; ++checked) {
        for (int state = 0; state < 4; ++state) {
            box->checked = checked == 1;
            box->state = state;
            EXPECT_EQ(box->GetStateFrame(), frames[checked][state])
                << "checked " << checked << " state " << state;
        }
    }
}

TEST_F(GUIButtonTest, PictureShowsTheStateFrame) {
    Start();
    // Eight frames in a grid of one texture, standing still: only the
    // widget moves them.
    const ShaderDescriptor grid(false, ShaderAnimationAtlas, 4, 2, 8, 0.0f, "", "", true);
    GUICheckBox* box =
        gui->CreateCheckBox(1, Vector2(100, 100), Vector2(20, 20), nullptr, &grid, nullptr);
    const ShaderDescriptor still(false, "", "", true);
    GUIButton* single =
        gui->CreateButton(1, Vector2(100, 100), Vector2(20, 20), nullptr, &still, nullptr);
    ShaderUser* shader = box->GetShaderUser();
    ASSERT_NE(shader, nullptr);

    MoveTo(110, 110);
    Frame();
    EXPECT_FLOAT_EQ(shader->GetControl(0).GetPosition(), 1.0f);
    box->checked = true;
    box->SetEnabled(false);
    Frame();
    EXPECT_FLOAT_EQ(shader->GetControl(0).GetPosition(), 7.0f);
    shaders->Update();
    EXPECT_EQ(shader->GetControl(0).GetFrameA(), 7u);

    // A picture of one frame shows no state.
    EXPECT_EQ(single->state, 1);
    EXPECT_EQ(single->GetShaderUser()->GetStageCount(), 0u);
    EXPECT_FLOAT_EQ(single->model->GetAnimationControl().GetPosition(), 0.0f);
}

}  // namespace
}  // namespace QuenzaEngine
