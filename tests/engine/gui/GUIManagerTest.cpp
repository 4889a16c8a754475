// The GUI manager: the cursor's mapping into the GUI range, the border bars
// beside a 4:3 picture on a wider or narrower desktop, the modal list, the
// widget tables and their removal, and the lack of occlusion.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "WidgetTestSupport.h"
#include "engine/graphics/Model.h"
#include "engine/gui/GUIButton.h"
#include "engine/gui/GUICheckBox.h"
#include "engine/gui/GUICursor.h"
#include "engine/gui/GUIWindow.h"

namespace QuenzaEngine {
namespace {

using namespace TestSupport;

class GUIManagerTest : public WidgetFixture {};

TEST_F(GUIManagerTest, CursorMapsClientPixelsIntoTheGuiRange) {
    Start(1024, 768);
    const Vector2& cursor = gui->GetCursorPosition();
    ASSERT_TRUE(Platform::TestWindowing::PushMouseMotion(window->GetHandle(), 512, 384, 1, 1));
    Frame();
    EXPECT_FLOAT_EQ(cursor.x, 400.0f);
    EXPECT_FLOAT_EQ(cursor.y, 600.0f * 383.0f / 768.0f);  // 299.21875

    // The top row lies one pixel's worth below the top; the bottom row at 0.
    ASSERT_TRUE(Platform::TestWindowing::PushMouseMotion(window->GetHandle(), 0, 0, 1, 1));
    Frame();
    EXPECT_FLOAT_EQ(cursor.x, 0.0f);
    EXPECT_FLOAT_EQ(cursor.y, 600.0f * 767.0f / 768.0f);
    ASSERT_TRUE(Platform::TestWindowing::PushMouseMotion(window->GetHandle(), 1023, 767, 1, 1));
    Frame();
    EXPECT_FLOAT_EQ(cursor.x, 800.0f * 1023.0f / 1024.0f);
    EXPECT_FLOAT_EQ(cursor.y, 0.0f);

    // A new range counts from the next frame on.
    gui->SetResolution(4.0f, 3.0f);
    Frame();
    EXPECT_FLOAT_EQ(cursor.x, 4.0f * 1023.0f / 1024.0f);
}

TEST_F(GUIManagerTest, PicturedCursorHangsFromTheHotSpotInFrontOfEveryWindow) {
    Start();
    const ShaderDescriptor plain;
    GUICursor* cursor = gui->CreateCursor(nullptr, &plain, 32.0f);
    ASSERT_NE(cursor->model, nullptr);
    MoveTo(300, 200);
    Frame();
    EXPECT_FLOAT_EQ(cursor->position.x, 300.0f);
    EXPECT_FLOAT_EQ(cursor->position.y, 200.0f);
    EXPECT_EQ(cursor->model->GetFlags() & ModelVisible, 0u);  // hidden until asked
    EXPECT_FLOAT_EQ(cursor->model->GetDepth(), -30.1f);

    cursor->visible = true;
    Frame();
    EXPECT_NE(cursor->model->GetFlags() & ModelVisible, 0u);
    const BoundingVolume& box = cursor->model->GetBoundingVolume();
    EXPECT_NEAR(box.worldMinimum.x, 300.0f, 1e-3f);
    EXPECT_NEAR(box.worldMaximum.x, 332.0f, 1e-3f);
    EXPECT_NEAR(box.worldMinimum.y, 168.0f, 1e-3f);
    EXPECT_NEAR(box.worldMaximum.y, 200.0f, 1e-3f);
    gui->RemoveCursor(cursor);
}

struct BorderCase {
    DWORD desktopWidth, desktopHeight;
    // The expected bars: position and size of the first and the second.
    std::vector<float> first, second;
};

// How the case reads in test names and messages: its desktop.
std::string DesktopName(const BorderCase& c) {
    return std::to_string(c.desktopWidth) + "x" + std::to_string(c.desktopHeight);
}
void PrintTo(const BorderCase& c, std::ostream* out) {
    *out << DesktopName(c);
}

class BorderBarTest : public WidgetFixture, public ::testing::WithParamInterface<BorderCase> {};

TEST_P(BorderBarTest, BarsCoverTheDesktopOutsideTheFourThirdsArea) {
    const BorderCase& c = GetParam();
    Start(800, 600, false, c.desktopWidth, c.desktopHeight);
    const std::vector<GUIWindow*>& bars = gui->GetBorderWindows();
    if (c.first.empty()) {
        EXPECT_TRUE(bars.empty());
        return;
    }
    ASSERT_EQ(bars.size(), 2u);
    const std::vector<float>* expected[2] = {&c.first, &c.second};
    for (int i = 0; i < 2; ++i) {
        EXPECT_NEAR(bars[i]->position.x, (*expected[i])[0], 1e-3f);
        EXPECT_NEAR(bars[i]->position.y, (*expected[i])[1], 1e-3f);
        EXPECT_NEAR(bars[i]->size.x, (*expected[i])[2], 1e-3f);
        EXPECT_NEAR(bars[i]->size.y, (*expected[i])[3], 1e-3f);
        EXPECT_EQ(bars[i]->GetColor(), Color(0.0f, 0.0f, 0.0f, 1.0f));
    }
    // In a window the bars are never seen.
    Frame();
    EXPECT_FALSE(bars[0]->visible);
    EXPECT_FALSE(bars[1]->visible);
}

INSTANTIATE_TEST_SUITE_P(
    Desktops, BorderBarTest,
    ::testing::Values(BorderCase{1600, 1200, {}, {}},
                      BorderCase{1920, 1200, {-81, 0, 81, 600}, {800, 0, 81, 600}},
                      BorderCase{1280, 1024, {0, -19.75f, 800, 19.75f}, {0, 600, 800, 19.75f}}),
    [](const ::testing::TestParamInfo<BorderCase>& info) {
        return "Desktop" + DesktopName(info.param);
    });

TEST_F(GUIManagerTest, BorderBarsShowInFullScreenInFrontOfTheCursor) {
    Start(800, 600, true, 1920, 1200);
    const std::vector<GUIWindow*>& bars = gui->GetBorderWindows();
    ASSERT_EQ(bars.size(), 2u);
    Frame();
    for (GUIWindow* bar : bars) {
        EXPECT_TRUE(bar->visible);
        ASSERT_NE(bar->model, nullptr);
        EXPECT_NE(bar->model->GetFlags() & ModelVisible, 0u);
        EXPECT_FLOAT_EQ(bar->model->GetDepth(), -31.0f);
    }
}

TEST_F(GUIManagerTest, EveryWidgetUnderTheCursorReacts) {
    Start();
    GUIButton* a =
        gui->CreateButton(1, Vector2(100, 100), Vector2(100, 50), nullptr, nullptr, nullptr);
    GUIButton* b =
        gui->CreateButton(1, Vector2(150, 120), Vector2(100, 50), nullptr, nullptr, nullptr);
    MoveTo(170, 130);
    Frame();
    EXPECT_TRUE(a->hovered);
    EXPECT_TRUE(b->hovered);
    LeftButton(true);
    Frame();
    LeftButton(false);
    Frame();
    EXPECT_TRUE(a->clicked);
    EXPECT_TRUE(b->clicked);
}

TEST_F(GUIManagerTest, ModalListAloneReceivesTheMouse) {
    Start();
    GUIButton* modal =
        gui->CreateButton(1, Vector2(100, 100), Vector2(100, 50), nullptr, nullptr, nullptr);
    GUIButton* other =
        gui->CreateButton(1, Vector2(100, 100), Vector2(100, 50), nullptr, nullptr, nullptr);
    MoveTo(150, 120);
    Frame();
    LeftButton(true);
    Frame();
    ASSERT_TRUE(other->pressed);

    // A press in progress outside the list ends without a click.
    gui->modalList.push_back(modal);
    LeftButton(false);
    Frame();
    EXPECT_TRUE(modal->clicked);  // its press began before: the release counts
    EXPECT_TRUE(modal->hovered);
    EXPECT_FALSE(other->clicked);
    EXPECT_FALSE(other->hovered);
    EXPECT_FALSE(other->pressed);

    // A null entry blocks every widget.
    gui->modalList = {nullptr};
    Frame();
    EXPECT_FALSE(modal->hovered);
    EXPECT_FALSE(other->hovered);

    // Removing a widget takes it out of the list as well.
    gui->modalList = {modal};
    gui->RemoveButton(modal);
    EXPECT_TRUE(gui->modalList.empty());
    Frame();
    EXPECT_TRUE(other->hovered);
}

// Windows that hold the mouse over the screens stack up: each lists its own
// widgets, and letting go gives back what lies below it by then, whatever
// changed there meanwhile (a tip that ended empties the screens' list) and
// in whatever order the holds end.
TEST_F(GUIManagerTest, MouseHoldsGiveBackWhatLiesBelowThemByThen) {
    Start();
    GUIButton* tipTarget =
        gui->CreateButton(1, Vector2(0, 0), Vector2(10, 10), nullptr, nullptr, nullptr);
    GUIButton* noticeButton =
        gui->CreateButton(1, Vector2(20, 0), Vector2(10, 10), nullptr, nullptr, nullptr);
    GUIButton* dialogButton =
        gui->CreateButton(1, Vector2(40, 0), Vector2(10, 10), nullptr, nullptr, nullptr);
    const int notice = 0;
    const int dialog = 0;
    using List = std::vector<GUIWindow*>;

    gui->modalList = {tipTarget};
    gui->HoldMouse(&notice, {noticeButton});
    EXPECT_EQ(gui->modalList, List{noticeButton});
    EXPECT_EQ(gui->GetScreensModalList(), List{tipTarget});
    gui->HoldMouse(&notice, {dialogButton});
    EXPECT_EQ(gui->modalList, List{noticeButton}) << "a holder holds once";
    // The tip ends under the notice: the notice keeps its button.
    gui->GetScreensModalList().clear();
    EXPECT_EQ(gui->modalList, List{noticeButton});
    gui->ReleaseMouse(&notice);
    EXPECT_TRUE(gui->modalList.empty()) << "the ended tip's list does not come back";
    EXPECT_FALSE(gui->HoldsMouse(&notice));
    gui->ReleaseMouse(&notice);
    EXPECT_TRUE(gui->modalList.empty());

    // Let go below the top: the hold above it gives back the tip's list.
    gui->modalList = {tipTarget};
    gui->HoldMouse(&notice, {noticeButton});
    gui->HoldMouse(&dialog, {dialogButton});
    EXPECT_EQ(gui->GetScreensModalList(), List{tipTarget});
    gui->ReleaseMouse(&notice);
    EXPECT_EQ(gui->modalList, List{dialogButton});
    gui->ReleaseMouse(&dialog);
    EXPECT_EQ(gui->modalList, List{tipTarget});
    EXPECT_EQ(&gui->GetScreensModalList(), &gui->modalList);

    // A widget removed while it is set aside leaves that list too.
    gui->HoldMouse(&notice, {noticeButton});
    gui->RemoveButton(tipTarget);
    gui->ReleaseMouse(&notice);
    EXPECT_TRUE(gui->modalList.empty());
}

TEST_F(GUIManagerTest, ModalWidgetIsAskedOnceAFrame) {
    Start();
    // A check box toggles once per click: asked twice, a click would undo itself.
    GUICheckBox* box =
        gui->CreateCheckBox(1, Vector2(100, 100), Vector2(50, 50), nullptr, nullptr, nullptr);
    gui->modalList.push_back(box);
    MoveTo(120, 120);
    Frame();
    LeftButton(true);
    Frame();
    LeftButton(false);
    Frame();
    EXPECT_TRUE(box->checked);
}

TEST_F(GUIManagerTest, RemovalActsOnlyThroughTheWidgetsOwnTable) {
    Start();
    GUIWindow* panel = gui->CreateWindow(1, nullptr);
    GUIButton* button =
        gui->CreateButton(1, Vector2(10, 10), Vector2(10, 10), nullptr, nullptr, panel);
    const int windowsBefore = gui->GetWindows().GetLiveCount();

    gui->RemoveWindow(button);  // a button is not in the window table
    EXPECT_EQ(gui->GetButtons().GetLiveCount(), 1);
    gui->RemoveWindow(nullptr);
    EXPECT_EQ(gui->GetWindows().GetLiveCount(), windowsBefore);

    // Deleting the parent leaves the child alive at the top level.
    gui->RemoveWindow(panel);
    EXPECT_EQ(gui->GetWindows().GetLiveCount(), windowsBefore - 1);
    EXPECT_EQ(button->parent, nullptr);
    EXPECT_FLOAT_EQ(button->depth, -15.0f);
    EXPECT_TRUE(button->visible);
    gui->RemoveButton(button);
    EXPECT_EQ(gui->GetButtons().GetLiveCount(), 0);
}

TEST_F(GUIManagerTest, AreasHoverOverTheirSelectionRectangle) {
    Start();
    GUIWindow* parent =
        gui->CreateWindow(1, Vector2(100, 100), Vector2(0, 0), nullptr, nullptr, nullptr);
    GUIWindow* area = gui->CreateArea(Vector2(10, 20), Vector2(60, 40), parent);
    std::unique_ptr<Model> box(
        models->MakeBox(Vector3(300, 300, 0), Vector3(340, 320, 1), nullptr, nullptr, 0));
    GUIWindow* fromModel = gui->CreateAreaFromModel(box.get(), nullptr);
    MoveTo(150, 130);  // 50, 30 into the parent
    Frame();
    EXPECT_TRUE(area->hovered);
    EXPECT_FALSE(fromModel->hovered);
    MoveTo(339, 301);
    Frame();
    EXPECT_FALSE(area->hovered);
    EXPECT_TRUE(fromModel->hovered);
}

}  // namespace
}  // namespace QuenzaEngine
