// The main menu and the exit dialog on the sample data's descriptions.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/app/GUIExitWindow.h"
#include "game/app/GUIMainMenuWindow.h"
#include "guitools/GUITextControl.h"
#include "guitools/GUIWindowControl.h"
#include "tests/game/app/MenuBench.h"

namespace Mirabon::Testing {
namespace {

using QuenzaEngine::GUIButton;

class MainMenuTest : public MenuBench {
protected:
    // Menu() creates the window on its first call and returns the same one after that, so a test
    // works with exactly one menu.
    GUIMainMenuWindow& Menu() {
        if (menu == nullptr) {
            menu = &Add(std::make_unique<GUIMainMenuWindow>(&Profiles(), Audio(), &Data(), &Tools(),
                                                            &Menus(), Parent()));
        }
        return *menu;
    }
    GUIButton* Button(int index) { return Menu().GetMenuButton(index); }

    GUIMainMenuWindow* menu = nullptr;
};

TEST_F(MainMenuTest, GreetsTheCurrentPlayerAndWaitsForThePanel) {
    Menu().Show(GameFramework::ScreenLoading);
    // The title fills in the current profile's name as soon as Show runs, before any frame.
    EXPECT_EQ(DisplayOf(Menu().GetTitle()), L"Welcome, Anna!");
    RunFrames(1);
    // Coming in: the buttons stay disabled and their captions plain.
    ASSERT_FALSE(Menu().GetPanel()->IsShown() &&
                 Button(0)->state != QuenzaEngine::GUIButtonDisabled);
    for (int i = 0; i < GUIMainMenuWindow::kButtonCount; ++i) {
        EXPECT_EQ(Button(i)->state, QuenzaEngine::GUIButtonDisabled) << i;
    }
    // Once the panel is in, two frames are enough for every button to be enabled.
    ASSERT_TRUE(ComeIn(Menu()));
    RunFrames(2);
    for (int i = 0; i < GUIMainMenuWindow::kButtonCount; ++i) {
        EXPECT_NE(Button(i)->state, QuenzaEngine::GUIButtonDisabled) << i;
        EXPECT_EQ(Menu().GetCaption(i)->GetFontName(), "main_menu_0") << i;
    }
    EXPECT_TRUE(UnknownControls().empty());
}

TEST_F(MainMenuTest, RenamingTakesEffectAtTheNextShow) {
    Menu().Show(GameFramework::ScreenLoading);
    ASSERT_TRUE(ComeIn(Menu()));
    Profiles().RenameProfile(L"Anna", L"Bea");
    RunFrames(2);
    // A rename during a showing leaves the title as it was; only the next Show, here from the
    // profiles screen, reads the new name.
    EXPECT_EQ(DisplayOf(Menu().GetTitle()), L"Welcome, Anna!");
    Menu().Show(GameFramework::ScreenProfiles);
    RunFrames(1);
    EXPECT_EQ(DisplayOf(Menu().GetTitle()), L"Welcome, Bea!");
}

TEST_F(MainMenuTest, CaptionsFollowHoverAndPress) {
    Menu().Show(GameFramework::ScreenLoading);
    ASSERT_TRUE(ComeIn(Menu()));
    RunFrames(2);
    // Hovering over options switches its caption to main_menu_1 while the others keep main_menu_0,
    // and holding mouse button 1 down turns it to main_menu_2.
    Hover(Button(2));
    RunFrames(1);
    EXPECT_EQ(Menu().GetCaption(2)->GetFontName(), "main_menu_1");
    EXPECT_EQ(Menu().GetCaption(0)->GetFontName(), "main_menu_0");
    QuenzaEngine::TestSupport::FrameDriver::MouseButton(1, true);
    RunFrames(2);
    EXPECT_EQ(Menu().GetCaption(2)->GetFontName(), "main_menu_2");
    QuenzaEngine::TestSupport::FrameDriver::MouseButton(1, false);
    RunFrames(1);
    // Releasing the button over options completes the click, which posts ResultToOptions.
    EXPECT_EQ(LastResult(&Menu()), GameFramework::ResultToOptions) << "a real click posts 11";
}

TEST_F(MainMenuTest, EachButtonPostsItsResultAndLaterClicksOverride) {
    Menu().Show(GameFramework::ScreenLoading);
    ASSERT_TRUE(ComeIn(Menu()));
    RunFrames(2);
    // Buttons: 0 play, 1 high scores, 2 options, 3 change player, 4 exit.
    const struct {
        std::vector<int> clicked;
        int result;
    } cases[] = {
        {{0}, 24},    {{1}, 10},    {{2}, 11},    {{3}, 5},           {{4}, 4},
        {{0, 3}, 24}, {{0, 1}, 10}, {{1, 2}, 11}, {{0, 1, 2, 3}, 11}, {{0, 1, 2, 3, 4}, 4},
    };
    for (const auto& c : cases) {
        std::vector<GUIButton*> buttons;
        for (int index : c.clicked) {
            buttons.push_back(Button(index));
        }
        ClickTogether(buttons);
        EXPECT_EQ(Menu().GetResultCode(), c.result) << ::testing::PrintToString(c.clicked);
    }
}

TEST_F(MainMenuTest, NoButtonReactsWhileThePanelIsGone) {
    Menu().Show(GameFramework::ScreenLoading);
    ASSERT_TRUE(ComeIn(Menu()));
    // Hiding only the panel leaves the menu shown, but after a second every button is disabled
    // again and a real click posts nothing.
    Menu().GetPanel()->Show(false, false);
    RunSeconds(1.0);
    ASSERT_TRUE(Menu().IsShown());
    for (int i = 0; i < GUIMainMenuWindow::kButtonCount; ++i) {
        EXPECT_EQ(Button(i)->state, QuenzaEngine::GUIButtonDisabled) << i;
    }
    Click(Button(0));
    EXPECT_TRUE(ResultsOf(&Menu()).empty());
}

TEST_F(MainMenuTest, NoButtonReactsBeforeThePanelIsShown) {
    Menu().Show(GameFramework::ScreenLoading);
    // After Hide and a new Show, with no frame for the panel to come in, even a click flag set
    // directly on play yields no result code.
    Menu().Hide();
    Menu().Show(GameFramework::ScreenLoading);
    ClickTogether({Button(0)});
    EXPECT_EQ(Menu().GetResultCode(), 0);
}

// Dialog() creates the exit window once; Quit and Back find its two buttons by description path,
// button_1 and button_0.
class ExitDialogTest : public MenuBench {
protected:
    GUIExitWindow& Dialog() {
        if (dialog == nullptr) {
            dialog = &Add(
                std::make_unique<GUIExitWindow>(Audio(), &Data(), &Tools(), &Menus(), Parent()));
        }
        return *dialog;
    }
    GUIButton* Quit() { return Dialog().GetButton("window_exit/window/button_1"); }
    GUIButton* Back() { return Dialog().GetButton("window_exit/window/button_0"); }

    GUIExitWindow* dialog = nullptr;
};

TEST_F(ExitDialogTest, QuitAndBackByOpener) {
    const struct {
        int opener;
        int back;
    } cases[] = {{4, 2}, {6, 3}, {11, 6}, {17, 0}, {1, 0}};
    for (const auto& c : cases) {
        Dialog().Show(c.opener);
        ASSERT_TRUE(ComeIn(Dialog()));
        ClickTogether({Quit()});
        EXPECT_EQ(Dialog().GetResultCode(), 23) << c.opener;
        ClickTogether({Back()});
        EXPECT_EQ(Dialog().GetResultCode(), c.back) << c.opener;
        // When both buttons are clicked in one frame, Back's code wins if it is nonzero; if it is
        // 0, Quit's 23 stands.
        ClickTogether({Quit(), Back()});
        EXPECT_EQ(Dialog().GetResultCode(), c.back != 0 ? c.back : 23) << c.opener;
    }
    EXPECT_TRUE(UnknownControls().empty());
}

TEST_F(ExitDialogTest, ARealClickOnQuitPosts23) {
    Dialog().Show(GameFramework::ScreenMainMenu);
    ASSERT_TRUE(ComeIn(Dialog()));
    RunFrames(2);
    // Unlike ClickTogether, Click goes through the real input path, and the dialog posts 23 only
    // once.
    Click(Quit());
    EXPECT_EQ(Codes(&Dialog()), std::vector<int>{23});
}

}  // namespace
}  // namespace Mirabon::Testing
