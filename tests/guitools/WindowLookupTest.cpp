// Finding controls and engine widgets of a built window by full name, and
// the errors an unknown name logs.

#include <gtest/gtest.h>

#include "engine/gui/GUIButton.h"
#include "engine/gui/GUICheckBox.h"
#include "engine/gui/GUIEditBox.h"
#include "engine/gui/GUIScroll.h"
#include "guitools/GUIButtonControl.h"
#include "guitools/GUICheckBoxControl.h"
#include "guitools/GUIEditBoxControl.h"
#include "guitools/GUIScrollControl.h"
#include "guitools/GUITextControl.h"
#include "guitools/GUIWindowControl.h"
#include "tests/guitools/WindowFixture.h"

namespace GUITools::TestSupport {
namespace {

// Each test starts from the built "menu" window, and the log is restarted after the build so only
// lookup errors are counted.
class WindowLookupTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        // One control of each kind, with a text label nested in the button, so its full name is
        // "menu/play/label".
        InstallDescription("menu.xml",
                           "<window name=\"menu\">"
                           "<button name=\"play\"><text_label name=\"label\"/></button>"
                           "<check_box name=\"music\"/>"
                           "<edit_box name=\"player\"/>"
                           "<scroll name=\"list\"/>"
                           "<slider name=\"volume\"/>"
                           "</window>");
        window = &Build("menu");
        FreshLog();
    }
    ProbeWindow* window = nullptr;
};

// Every typed lookup returns the same object as the general GetControl, and every widget lookup
// returns that control's engine window.
TEST_F(WindowLookupTest, EachLookUpSearchesItsOwnKind) {
    EXPECT_EQ(window->GetControl("menu")->GetName(), "menu");
    EXPECT_EQ(window->GetWindowControl("menu"), window->GetControl("menu"));
    EXPECT_EQ(window->GetButtonControl("menu/play"), window->GetControl("menu/play"));
    EXPECT_EQ(window->GetTextControl("menu/play/label"), window->GetControl("menu/play/label"));
    EXPECT_EQ(window->GetCheckBoxControl("menu/music"), window->GetControl("menu/music"));
    EXPECT_EQ(window->GetEditBoxControl("menu/player"), window->GetControl("menu/player"));
    EXPECT_EQ(window->GetScrollControl("menu/list"), window->GetControl("menu/list"));
    // The slider is found only through GetControl here.
    EXPECT_NE(window->GetControl("menu/volume"), nullptr);
    EXPECT_EQ(window->GetButton("menu/play"), window->GetControl("menu/play")->GetWindow());
    EXPECT_EQ(window->GetCheckBox("menu/music"), window->GetControl("menu/music")->GetWindow());
    EXPECT_EQ(window->GetEditBox("menu/player"), window->GetControl("menu/player")->GetWindow());
    EXPECT_EQ(window->GetScroll("menu/list"), window->GetControl("menu/list")->GetWindow());
    EXPECT_TRUE(window->HasTextControl("menu/play/label"));
    EXPECT_TRUE(window->HasWindowControl("menu"));
    EXPECT_EQ(LogText(), "");
}

// Each lookup asks for a name that is either of another kind or spelt with a different case
// ("menu/Player", "Menu"). The initializer runs the calls in array order, so the logged errors
// follow the same order.
TEST_F(WindowLookupTest, UnknownNamesAreLoggedAndGiveNull) {
    const struct {
        const char* operation;
        bool found;
    } cases[] = {
        {"GetTextControl", window->GetTextControl("menu/play") != nullptr},
        {"GetScrollControl", window->GetScrollControl("menu/volume") != nullptr},
        {"GetEditBoxControl", window->GetEditBoxControl("menu/Player") != nullptr},
        {"GetCheckBoxControl", window->GetCheckBoxControl("menu/play") != nullptr},
        {"GetButtonControl", window->GetButtonControl("menu/music") != nullptr},
        {"GetWindowControl", window->GetWindowControl("menu/play") != nullptr},
        {"GetControl", window->GetControl("Menu") != nullptr},
    };
    // The names in step with the cases, as the error texts quote them.
    const char* names[] = {"menu/play",  "menu/volume", "menu/Player", "menu/play",
                           "menu/music", "menu/play",   "Menu"};
    const std::vector<std::string> errors = LoggedErrors();
    // Exactly one error for each failed lookup, and nothing else.
    ASSERT_EQ(errors.size(), 7u);
    for (unsigned i = 0; i < 7; ++i) {
        SCOPED_TRACE(cases[i].operation);
        EXPECT_FALSE(cases[i].found);
        EXPECT_EQ(errors[i], std::string("(GUIWindowBase::") + cases[i].operation +
                                 "): Unknown \"" + names[i] + "\" control");
    }
}

// The widget lookups log under the typed control lookups they go through. IsControlEnabled logs
// under GetControl, and EnableControl logs under its own name.
TEST_F(WindowLookupTest, WidgetLookUpsAndEnablingReportUnknownNames) {
    EXPECT_EQ(window->GetButton("menu/none"), nullptr);
    // The slider exists, but a scroll lookup does not accept it and logs the name.
    EXPECT_EQ(window->GetScroll("menu/volume"), nullptr);  // a slider is no scroll
    EXPECT_FALSE(window->IsControlEnabled("menu/none"));
    window->EnableControl("menu/none", false);
    EXPECT_EQ(LoggedErrors(),
              (std::vector<std::string>{
                  "(GUIWindowBase::GetButtonControl): Unknown \"menu/none\" control",
                  "(GUIWindowBase::GetScrollControl): Unknown \"menu/volume\" control",
                  "(GUIWindowBase::GetControl): Unknown \"menu/none\" control",
                  "(GUIWindowBase::EnableControl): Unknown \"menu/none\" control"}));
}

// The Has queries give false without logging, even for "menu/play", which exists but is a button.
TEST_F(WindowLookupTest, QuietTestsLogNothing) {
    EXPECT_FALSE(window->HasTextControl("menu/missing"));
    EXPECT_FALSE(window->HasTextControl("menu/play"));
    EXPECT_FALSE(window->HasWindowControl("menu/play"));
    EXPECT_EQ(LogText(), "");
}

// Clearing the fixture's windows destroys the ProbeWindow, and every widget pool of the GUI
// manager drops to zero live entries.
TEST_F(WindowLookupTest, DestroyingTheWindowRemovesEveryWidget) {
    EXPECT_GT(gui->GetWindows().GetLiveCount(), 0);
    windows.clear();
    EXPECT_EQ(gui->GetWindows().GetLiveCount(), 0);
    EXPECT_EQ(gui->GetButtons().GetLiveCount(), 0);
    EXPECT_EQ(gui->GetCheckBoxes().GetLiveCount(), 0);
    EXPECT_EQ(gui->GetEditBoxes().GetLiveCount(), 0);
    EXPECT_EQ(gui->GetSliders().GetLiveCount(), 0);
    EXPECT_EQ(gui->GetScrolls().GetLiveCount(), 0);
}

}  // namespace
}  // namespace GUITools::TestSupport
