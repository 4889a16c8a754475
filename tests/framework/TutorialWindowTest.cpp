/*
 * Tests how the tutorial window base shows a tip, holds off the mouse while a tip waits, and lets
 * it go again. It runs in a widget fixture with a button under the mouse. The fixture publishes
 * its GUI manager as a service and selects a profile so that shown tips are saved. Frames run in
 * the application's order: input, tutorial update, window update, then drawing. While a started
 * tip's delay runs, the test expects the GUI's modal list to hold a single null entry, and it
 * expects the list to be empty again once the tip has finished.
 */
#include <gtest/gtest.h>

#include "FrameworkTestSupport.h"
#include "engine/gui/GUIButton.h"
#include "engine/gui/WidgetTestSupport.h"
#include "framework/GUITutorialWindowBase.h"
#include "framework/Tutorial.h"

namespace GameFramework {
namespace {

using namespace QuenzaEngine;

// The game's tutorial window as far as the base sees it: it counts its shows and hides.
class TestTutorialWindow : public GUITutorialWindowBase {
public:
    using GUITutorialWindowBase::GUITutorialWindowBase;
    // Each override counts the call and then forwards to the base, so the base's own behaviour is
    // kept.
    void Show() override {
        ++shows;
        GUITutorialWindowBase::Show();
    }
    void Hide() override {
        ++hides;
        GUITutorialWindowBase::Hide();
    }
    int shows = 0;
    int hides = 0;
};

class TutorialWindowTest : public TestSupport::WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        Start();
        // The GUI manager is lent for the whole test, and TearDown takes it back only after the
        // window, tutorial and profiles are gone.
        publishedGui.Lend(*gui);
        button =
            gui->CreateButton(1, Vector2(100, 100), Vector2(100, 50), nullptr, nullptr, nullptr);
        // The point (150, 120) lies inside the button's rectangle, which spans 100 to 200 across
        // and 100 to 150 down.
        MoveTo(150, 120);
        profiles = std::make_unique<Testing::TestProfileManager>(saves.Path());
        profiles->SelectProfile(profiles->CreateProfile(L"Bob"), true);
        tutorial = std::make_unique<Tutorial>(profiles.get());
        window = std::make_unique<TestTutorialWindow>(tutorial.get());
    }
    void TearDown() override {
        // The order follows the raw pointers: the window points at the tutorial, and the tutorial
        // points at the profile manager.
        window.reset();
        tutorial.reset();
        profiles.reset();
        publishedGui.Reset();
        WidgetFixture::TearDown();
    }
    // One frame as the application object runs it: the engine's input pass,
    // then the tutorial and its window.
    void GameFrame(double seconds = 0.05) {
        // The input pass runs first, so hover reflects the modal list left by the previous frame's
        // tutorial and window updates.
        InputPass(seconds);
        tutorial->Update();
        window->Update();
        DrawPass();
    }

    TestSupport::ScopedService<GUIManager> publishedGui;
    TestSupport::TempFolder saves;
    GUIButton* button = nullptr;
    std::unique_ptr<Testing::TestProfileManager> profiles;
    std::unique_ptr<Tutorial> tutorial;
    std::unique_ptr<TestTutorialWindow> window;
};

TEST_F(TutorialWindowTest, AWaitingTipBlocksTheMouseUntilItsDelayHasRunOut) {
    GameFrame();
    EXPECT_TRUE(button->hovered);
    tutorial->StartTip(3, 0.5f);
    int frames = 0;
    // The frame cap of 100 stops the loop if the window never shows.
    while (window->shows == 0 && frames < 100) {
        GameFrame(0.05);
        ++frames;
        if (window->shows == 0) {
            EXPECT_EQ(gui->modalList, std::vector<GUIWindow*>{nullptr});
        }
    }
    // The expected count comes from the delay: 0.5 s divided into 0.05 s frames gives 10 frames.
    EXPECT_EQ(frames, 10) << "shown in the frame the 0.5 s ran out";
    EXPECT_FALSE(button->hovered);
    EXPECT_TRUE(window->IsShown());
    tutorial->FinishTip();
    GameFrame();
    EXPECT_EQ(window->hides, 1);
    EXPECT_TRUE(tutorial->IsWindowDone());
    EXPECT_TRUE(gui->modalList.empty());
    // Hover returns only one frame after the modal list empties, because that frame's input pass
    // came before the update that cleared the list.
    GameFrame();
    EXPECT_TRUE(button->hovered);
    EXPECT_TRUE(tutorial->IsTipShown(3));
    // Tip 3 is saved as bit value 8, and the test reads it back from disk.
    EXPECT_EQ(Testing::TestProfileManager(saves.Path()).GetCurrentProfile()->tutorialBits, 8u);
}

TEST_F(TutorialWindowTest, ATipWithoutDelayShowsInTheNextUpdate) {
    tutorial->StartTip(1, 0.0f);
    // With zero delay, the first window update shows the tip without touching the modal list. A
    // second update does not show it again.
    window->Update();
    EXPECT_EQ(window->shows, 1);
    EXPECT_TRUE(gui->modalList.empty());
    window->Update();
    EXPECT_EQ(window->shows, 1) << "shown once";
}

TEST_F(TutorialWindowTest, ATipFinishedBeforeItShowedReleasesTheMouse) {
    // The delay is 5 s against 0.05 s frames, so the tip is finished while still waiting. The
    // window never shows or hides, but the mouse must still be let go.
    tutorial->StartTip(2, 5.0f);
    GameFrame();
    EXPECT_FALSE(gui->modalList.empty());
    tutorial->FinishTip();
    GameFrame();
    EXPECT_TRUE(gui->modalList.empty());
    EXPECT_TRUE(tutorial->IsWindowDone());
    EXPECT_EQ(window->shows, 0);
    EXPECT_EQ(window->hides, 0);
    GameFrame();
    EXPECT_TRUE(button->hovered);
}

}  // namespace
}  // namespace GameFramework
