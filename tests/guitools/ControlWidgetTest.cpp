// What the slider, scroll and edit box controls pass to their engine widgets
// on every frame in which they are visible.

#include <gtest/gtest.h>

#include "engine/gui/GUIButton.h"
#include "engine/gui/GUIEditBox.h"
#include "engine/gui/GUIScroll.h"
#include "engine/gui/GUISlider.h"
#include "guitools/GUIEditBoxControl.h"
#include "guitools/GUIScrollControl.h"
#include "guitools/GUISliderControl.h"
#include "tests/guitools/WindowFixture.h"

namespace GUITools::TestSupport {
namespace {

using QuenzaEngine::Vector2;

class ControlWidgetTest : public WindowFixture {
protected:
    // The window holds only the given children, so each test reads its own controls.
    ProbeWindow& BuildWith(const std::string& children) {
        InstallDescription("w.xml", "<window name=\"w\">" + children + "</window>");
        return Build("w");
    }
};

TEST_F(ControlWidgetTest, SliderOrientationAndThumbReachTheSliderWhileVisible) {
    ProbeWindow& window = BuildWith(
        "<slider name=\"a\" orientation=\"upright vertical\""
        " toddler_size=\"4 5\" toddler_min_position=\"1 2\""
        " toddler_max_position=\"1 40\" toddler_selection_position=\"7 8\"/>"
        "<slider name=\"b\" orientation=\"Vertical\"/>");
    // sliderControls keeps description order: a at 0, b at 1.
    GUISliderControl* a = window.sliderControls.at(0);
    QuenzaEngine::GUISlider* slider = a->GetSlider();
    EXPECT_EQ(slider->toddlerSize, Vector2(1, 1));  // made before the size is read
    window.Show(true);
    Run(window, 1);
    // a's 'upright vertical' gives orientation 1 while b's capitalised 'Vertical' gives 0.
    EXPECT_EQ(slider->orientation, 1);
    EXPECT_EQ(window.sliderControls.at(1)->GetSlider()->orientation, 0);
    EXPECT_EQ(slider->toddlerSize, Vector2(4, 5));
    EXPECT_EQ(slider->toddlerMinimum, Vector2(1, 2));
    EXPECT_EQ(slider->toddlerMaximum, Vector2(1, 40));
    EXPECT_TRUE(slider->GetToddler()->hasSelectionArea);
    EXPECT_EQ(slider->GetToddler()->selectionPosition, Vector2(7, 8));
    // A selection position alone turns the selection area on, with a zero size.
    EXPECT_EQ(slider->GetToddler()->selectionSize, Vector2(0, 0));

    // Changes by code wait for an update in which the slider is visible.
    window.Show(false);
    Run(window, 1);
    // Set while the window is hidden, the new maximum is held back through the hidden update and
    // reaches the slider on the next visible one.
    a->SetToddlerMaxPosition(Vector2(1, 90));
    Run(window, 1);
    EXPECT_EQ(slider->toddlerMaximum, Vector2(1, 40));
    window.Show(true);
    Run(window, 1);
    EXPECT_EQ(slider->toddlerMaximum, Vector2(1, 90));
}

TEST_F(ControlWidgetTest, ScrollButtonsAndTheirDrawingOrder) {
    ProbeWindow& window = BuildWith(
        "<scroll name=\"plain\" height=\"3\"/>"
        "<scroll name=\"low\" height=\"3\" buttons_alignment=\"lower\""
        " increase_button_position=\"0 90\" increase_button_size=\"10 12\""
        " increase_button_selection_size=\"5 6\"/>"
        "<scroll name=\"capital\" height=\"3\" buttons_alignment=\"Lower\"/>");
    window.Show(true);
    Run(window, 1);
    const QuenzaEngine::GUIScroll* plain = window.GetScroll("w/plain");
    // Without button attributes the buttons keep position 0 0, size 1 1 and no selection area.
    EXPECT_EQ(plain->GetIncreaseButton()->position, Vector2(0, 0));
    EXPECT_EQ(plain->GetIncreaseButton()->size, Vector2(1, 1));
    EXPECT_EQ(plain->GetDecreaseButton()->size, Vector2(1, 1));
    EXPECT_FALSE(plain->GetIncreaseButton()->hasSelectionArea);
    EXPECT_EQ(plain->layer, 3);
    EXPECT_EQ(plain->GetIncreaseButton()->layer, 2);
    // 'Lower' with a capital keeps plain's layering, so the alignment value is matched
    // case-sensitively.
    EXPECT_EQ(window.GetScroll("w/capital")->layer, 3);

    const QuenzaEngine::GUIScroll* low = window.GetScroll("w/low");
    // Lower alignment puts the scroll on layer 4 and both buttons on -1, with a greater depth than
    // the scroll.
    EXPECT_EQ(low->layer, 4);
    EXPECT_EQ(low->GetIncreaseButton()->layer, -1);
    EXPECT_EQ(low->GetDecreaseButton()->layer, -1);
    EXPECT_GT(low->GetIncreaseButton()->depth, low->depth);  // drawn behind the scroll bar
    EXPECT_EQ(low->GetIncreaseButton()->position, Vector2(0, 90));
    EXPECT_EQ(low->GetIncreaseButton()->size, Vector2(10, 12));
    EXPECT_TRUE(low->GetIncreaseButton()->hasSelectionArea);
    EXPECT_EQ(low->GetIncreaseButton()->selectionSize, Vector2(5, 6));

    // Placement by code waits for a visible update.
    GUIScrollControl* control = window.GetScrollControl("w/plain");
    window.Show(false);
    Run(window, 1);
    // DecreaseButton gives a writable placement; a change made while hidden reaches the widget at
    // the next visible update.
    control->DecreaseButton().position = Vector2(3, 4);
    Run(window, 1);
    EXPECT_EQ(plain->GetDecreaseButton()->position, Vector2(0, 0));
    window.Show(true);
    Run(window, 1);
    EXPECT_EQ(plain->GetDecreaseButton()->position, Vector2(3, 4));
}

TEST_F(ControlWidgetTest, EditBoxSettingsReachTheWidgetWhenVisible) {
    ProbeWindow& window = BuildWith(
        "<edit_box name=\"name\" font=\"unknown\""
        " cursor_character=\"|x\" max_character_count=\"12\""
        " max_text_length=\"100\" visible_text_width=\"90\""
        " font_color=\"0 1 0 1\" text_offset=\"2 3\"/>");
    GUIEditBoxControl* control = window.GetEditBoxControl("w/name");
    QuenzaEngine::GUIEditBox* box = control->GetEditBox();
    EXPECT_EQ(box->maxCharacterCount, 255u);  // the description arrives with the first update
    window.Show(true);
    Run(window, 1);
    // An unknown font name leaves no font: index -1 and a null pointer.
    EXPECT_EQ(box->fontIndex, -1);
    EXPECT_EQ(box->font, nullptr);
    EXPECT_EQ(box->cursorCharacter, L'|');
    // Just the first character of cursor_character is taken.
    EXPECT_EQ(box->cursorString, L"|");
    EXPECT_EQ(box->maxCharacterCount, 12u);
    // max_text_length becomes the box's maximum text width.
    EXPECT_FLOAT_EQ(box->maxTextWidth, 100.0f);
    EXPECT_FLOAT_EQ(box->visibleTextWidth, 90.0f);
    EXPECT_EQ(box->fontColor, QuenzaEngine::Color(0, 1, 0, 1));
    EXPECT_EQ(box->textOffset, Vector2(2, 3));

    window.Show(false);
    Run(window, 1);
    // As with the slider and scroll, a count set while hidden waits for the next visible update.
    control->SetMaxCharacterCount(5);
    Run(window, 1);
    EXPECT_EQ(box->maxCharacterCount, 12u);
    window.Show(true);
    Run(window, 1);
    EXPECT_EQ(box->maxCharacterCount, 5u);
}

}  // namespace
}  // namespace GUITools::TestSupport
