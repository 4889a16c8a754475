// Sliders and scroll bars driven through the real input path: the value
// under a dragged toddler (also inverted), the clamped value count, the
// toddler's picture placed at the value, and the scroll buttons' repeat.

#include <gtest/gtest.h>

#include "WidgetTestSupport.h"
#include "engine/graphics/Model.h"
#include "engine/gui/GUIScroll.h"
#include "engine/gui/GUISlider.h"

namespace QuenzaEngine {
namespace {

using namespace TestSupport;

class GUISliderTest : public WidgetFixture {
protected:
    // A horizontal slider at x 50 whose toddler (20 x 20) runs from x 0 to
    // 100 over 11 values.
    GUISlider* MakeSlider() {
        GUISlider* slider =
            gui->CreateSlider(1, Vector2(50, 100), Vector2(120, 20), nullptr, nullptr, 0,
                              Vector2(0, 0), Vector2(100, 0), 11, nullptr);
        slider->CreateToddler(Vector2(20, 20), nullptr, nullptr);
        return slider;
    }
    // Grabs the toddler at the track's start.
    void Grab() {
        MoveTo(60, 110);
        Frame();
        LeftButton(true);
        Frame();
    }
    // Drags to x and answers the value.
    std::uint32_t DragTo(GUISlider& slider, float x) {
        MoveTo(x, 110);
        Frame();
        return slider.GetPosition();
    }
};

TEST_F(GUISliderTest, DraggedToddlerPicksTheNearestValue) {
    Start();
    GUISlider* slider = MakeSlider();
    slider->SetPosition(3);
    Grab();
    EXPECT_TRUE(slider->IsDragging());
    EXPECT_EQ(slider->GetPosition(), 0u);
    EXPECT_EQ(DragTo(*slider, 106), 5u);  // t = 0.46, f = 4.6
    EXPECT_EQ(DragTo(*slider, 104), 4u);
    EXPECT_EQ(DragTo(*slider, 30), 0u);
    EXPECT_EQ(DragTo(*slider, 500), 10u);

    slider->inverted = true;
    EXPECT_EQ(DragTo(*slider, 104), 6u);
    EXPECT_EQ(DragTo(*slider, 30), 10u);

    LeftButton(false);
    Frame();
    EXPECT_FALSE(slider->IsDragging());
    EXPECT_EQ(DragTo(*slider, 104), 10u);  // no longer held
}

// On a 3-value slider a quarter of the track lies exactly half way between
// values 0 and 1: the half rounds up.
TEST_F(GUISliderTest, ExactlyHalfWayRoundsUp) {
    Start();
    GUISlider* slider = gui->CreateSlider(1, Vector2(50, 100), Vector2(120, 20), nullptr, nullptr,
                                          0, Vector2(0, 0), Vector2(100, 0), 3, nullptr);
    slider->CreateToddler(Vector2(20, 20), nullptr, nullptr);
    Grab();
    EXPECT_EQ(DragTo(*slider, 85), 1u);  // t = (85 - 50 - 10) / 100 = 0.25, f = 0.5
    EXPECT_EQ(DragTo(*slider, 84), 0u);
    EXPECT_EQ(DragTo(*slider, 135), 2u);  // f = 1.5
}

TEST_F(GUISliderTest, TrackWithoutLengthJumpsBetweenTheEnds) {
    Start();
    GUISlider* slider = gui->CreateSlider(1, Vector2(50, 100), Vector2(120, 20), nullptr, nullptr,
                                          0, Vector2(40, 0), Vector2(40, 0), 3, nullptr);
    slider->CreateToddler(Vector2(20, 20), nullptr, nullptr);
    MoveTo(95, 110);
    Frame();
    LeftButton(true);
    Frame();
    EXPECT_EQ(slider->GetPosition(), 0u);  // t = (95 - 50 - 40 - 10) / 1 < 0
    EXPECT_EQ(DragTo(*slider, 101), 2u);
    EXPECT_EQ(DragTo(*slider, 99), 0u);
}

TEST_F(GUISliderTest, VerticalSliderRunsAlongY) {
    Start();
    GUISlider* slider = gui->CreateSlider(1, Vector2(100, 50), Vector2(20, 120), nullptr, nullptr,
                                          1, Vector2(0, 0), Vector2(0, 100), 11, nullptr);
    slider->CreateToddler(Vector2(20, 20), nullptr, nullptr);
    MoveTo(110, 60);
    Frame();
    LeftButton(true);
    Frame();
    MoveTo(110, 106);
    Frame();
    EXPECT_EQ(slider->GetPosition(), 5u);
}

TEST_F(GUISliderTest, ValueCountAndPositionAreClamped) {
    Start();
    GUISlider* slider = MakeSlider();
    slider->SetPosition(20);
    EXPECT_EQ(slider->GetPosition(), 10u);
    slider->SetValueCount(0);
    EXPECT_EQ(slider->GetValueCount(), 2u);
    EXPECT_EQ(slider->GetPosition(), 1u);
    slider->SetValueCount(1);
    EXPECT_EQ(slider->GetValueCount(), 2u);
    slider->SetValueCount(10);
    slider->SetPosition(7);
    slider->SetValueCount(5);
    EXPECT_EQ(slider->GetPosition(), 4u);
}

TEST_F(GUISliderTest, ToddlerPictureStandsAtTheValue) {
    Start();
    GUISlider* slider = MakeSlider();
    const ShaderDescriptor plain;
    slider->CreateToddler(Vector2(20, 20), nullptr, &plain);
    GUIButton* toddler = slider->GetToddler();
    ASSERT_NE(toddler->model, nullptr);
    // The toddler's window spans the whole track.
    EXPECT_EQ(toddler->position, Vector2(0, 0));
    EXPECT_EQ(toddler->size, Vector2(120, 20));
    slider->SetPosition(5);
    Frame();
    const BoundingVolume& box = toddler->model->GetBoundingVolume();
    EXPECT_NEAR(box.worldMinimum.x, 100.0f, 1e-3f);
    EXPECT_NEAR(box.worldMaximum.x, 120.0f, 1e-3f);
    EXPECT_NEAR(box.worldMinimum.y, 100.0f, 1e-3f);
    slider->inverted = true;
    slider->SetPosition(10);
    Frame();
    EXPECT_NEAR(toddler->model->GetBoundingVolume().worldMinimum.x, 50.0f, 1e-3f);

    slider->SetToddlerMaxPosition(Vector2(60, 0));
    EXPECT_EQ(toddler->size, Vector2(80, 20));
}

TEST_F(GUISliderTest, DisabledSliderIgnoresTheMouse) {
    Start();
    GUISlider* slider = MakeSlider();
    slider->SetEnabled(false);
    EXPECT_EQ(slider->state, GUISliderDisabled);
    EXPECT_EQ(slider->GetToddler()->state, GUIButtonDisabled);
    Grab();
    EXPECT_FALSE(slider->IsDragging());
    EXPECT_EQ(DragTo(*slider, 150), 0u);
    EXPECT_FALSE(slider->UpdateInput(Vector2(60, 110), true, true));
    slider->SetEnabled(true);
    Frame();
    EXPECT_EQ(slider->state, GUISliderHighlighted);
}

class GUIScrollTest : public WidgetFixture {
protected:
    // A horizontal scroll bar at x 300 of 10 values: the decrease button on
    // x 300..320, the toddler's track on 320..480, the increase button on 480..500.
    GUIScroll* MakeScroll() {
        GUIScroll* scroll =
            gui->CreateScroll(1, Vector2(300, 100), Vector2(200, 20), nullptr, nullptr, 0,
                              Vector2(20, 0), Vector2(140, 0), 10, nullptr);
        scroll->CreateToddler(Vector2(20, 20), nullptr, nullptr);
        scroll->CreateIncreaseButton(Vector2(180, 0), Vector2(20, 20), nullptr, nullptr);
        scroll->CreateDecreaseButton(Vector2(0, 0), Vector2(20, 20), nullptr, nullptr);
        return scroll;
    }
    static constexpr float kIncreaseX = 490;
    static constexpr float kDecreaseX = 310;

    // Presses the button at x; the press frame is the first frame of holding.
    void Press(float x) {
        MoveTo(x, 110);
        Frame();
        LeftButton(true);
        Frame();
    }
    // The values after each of n further frames of 0.05 s.
    std::vector<std::uint32_t> Hold(GUIScroll& scroll, int n) {
        std::vector<std::uint32_t> values;
        for (int i = 0; i < n; ++i) {
            Frame(0.05);
            values.push_back(scroll.GetPosition());
        }
        return values;
    }
};

TEST_F(GUIScrollTest, HeldButtonStepsAtOnceThenEveryFifteenHundredths) {
    Start();
    GUIScroll* scroll = MakeScroll();
    Press(kIncreaseX);
    EXPECT_EQ(scroll->GetPosition(), 1u);
    EXPECT_TRUE(scroll->IsDragging());
    EXPECT_EQ(Hold(*scroll, 7), (std::vector<std::uint32_t>{1, 1, 2, 2, 2, 3, 3}));

    // Off the button the repetition pauses and the timer resets, so the
    // next step comes as soon as the cursor is back.
    MoveTo(400, 300);
    Frame();
    EXPECT_FLOAT_EQ(scroll->repeatTimer, 0.0f);
    EXPECT_EQ(scroll->GetPosition(), 3u);
    MoveTo(kIncreaseX, 110);
    Frame();
    EXPECT_EQ(scroll->GetPosition(), 4u);
}

TEST_F(GUIScrollTest, SteppingStopsAtTheEnds) {
    Start();
    GUIScroll* scroll = MakeScroll();
    scroll->SetPosition(8);
    Press(kIncreaseX);
    EXPECT_EQ(Hold(*scroll, 9).back(), 9u);
    LeftButton(false);
    Frame();

    // A step larger than the value stops at 0 instead of wrapping around.
    scroll->step = 3;
    scroll->SetPosition(1);
    Press(kDecreaseX);
    EXPECT_EQ(scroll->GetPosition(), 0u);
    EXPECT_EQ(Hold(*scroll, 4).back(), 0u);
}

TEST_F(GUIScrollTest, InvertedBarIncreasesDownwards) {
    Start();
    GUIScroll* scroll = MakeScroll();
    scroll->inverted = true;
    scroll->SetPosition(5);
    Press(kIncreaseX);
    EXPECT_EQ(scroll->GetPosition(), 4u);
    LeftButton(false);
    Frame();
    Press(kDecreaseX);
    EXPECT_EQ(scroll->GetPosition(), 5u);
}

TEST_F(GUIScrollTest, DisabledBarForgetsItsRepeat) {
    Start();
    GUIScroll* scroll = MakeScroll();
    Press(kIncreaseX);
    Frame(0.03);
    EXPECT_GT(scroll->repeatTimer, -0.15f);
    scroll->SetEnabled(false);
    EXPECT_EQ(scroll->GetIncreaseButton()->state, GUIButtonDisabled);
    EXPECT_EQ(scroll->GetDecreaseButton()->state, GUIButtonDisabled);
    const std::uint32_t held = scroll->GetPosition();
    Frame();
    EXPECT_FLOAT_EQ(scroll->repeatTimer, 0.0f);
    EXPECT_EQ(Hold(*scroll, 5).back(), held);
}

}  // namespace
}  // namespace QuenzaEngine
