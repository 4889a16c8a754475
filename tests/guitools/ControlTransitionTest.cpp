// Showing, hiding and fading controls and whole windows on the test clock,
// in frames of 1/16 s.

#include <gtest/gtest.h>

#include "engine/graphics/AnimationControl.h"
#include "tests/guitools/WindowFixture.h"

namespace GUITools::TestSupport {
namespace {

// The faders the controls name: default runs 0 to 1 over one second, late holds its minimum for
// 0.5 s and then fades at speed 2, hide_late waits 1 s before fading out, by_model follows a model
// animation above a minimum of 0.25, and show_late delays the appearance by 0.25 s.
constexpr char kFaders[] =
    "<faders>"
    "<fader name=\"default\"/>"
    "<fader name=\"late\" fade_offset=\"0.5\" show_speed=\"2\"/>"
    "<fader name=\"hide_late\" hide_offset=\"1\"/>"
    "<fader name=\"by_model\" type=\"model_animation\" min=\"0.25\"/>"
    "<fader name=\"show_late\" show_offset=\"0.25\"/>"
    "</faders>";

class ControlTransitionTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        AddPlainShader("plain");
        InstallDescription("faders.xml", kFaders);
    }
    // Builds window "w" with the attributes, holding the given controls. The
    // window's own element is its first control and the parent of every
    // other: hiding it hides them all, so it carries a whole screen's fade.
    ProbeWindow& BuildWith(const std::string& attributes, const std::string& children = "") {
        // Each call rewrites w.xml, so a test builds just the window it describes.
        InstallDescription("w.xml",
                           "<window name=\"w\" " + attributes + ">" + children + "</window>");
        return Build("w");
    }
    static bool Visible(const GUIControl* control) { return control->GetWindow()->visible; }
    static float Alpha(const GUIControl* control) { return control->GetWindow()->GetAlpha(); }
};

// With no fader, Show changes IsShown at once, but the widget's visibility changes at the next
// update, both when showing and when hiding.
TEST_F(ControlTransitionTest, WithoutFaderAControlAppearsAndGoesOnTheNextUpdate) {
    ProbeWindow& window = BuildWith("", "<window name=\"c\"/>");
    const GUIControl* c = window.GetControl("w/c");
    EXPECT_FALSE(window.IsShown());
    EXPECT_FALSE(Visible(c));
    window.Show(true);
    EXPECT_TRUE(window.IsShown());
    EXPECT_FALSE(Visible(c));  // hidden until the update
    Run(window, 1);
    EXPECT_TRUE(Visible(c));
    window.Show(false);
    EXPECT_TRUE(Visible(c));
    EXPECT_TRUE(window.IsShown());
    Run(window, 1);
    EXPECT_FALSE(Visible(c));
    EXPECT_FALSE(c->IsShown());
    EXPECT_FALSE(window.IsShown());
}

TEST_F(ControlTransitionTest, TheDefaultFaderFadesInAndOutOverOneSecond) {
    ProbeWindow& window = BuildWith("shader=\"plain\" fader=\"default\"");
    const GUIControl* c = window.GetControl("w");
    window.Show(true);
    Run(window, 8);
    EXPECT_TRUE(Visible(c));
    // Eight frames of 1/16 s make half a second, half of the one-second fade.
    EXPECT_NEAR(c->GetFaderValue(), 0.5f, 1e-4);
    EXPECT_NEAR(Alpha(c), 0.5f, 0.01f);  // stored as a byte
    Run(window, 8);
    EXPECT_NEAR(c->GetFaderValue(), 1.0f, 1e-4);
    window.Show(false);
    // The hide starts from the full value and moves on updates alone.
    EXPECT_EQ(c->GetFaderValue(), 1.0f);
    Run(window, 8);
    EXPECT_NEAR(c->GetFaderValue(), 0.5f, 1e-4);
    EXPECT_TRUE(Visible(c));
    EXPECT_TRUE(c->IsShown());  // still fading out
    EXPECT_TRUE(window.IsShown());
    // After fifteen frames of the hide the fader is at 1/16 and the control still counts as shown;
    // the sixteenth frame reaches 0 and hides the control and the window.
    Run(window, 7);
    EXPECT_TRUE(c->IsShown());
    Run(window, 1);
    EXPECT_FALSE(Visible(c));
    EXPECT_FALSE(c->IsShown());
    EXPECT_FALSE(window.IsShown());
}

TEST_F(ControlTransitionTest, AFadeOffsetHoldsTheMinimumBeforeAFasterFade) {
    ProbeWindow& window = BuildWith("shader=\"plain\" fader=\"late\"");
    const GUIControl* c = window.GetControl("w");
    window.Show(true);
    Run(window, 8);  // 0.5 s: visible from the first frame, still at the minimum
    EXPECT_TRUE(Visible(c));
    EXPECT_NEAR(c->GetFaderValue(), 0.0f, 1e-4);
    Run(window, 4);  // 0.75 s: half way at speed 2
    EXPECT_NEAR(c->GetFaderValue(), 0.5f, 1e-4);
    Run(window, 4);  // 1 s: at the maximum
    EXPECT_NEAR(c->GetFaderValue(), 1.0f, 1e-4);
    EXPECT_NEAR(Alpha(c), 1.0f, 1e-4);
}

TEST_F(ControlTransitionTest, AHideOffsetKeepsTheAlphaBeforeTheFadeOut) {
    ProbeWindow& window = BuildWith("shader=\"plain\" fader=\"hide_late\"");
    const GUIControl* c = window.GetControl("w");
    window.Show(true);
    Run(window, 16);
    window.Show(false);
    // For fifteen frames after the hide the alpha stays at 1; the frame on which the one-second
    // offset ends already takes a step of 1/16.
    Run(window, 15);
    EXPECT_TRUE(Visible(c));
    EXPECT_NEAR(Alpha(c), 1.0f, 1e-4);
    Run(window, 1);  // the offset has elapsed: the first fade step
    EXPECT_NEAR(c->GetFaderValue(), 1.0f - 1.0f / 16, 1e-4);
    // Fourteen more steps leave 1/16, still visible; the fifteenth reaches 0.
    Run(window, 14);
    EXPECT_TRUE(Visible(c));
    Run(window, 1);
    EXPECT_FALSE(Visible(c));
}

TEST_F(ControlTransitionTest, AShowOffsetDelaysTheAppearance) {
    ProbeWindow& window = BuildWith("fader=\"show_late\"");
    const GUIControl* c = window.GetControl("w");
    window.Show(true);
    // show_late needs four frames for its 0.25 s; during the first three the control counts as
    // shown but its widget stays hidden.
    Run(window, 3);
    EXPECT_FALSE(Visible(c));
    EXPECT_TRUE(c->IsShown());
    Run(window, 1);
    EXPECT_TRUE(Visible(c));
}

TEST_F(ControlTransitionTest, AModelFaderWithoutAnimationShowsAtTheMinimumAndHidesAtOnce) {
    ProbeWindow& window = BuildWith("shader=\"plain\" fader=\"by_model\"");
    const GUIControl* c = window.GetControl("w");
    window.Show(true);
    // With no model animation to follow, the fader jumps to its minimum of 0.25 and stays there,
    // and a hide takes one update.
    Run(window, 1);
    EXPECT_TRUE(Visible(c));
    EXPECT_NEAR(c->GetFaderValue(), 0.25f, 1e-4);
    EXPECT_NEAR(Alpha(c), 0.25f, 0.01f);
    Run(window, 10);
    EXPECT_NEAR(c->GetFaderValue(), 0.25f, 1e-4);
    window.Show(false);
    Run(window, 1);
    EXPECT_FALSE(Visible(c));
}

TEST_F(ControlTransitionTest, AModelFaderFollowsTheAnimationsProgress) {
    AddAnimatedModel("door", 4.0f);  // a quarter of the way per frame of 1/16 s
    ProbeWindow& window = BuildWith("model=\"door\" fader=\"by_model\"");
    const GUIControl* c = window.GetControl("w");
    window.Show(true);
    Run(window, 1);
    EXPECT_NEAR(c->GetFaderValue(), 0.25f, 1e-4);  // the minimum at the first frame
    Run(window, 1);
    // The first frame starts the play without moving it; each later frame adds 0.25 of progress,
    // mapped to 0.25 + progress * 0.75, so five frames reach 1.
    EXPECT_NEAR(c->GetFaderValue(), 0.25f + 0.25f * 0.75f, 1e-4);
    Run(window, 4);
    EXPECT_NEAR(c->GetFaderValue(), 1.0f, 1e-4);
    window.Show(false);
    // The backward play also spends its first frame starting, so three frames take the progress
    // from 1 to 0.5, and three more reach 0 and hide the control.
    Run(window, 3);  // backward, half way back
    EXPECT_NEAR(c->GetFaderValue(), 0.25f + 0.5f * 0.75f, 1e-4);
    EXPECT_TRUE(Visible(c));
    Run(window, 3);
    EXPECT_FALSE(Visible(c));
}

TEST_F(ControlTransitionTest, ActionsMapTheWindowsRequests) {
    ProbeWindow& window =
        BuildWith("hide_action=\"keep\"",
                  "<window name=\"stays\" show_action=\"keep\"/>"
                  "<window name=\"reverse\" show_action=\"hide\" hide_action=\"show\"/>");
    // hide_action keep leaves w shown after the hide, so the window stays shown; stays, with
    // show_action keep, is not shown by the window's show, and reverse hides on the show and
    // appears on the hide.
    const GUIControl* stays = window.GetControl("w/stays");
    const GUIControl* reverse = window.GetControl("w/reverse");
    window.Show(true);
    Run(window, 2);
    EXPECT_FALSE(Visible(stays));
    EXPECT_FALSE(Visible(reverse));
    window.Show(false);
    Run(window, 2);
    EXPECT_TRUE(Visible(window.GetControl("w")));
    EXPECT_FALSE(Visible(stays));
    EXPECT_TRUE(Visible(reverse));
    EXPECT_TRUE(window.IsShown());
}

TEST_F(ControlTransitionTest, TheWindowHidesAfterItsLastEnabledControl) {
    ProbeWindow& window = BuildWith("fader=\"default\"", "<window name=\"quick\"/>");
    window.Show(true);
    // The child without a fader goes on the first frame of the hide, while w's own default fade
    // holds the window shown for the full sixteen frames.
    Run(window, 16);
    window.Show(false);
    Run(window, 1);
    EXPECT_FALSE(Visible(window.GetControl("w/quick")));
    EXPECT_TRUE(window.IsShown());
    Run(window, 14);
    EXPECT_TRUE(window.IsShown());
    Run(window, 1);
    EXPECT_FALSE(window.IsShown());
}

TEST_F(ControlTransitionTest, DisablingHidesAtOnceAndEnablingWaitsForTheNextShow) {
    ProbeWindow& window = BuildWith("", "<window name=\"slow\" fader=\"default\"/>");
    GUIControl* slow = window.GetControl("w/slow");
    window.Show(true);
    Run(window, 16);
    ASSERT_TRUE(Visible(slow));
    // Disabling hides the widget inside EnableControl, without an update, even while the default
    // fader is at full.
    window.EnableControl("w/slow", false);
    EXPECT_FALSE(Visible(slow));
    EXPECT_FALSE(window.IsControlEnabled(slow));
    EXPECT_FALSE(slow->IsShown());
    // A disabled control keeps no window open, even when shown by code.
    slow->Show(true, false);
    EXPECT_TRUE(slow->IsShown());
    // The window's hide ends after one update, although the disabled control was shown by code.
    window.Show(false);
    Run(window, 1);
    EXPECT_FALSE(window.IsShown());

    window.EnableControl(slow, true);
    EXPECT_TRUE(window.IsControlEnabled("w/slow"));
    slow->Show(false, false);
    Run(window, 1);
    EXPECT_FALSE(Visible(slow));  // enabling alone shows nothing
    window.Show(true);
    Run(window, 1);
    EXPECT_TRUE(Visible(slow));
    EXPECT_EQ(LogText(), "");
}

TEST_F(ControlTransitionTest, ADisabledControlIsLeftOutOfShowRequests) {
    ProbeWindow& window = BuildWith("", "<window name=\"a\"/><window name=\"b\"/>");
    // b is disabled before the first show, so the window's show leaves it hidden while a appears.
    window.EnableControl("w/b", false);
    window.Show(true);
    Run(window, 2);
    EXPECT_TRUE(Visible(window.GetControl("w/a")));
    EXPECT_FALSE(Visible(window.GetControl("w/b")));
}

TEST_F(ControlTransitionTest, ShowingAgainRestartsTheTransition) {
    ProbeWindow& window = BuildWith("fader=\"show_late\"");
    const GUIControl* c = window.GetControl("w");
    window.Show(true);
    Run(window, 6);
    ASSERT_TRUE(Visible(c));
    // A second show after the first has finished hides the widget at once and starts the 0.25 s
    // offset again: hidden for three frames, visible on the fourth.
    window.Show(true);
    EXPECT_FALSE(Visible(c));
    Run(window, 3);
    EXPECT_FALSE(Visible(c));
    Run(window, 1);
    EXPECT_TRUE(Visible(c));
}

TEST_F(ControlTransitionTest, AHideBelowAHiddenParentCompletesWithoutFade) {
    ProbeWindow& window =
        BuildWith("", "<window name=\"p\"><window name=\"c\" fader=\"default\"/></window>");
    GUIControl* parent = window.GetControl("w/p");
    GUIControl* c = window.GetControl("w/p/c");
    window.Show(true);
    Run(window, 16);
    // The parent's shown flag is cleared directly, with no hide of the parent, to set up a hide
    // beneath a hidden parent.
    parent->GetWindow()->RemoveFlags(QuenzaEngine::GUIWindowShown);
    c->Show(false, false);
    // The hide request alone leaves the flag set; the next Update clears it without running the
    // default fade.
    EXPECT_NE(c->GetWindow()->flags & QuenzaEngine::GUIWindowShown, 0u);
    c->Update();
    EXPECT_EQ(c->GetWindow()->flags & QuenzaEngine::GUIWindowShown, 0u);
}

TEST_F(ControlTransitionTest, AWindowModelPlaysForwardWhenShownAndBackwardBeforeHiding) {
    AddAnimatedModel("door", 4.0f);  // two frames: a quarter second each way
    ProbeWindow& window = BuildWith("model=\"door\"", "<button name=\"knob\" model=\"door\"/>");
    GUIControl* door = window.GetControl("w");
    QuenzaEngine::AnimationControl* animation = door->GetWidgetAnimation();
    ASSERT_NE(animation, nullptr);
    // The button built with the same model gets no widget animation from it.
    EXPECT_EQ(window.GetControl("w/knob")->GetWidgetAnimation(), nullptr);
    window.Show(true);
    Run(window, 1);
    EXPECT_EQ(animation->GetCurrentAnimation(), GUIControl::kForwardAnimation);
    EXPECT_TRUE(animation->IsPlaying());
    // Seven frames, past the quarter second of forward play, leave the animations finished.
    Run(window, 6);
    EXPECT_TRUE(door->AreAnimationsFinished());
    window.Show(false);
    Run(window, 1);
    EXPECT_EQ(animation->GetCurrentAnimation(), GUIControl::kBackwardAnimation);
    EXPECT_TRUE(Visible(door));  // until the backward play has ended
    Run(window, 6);
    EXPECT_FALSE(Visible(door));
    EXPECT_FALSE(window.IsShown());
}

TEST_F(ControlTransitionTest, FrameRangesAreCutToTheModel) {
    AddAnimatedModel("door", 4.0f);
    ProbeWindow& window = BuildWith(
        "",
        "<window name=\"one\" model=\"door\" model_start_frame=\"1\" model_end_frame=\"1\"/>"
        "<window name=\"cut\" model=\"door\" model_end_frame=\"9\"/>"
        "<window name=\"past\" model=\"door\" model_start_frame=\"5\" model_end_frame=\"3\"/>");
    const GUIControl* one = window.GetControl("w/one");
    // A one-frame range, start 1 and end 1, yields no widget animation, as does a start past the
    // end; an end of 9 beyond the model's frames is cut and still yields one.
    EXPECT_EQ(one->GetWidgetAnimation(), nullptr);
    EXPECT_NE(window.GetControl("w/cut")->GetWidgetAnimation(), nullptr);
    EXPECT_EQ(window.GetControl("w/past")->GetWidgetAnimation(), nullptr);
    // The single frame is shown and stays: nothing plays when shown.
    window.Show(true);
    Run(window, 3);
    EXPECT_TRUE(one->AreAnimationsFinished());
    // The single frame stays on screen: the model's animation position holds at frame 1.
    EXPECT_FLOAT_EQ(one->GetWindow()->model->GetAnimationControl().GetPosition(), 1.0f);
}

TEST_F(ControlTransitionTest, AnAnimatorModelMovesTheControlAndHoldsItsHide) {
    // Two frames whose boxes start at (0, 0) and at (100, 50), played at four
    // frames a second: the control rides the box's lower corner.
    Tools::ModelFile file;
    file.flags = Tools::kModelMorph | QuenzaEngine::ModelTriangleList;
    file.frameCount = 2;
    file.speed = 4.0f;
    file.indices = {0, 1, 2};
    file.vertices.resize(6);
    file.boxes = {{{0, 0, 0}, {1, 1, 0}}, {{100, 50, 0}, {101, 51, 0}}};
    InstallData("ui\\mover.mdl", Tools::EncodeModelFile(file));
    keeper->AddModelResource("ui/mover", "ui\\mover.mdl", false, true, 4.0f, false, true, false);
    ProbeWindow& window = BuildWith("",
                                    "<window name=\"c\" position=\"10 20\""
                                    " animator_model=\"mover\"/>");
    GUIControl* c = window.GetControl("w/c");
    ASSERT_NE(c->GetAnimatorAnimation(), nullptr);
    window.Show(true);
    Run(window, 1);
    EXPECT_FALSE(c->AreAnimationsFinished());
    Run(window, 6);
    EXPECT_TRUE(c->AreAnimationsFinished());
    // The control's own position 10 20 plus the last box's lower corner 100 50 gives 110 70.
    EXPECT_EQ(c->GetWindow()->position, QuenzaEngine::Vector2(110, 70));
    // Hiding the control alone: it stays until the animator has played back.
    c->Show(false, false);
    Run(window, 1);
    EXPECT_TRUE(Visible(c));
    // The animator plays back over the same seven frames as forward before the widget hides.
    Run(window, 6);
    EXPECT_FALSE(Visible(c));
}

}  // namespace
}  // namespace GUITools::TestSupport
