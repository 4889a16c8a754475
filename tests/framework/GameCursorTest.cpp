/*
 * Checks how the game cursor switches between GUI cursors drawn by the engine and the Windows
 * cursor. It is driven by a cursor kind, by Show and by the ui_custom_cursor configuration
 * variable. The fixture registers two cursor resources and two GUI cursors and maps kind 1 to the
 * arrow and kind 2 to the hand. GameFrame repeats the frame order the tests rely on: the
 * configuration update raises change flags, the cursor's update reads them and returns whether it
 * is visible, and the flags are cleared before the next frame.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/Config.h"
#include "engine/gui/GUICursor.h"
#include "engine/gui/WidgetTestSupport.h"
#include "framework/GUIGameCursorBase.h"

namespace GameFramework {
namespace {

using namespace QuenzaEngine;

constexpr int kArrow = 3101;
constexpr int kHand = 3102;

class GameCursorTest : public TestSupport::WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        Start();
        // TearDown destroys the game cursor before resetting this, because that destruction
        // removes its GUI cursors from this manager.
        publishedGui.Lend(*gui);
        const std::vector<std::uint32_t> pixels(16 * 16, 0xFFFFFFFFu);
        // Resources stay registered for the process: a second add is refused, harmlessly.
        Platform::AddResourceImage(Platform::ResourceKind::Cursor, kArrow, 16, 16, pixels.data());
        Platform::AddResourceImage(Platform::ResourceKind::Cursor, kHand, 16, 16, pixels.data());
        cursor = std::make_unique<GUIGameCursorBase>();
        arrow = gui->CreateCursor(nullptr, nullptr, 10.0f);
        hand = gui->CreateCursor(nullptr, nullptr, 10.0f);
        // Set visible here so the first test can show that adding a cursor hides it.
        arrow->visible = true;
        cursor->AddCursor(1, kArrow, arrow);
        cursor->AddCursor(2, kHand, hand);
        cursor->AddCursor(2, kArrow, arrow);  // a kind keeps its first entry
    }
    void TearDown() override {
        cursor.reset();
        publishedGui.Reset();
        WidgetFixture::TearDown();
    }
    // The cursor the window shows.
    static HCURSOR Shown() {
        // Win32 SetCursor returns the previous cursor, so setting none and then putting it back
        // reads the current cursor without changing it.
        const HCURSOR current = SetCursor(nullptr);
        SetCursor(current);
        return current;
    }
    // One frame as the engine and the application object run it: change
    // flags last from the configuration's update to the end of the frame.
    bool GameFrame() {
        Frame();
        config->Update();
        const bool visible = cursor->Update();
        config->ClearChangedFlags();
        return visible;
    }

    TestSupport::ScopedService<GUIManager> publishedGui;
    std::unique_ptr<GUIGameCursorBase> cursor;
    GUICursor* arrow = nullptr;
    GUICursor* hand = nullptr;
};

TEST_F(GameCursorTest, CustomCursorsSwapWhileTheWindowsCursorStaysHidden) {
    EXPECT_TRUE(cursor->IsCustomMode());
    EXPECT_FALSE(arrow->visible) << "hidden when added";
    EXPECT_FALSE(controls->IsCursorVisible());
    cursor->SetCursorKind(1);
    cursor->Show(true);
    EXPECT_TRUE(arrow->visible);
    EXPECT_TRUE(cursor->IsVisible());
    cursor->SetCursorKind(2);
    EXPECT_FALSE(arrow->visible);
    EXPECT_TRUE(hand->visible);
    EXPECT_FALSE(controls->IsCursorVisible());
    EXPECT_EQ(Shown(), window->LoadMouseCursor(kHand));
    EXPECT_TRUE(GameFrame());
}

TEST_F(GameCursorTest, KindsNeverAddedChangeOnlyTheCurrentKind) {
    cursor->SetCursorKind(1);
    cursor->Show(true);
    // Kind 9 has no entry, so the arrow stays visible and the Windows cursor keeps the arrow's
    // shape.
    cursor->SetCursorKind(9);
    EXPECT_EQ(cursor->GetCursorKind(), 9);
    EXPECT_TRUE(arrow->visible);
    EXPECT_EQ(Shown(), window->LoadMouseCursor(kArrow));
    // Even after two unknown kinds in a row, switching to a known kind still hides the arrow that
    // was shown before them.
    cursor->SetCursorKind(9);
    cursor->SetCursorKind(2);
    EXPECT_FALSE(arrow->visible);
    EXPECT_TRUE(hand->visible);
}

TEST_F(GameCursorTest, TurningTheSettingOffShowsTheWindowsCursorInTheSameFrame) {
    cursor->SetCursorKind(1);
    cursor->Show(true);
    GameFrame();
    // The variable changes between frames, and GameFrame's update sees its change flag before
    // clearing it, so the next frame applies the switch.
    config->Execute("ui_custom_cursor 0");
    EXPECT_TRUE(GameFrame());
    EXPECT_FALSE(cursor->IsCustomMode());
    EXPECT_FALSE(arrow->visible);
    EXPECT_TRUE(controls->IsCursorVisible());
    // Off: a kind changes the Windows cursor's shape; the GUI cursors stay hidden.
    cursor->SetCursorKind(2);
    EXPECT_EQ(Shown(), window->LoadMouseCursor(kHand));
    EXPECT_FALSE(hand->visible);
    EXPECT_FALSE(arrow->visible);
}

TEST_F(GameCursorTest, AChangeMadeWhileHiddenIsNotApplied) {
    cursor->SetCursorKind(1);
    GameFrame();
    config->Execute("ui_custom_cursor 0");
    // While hidden, the update returns false and leaves the mode alone; the flag is cleared at the
    // end of the frame, so a later Show does not pick the change up.
    EXPECT_FALSE(GameFrame());
    EXPECT_TRUE(cursor->IsCustomMode());
    cursor->Show(true);
    GameFrame();
    EXPECT_TRUE(cursor->IsCustomMode()) << "the change lasted one frame";
    EXPECT_TRUE(arrow->visible);
}

TEST_F(GameCursorTest, BeforeAnyKindTheWindowsCursorServes) {
    cursor->Show(true);
    // With no kind chosen there is no GUI cursor to show, so Show turns on the Windows cursor
    // instead.
    EXPECT_TRUE(controls->IsCursorVisible());
    EXPECT_TRUE(cursor->IsVisible());
    EXPECT_FALSE(arrow->visible);
    cursor->Show(false);
    EXPECT_FALSE(cursor->IsVisible());
}

TEST_F(GameCursorTest, DestructionRemovesTheCursorsAndTheVariable) {
    const int before = gui->GetCursors().GetLiveCount();
    cursor.reset();
    // Both GUI cursors made in SetUp go with the game cursor, and the configuration no longer
    // knows its variable.
    EXPECT_EQ(gui->GetCursors().GetLiveCount(), before - 2);
    EXPECT_EQ(config->Execute("ui_custom_cursor 1"), ConfigResult::UnknownName);
}

}  // namespace
}  // namespace GameFramework
