// Building windows from their descriptions: templates, same-named children,
// the language filter, faders, attributes and the fatal description errors.

#include <gtest/gtest.h>

#include "engine/gui/GUIButton.h"
#include "engine/gui/GUIScroll.h"
#include "engine/gui/GUISlider.h"
#include "guitools/GUIButtonControl.h"
#include "guitools/GUICheckBoxControl.h"
#include "guitools/GUIEditBoxControl.h"
#include "guitools/GUIScrollControl.h"
#include "guitools/GUISliderControl.h"
#include "guitools/GUITextControl.h"
#include "guitools/GUIWindowControl.h"
#include "tests/guitools/WindowFixture.h"

namespace GUITools::TestSupport {
namespace {

using QuenzaEngine::Vector2;

// Windows in these tests are built by name from the installed description set.
class ParseWindowTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        InstallDescriptions("windows/parse");
    }
};

// Names list every control in pre-order with its parent's path as a prefix.
TEST_F(ParseWindowTest, ControlsComeInPreOrderThroughTemplatesAndFilters) {
    ProbeWindow& window = Build("panel");
    // The window's own children first, then its templates'; the second "ok",
    // the French subtree and the fader element make nothing.
    EXPECT_EQ(Names(window),
              (std::vector<std::string>{"panel", "panel/ok", "panel/ok/caption", "panel/ok/icon",
                                        "panel/en_only", "panel/en_only/inner", "panel/faded",
                                        "panel/unfaded", "panel/sound", "panel/volume"}));
    EXPECT_NE(window.GetWindowControl("panel"), nullptr);
    EXPECT_NE(window.GetButtonControl("panel/ok"), nullptr);
    EXPECT_NE(window.GetTextControl("panel/ok/caption"), nullptr);
    EXPECT_NE(window.GetCheckBoxControl("panel/sound"), nullptr);
    // The checkbox is not counted as a slider, so only "panel/volume" appears in the slider list.
    ASSERT_EQ(window.sliderControls.size(), 1u);
    EXPECT_EQ(window.sliderControls[0]->GetName(), "panel/volume");
    EXPECT_EQ(window.sliderControls[0]->GetOrientation(), "vertical");
    // The French subtree is left out by the language filter, so no control of that name exists.
    EXPECT_FALSE(window.HasWindowControl("panel/fr_only"));
    EXPECT_EQ(LogText(), "");
}

TEST_F(ParseWindowTest, AnElementWinsOverItsTemplatesAndTheirsOverTheParentTemplates) {
    ProbeWindow& window = Build("panel");
    const GUIControl* panel = window.GetControl("panel");
    EXPECT_EQ(panel->GetPosition(), Vector2(10, 20));  // its own over the template's (0, 0)
    EXPECT_EQ(panel->GetSize(), Vector2(300, 200));    // from its template
    EXPECT_EQ(panel->GetLayer(), 2);                   // its own over the template's template's 5
    EXPECT_EQ(panel->GetShowAction(), "keep");         // the nearer template wins
    EXPECT_EQ(panel->GetHideAction(), "hide");         // nobody sets it: the default

    // "ok": the window's own child, then its template, then the template's "ok".
    const GUIControl* ok = window.GetControl("panel/ok");
    EXPECT_EQ(ok->GetPosition(), Vector2(1, 1));
    EXPECT_EQ(ok->GetSize(), Vector2(7, 7));
    EXPECT_EQ(ok->GetHideAction(), "none");
    // Nested controls hang below their parent's widget.
    EXPECT_EQ(window.GetControl("panel/ok/icon")->GetWindow()->parent, ok->GetWindow());
    // A top-level control's widget hangs directly below the window's root widget.
    EXPECT_EQ(panel->GetWindow()->parent, window.GetRootWindow());
}

TEST_F(ParseWindowTest, SelectionAreasAndFaders) {
    ProbeWindow& window = Build("panel");
    const GUIControl* icon = window.GetControl("panel/ok/icon");
    // The icon has a selection area from its position alone; its size reads zero.
    EXPECT_TRUE(icon->HasSelectionArea());
    EXPECT_EQ(icon->GetSelectionPosition(), Vector2(3, 4));
    EXPECT_EQ(icon->GetSelectionSize(), Vector2(0, 0));
    EXPECT_FALSE(window.GetControl("panel/ok")->HasSelectionArea());

    // The first fader of that name in the table, every attribute read.
    const GUIControl* faded = window.GetControl("panel/faded");
    EXPECT_EQ(faded->GetFader(), "slow");
    EXPECT_EQ(faded->GetFaderType(), "timed");
    EXPECT_FLOAT_EQ(faded->GetShowSpeed(), 0.5f);
    EXPECT_FLOAT_EQ(faded->GetHideSpeed(), 4.0f);
    EXPECT_FLOAT_EQ(faded->GetFaderMin(), 0.2f);
    EXPECT_FLOAT_EQ(faded->GetFaderMax(), 0.9f);
    EXPECT_FLOAT_EQ(faded->GetFadeOffset(), 0.1f);
    EXPECT_FLOAT_EQ(faded->GetShowOffset(), 0.2f);
    EXPECT_FLOAT_EQ(faded->GetHideOffset(), 0.3f);
    // A fader without attributes keeps the control's defaults; an empty
    // fader attribute gives none.
    const GUIControl* sound = window.GetControl("panel/sound");
    EXPECT_EQ(sound->GetFader(), "plain");
    EXPECT_EQ(sound->GetFaderType(), "timed");
    EXPECT_FLOAT_EQ(sound->GetShowSpeed(), 1.0f);
    // An empty fader attribute leaves the control with no fader name.
    EXPECT_EQ(window.GetControl("panel/unfaded")->GetFader(), "");
}

TEST_F(ParseWindowTest, DescriptionErrorsEndTheRunWithTheirText) {
    const std::string prefix = "(GUIWindowBase::ParseControls): ";
    // Each case names a window whose description is refused, and gives the exact text the run ends
    // with.
    const struct {
        const char* window;
        std::string text;
    } cases[] = {
        {"bad_tag", prefix + "Unknown \"label\" control type"},
        {"bad_fader", prefix + "Unknown \"nowhere\" fader"},
        {"no_name", prefix + "Failed to find attribute \"name\" in node with \"button\" name"},
        {"missing", prefix + "Unknown \"missing\" window"},
        {"self", prefix + "The \"self\" template names itself"},
        {"loop_a", prefix + "The \"loop_b\" template names itself"},
        {"bad_count",
         prefix + "The \"bad_count/name\" control's \"max_character_count\" is negative"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        // The log is cleared for every case, so each comparison sees only that case's abort line.
        FreshLog();
        EXPECT_EQ(BuildError(c.window), c.text);
        // The aborting text is logged once, with the "PROGRAM ABORTING: " prefix and a newline.
        EXPECT_EQ(LogText(), "PROGRAM ABORTING: " + c.text + "\n");
    }
    // A template among its own children nests without end: stopped by depth.
    EXPECT_NE(BuildError("nest").find("nests too deep"), std::string::npos);
    // Nothing of a refused window is left behind.
    EXPECT_EQ(gui->GetWindows().GetLiveCount(), 0);
    EXPECT_EQ(gui->GetButtons().GetLiveCount(), 0);
    EXPECT_EQ(gui->GetEditBoxes().GetLiveCount(), 0);
}

TEST_F(ParseWindowTest, KindAttributesReachTheirControls) {
    InstallDescription("kinds.xml",
                       "<window name=\"kinds\">"
                       "<slider name=\"plain\"/>"
                       "<slider name=\"tall\" orientation=\"upright vertical\" toddler_size=\"4 5\""
                       " toddler_min_position=\"1 2\" toddler_max_position=\"3 40\""
                       " toddler_selection_size=\"6 7\"/>"
                       "<edit_box name=\"empty_cursor\" cursor_character=\"\"/>"
                       "<edit_box name=\"name\" cursor_character=\"ab\" max_character_count=\"12\""
                       " max_text_length=\"100\" visible_text_width=\"90\" font=\"unknown\""
                       " text_offset=\"2 3\" font_color=\"1 0 0\"/>"
                       "<scroll name=\"list\" buttons_alignment=\"Lower\" toddler_model=\"\""
                       " increase_button_position=\"0 90\" increase_button_size=\"10 10\""
                       " decrease_button_selection_position=\"1 1\"/>"
                       "</window>");
    ProbeWindow& window = Build("kinds");
    // A slider with no attributes has no toddler model or shader, toddler UV and size of 1 by 1,
    // and no toddler selection area.
    const GUISliderControl* plain = window.sliderControls.at(0);
    EXPECT_EQ(plain->GetToddlerModelName(), "");
    EXPECT_EQ(plain->GetToddlerShaderName(), "");
    EXPECT_EQ(plain->GetToddlerUV(), Vector2(1, 1));
    EXPECT_EQ(plain->GetToddlerSize(), Vector2(1, 1));
    EXPECT_FALSE(plain->HasToddlerSelectionArea());
    const GUISliderControl* tall = window.sliderControls.at(1);
    EXPECT_EQ(tall->GetToddlerSize(), Vector2(4, 5));
    EXPECT_EQ(tall->GetToddlerMinPosition(), Vector2(1, 2));
    EXPECT_EQ(tall->GetToddlerMaxPosition(), Vector2(3, 40));
    // Giving toddler_selection_size is enough to give the toddler a selection area.
    EXPECT_TRUE(tall->HasToddlerSelectionArea());

    // An empty cursor_character gives a space, and a longer one keeps only its first character.
    EXPECT_EQ(window.GetEditBoxControl("kinds/empty_cursor")->GetCursorCharacter(), L' ');
    const GUIEditBoxControl* name = window.GetEditBoxControl("kinds/name");
    EXPECT_EQ(name->GetCursorCharacter(), L'a');
    EXPECT_EQ(name->GetMaxCharacterCount(), 12);
    EXPECT_FLOAT_EQ(name->GetMaxTextLength(), 100.0f);
    EXPECT_FLOAT_EQ(name->GetVisibleTextWidth(), 90.0f);
    // An unknown font name gives font index -1 rather than an error.
    EXPECT_EQ(name->GetFontIndex(), -1);
    EXPECT_EQ(name->GetTextOffset(), Vector2(2, 3));
    // A three-number font_color leaves alpha at 0.
    EXPECT_EQ(name->GetFontColor(), QuenzaEngine::Color(1, 0, 0, 0));

    // A scroll is held in the scroll list only, with the slider's attributes too.
    GUIScrollControl* list = window.GetScrollControl("kinds/list");
    ASSERT_NE(list, nullptr);
    // The scroll does not join the slider list, which still holds only the two sliders.
    EXPECT_EQ(window.sliderControls.size(), 2u);
    EXPECT_EQ(list->GetButtonsAlignment(), "Lower");
    EXPECT_EQ(list->IncreaseButton().position, Vector2(0, 90));
    EXPECT_EQ(list->IncreaseButton().size, Vector2(10, 10));
    // Position and size alone give a scroll button no selection area; a selection position alone
    // gives one, with its size left at 1 by 1.
    EXPECT_FALSE(list->IncreaseButton().hasSelectionArea);
    EXPECT_TRUE(list->DecreaseButton().hasSelectionArea);
    EXPECT_EQ(list->DecreaseButton().size, Vector2(1, 1));
    EXPECT_NE(list->GetScroll()->GetIncreaseButton(), nullptr);
    // The engine scroll the control holds is the same one the window returns by the control's
    // name.
    EXPECT_EQ(window.GetScroll("kinds/list"), list->GetScroll());
}

}  // namespace
}  // namespace GUITools::TestSupport
