// The widget base window: the hover test on its edges, flags and depth
// classes, layers down a subtree, visibility through the parents, the
// picture placed from the rectangle, and the per-frame text lines.

#include <gtest/gtest.h>

#include "WidgetTestSupport.h"
#include "engine/graphics/Model.h"
#include "engine/gui/GUIWindow.h"

namespace QuenzaEngine {
namespace {

using namespace TestSupport;

class GUIWindowTest : public WidgetFixture {};

TEST_F(GUIWindowTest, HoverNeedsTheCursorStrictlyInside) {
    Start();
    GUIWindow* w =
        gui->CreateWindow(1, Vector2(100, 200), Vector2(50, 40), nullptr, nullptr, nullptr);
    const struct {
        float x, y;
        bool inside;
    } cases[] = {
        {100, 220, false}, {101, 220, true}, {150, 220, false}, {149, 220, true},
        {120, 200, false}, {120, 201, true}, {120, 240, false}, {120, 239, true},
    };
    for (const auto& c : cases) {
        MoveTo(c.x, c.y);
        Frame();
        EXPECT_EQ(w->hovered, c.inside) << c.x << ", " << c.y;
    }
}

TEST_F(GUIWindowTest, SelectionAreaReplacesTheOwnRectangle) {
    Start();
    GUIWindow* w =
        gui->CreateWindow(1, Vector2(100, 100), Vector2(50, 50), nullptr, nullptr, nullptr);
    w->hasSelectionArea = true;
    w->selectionPosition = Vector2(200, 0);
    w->selectionSize = Vector2(20, 20);
    MoveTo(120, 120);
    Frame();
    EXPECT_FALSE(w->hovered);
    MoveTo(310, 110);
    Frame();
    EXPECT_TRUE(w->hovered);
}

TEST_F(GUIWindowTest, AddFlagsDoesNothingWhenAnyBitIsSet) {
    Start();
    GUIWindow* w = gui->CreateWindow(1 | 8, nullptr);
    EXPECT_FLOAT_EQ(w->depth, -20.0f);
    w->AddFlags(3);
    EXPECT_EQ(w->flags, 9u);  // flag 2 is not added either
    w->RemoveFlags(1);
    EXPECT_FALSE(w->visible);
    w->AddFlags(1);
    EXPECT_TRUE(w->visible);
    EXPECT_FLOAT_EQ(w->depth, -20.0f);
    w->AddFlags(4);  // the first class bit decides
    EXPECT_FLOAT_EQ(w->depth, -10.0f);
    w->RemoveFlags(4 | 8);
    EXPECT_FLOAT_EQ(w->depth, -15.0f);
}

TEST_F(GUIWindowTest, LayersRunDownTheSubtree) {
    Start();
    const ShaderDescriptor plain;
    GUIWindow* top = gui->CreateWindow(1 | 8, Vector2(), Vector2(10, 10), nullptr, &plain, nullptr);
    GUIWindow* child = gui->CreateWindow(1, Vector2(), Vector2(10, 10), nullptr, &plain, top);
    GUIWindow* grandChild = gui->CreateWindow(1, child);
    child->SetLayer(3);
    EXPECT_FLOAT_EQ(child->depth, -20.03f);
    EXPECT_FLOAT_EQ(grandChild->depth, -20.04f);
    EXPECT_FLOAT_EQ(child->model->GetDepth(), -20.03f);

    // A child's own class bits are cleared, and removing a class bit sets
    // -15 even under a parent.
    top->AddFlags(0x10);
    EXPECT_FLOAT_EQ(top->depth, -20.0f);  // class 8 wins over 0x10
    child->RemoveFlags(8);
    EXPECT_FLOAT_EQ(child->depth, -20.03f);  // no class bit of its own: nothing happens
    child->flags |= 8;
    child->RemoveFlags(8);
    EXPECT_FLOAT_EQ(child->depth, -15.0f);
    child->SetLayer(1);
    EXPECT_FLOAT_EQ(child->depth, -20.01f);

    // Re-parenting takes the new parent's depth down the subtree.
    GUIWindow* front = gui->CreateWindow(1 | 0x10, nullptr);
    child->SetParent(front);
    EXPECT_FLOAT_EQ(child->depth, -30.01f);
    EXPECT_FLOAT_EQ(grandChild->depth, -30.02f);
    EXPECT_TRUE(top->children.empty());
    child->SetParent(nullptr);
    EXPECT_FLOAT_EQ(child->depth, -15.0f);
}

TEST_F(GUIWindowTest, VisibilityFollowsTheParents) {
    Start();
    const ShaderDescriptor plain;
    GUIWindow* parent =
        gui->CreateWindow(0, Vector2(100, 100), Vector2(100, 100), nullptr, nullptr, nullptr);
    GUIWindow* child =
        gui->CreateWindow(1, Vector2(10, 10), Vector2(50, 50), nullptr, &plain, parent);
    EXPECT_FALSE(child->visible);
    EXPECT_EQ(child->model->GetFlags() & ModelVisible, 0u);
    MoveTo(130, 130);
    Frame();
    EXPECT_FALSE(child->hovered);

    child->hovered = true;
    parent->SetVisible(true);
    EXPECT_TRUE(child->visible);
    EXPECT_FALSE(child->hovered);  // just shown: no hover until the next pass
    EXPECT_NE(child->model->GetFlags() & ModelVisible, 0u);
    Frame();
    EXPECT_TRUE(child->hovered);

    // The parent goes; its child stays, visible on its own flag.
    parent->SetVisible(false);
    EXPECT_FALSE(child->visible);
    gui->RemoveWindow(parent);
    EXPECT_TRUE(child->visible);
    EXPECT_FLOAT_EQ(child->depth, -15.0f);
}

TEST_F(GUIWindowTest, PictureCoversTheRectangleAndTakesColours) {
    Start();
    const ShaderDescriptor plain;
    GUIWindow* parent =
        gui->CreateWindow(1, Vector2(100, 50), Vector2(), nullptr, nullptr, nullptr);
    GUIWindow* w =
        gui->CreateWindow(1 | 2, Vector2(20, 30), Vector2(200, 100), nullptr, &plain, parent);
    Frame();
    const BoundingVolume& box = w->model->GetBoundingVolume();
    EXPECT_NEAR(box.worldMinimum.x, 120.0f, 1e-3f);
    EXPECT_NEAR(box.worldMinimum.y, 80.0f, 1e-3f);
    EXPECT_NEAR(box.worldMaximum.x, 320.0f, 1e-3f);
    EXPECT_NEAR(box.worldMaximum.y, 180.0f, 1e-3f);

    w->SetColor(Color(1.0f, 0.5f, 0.0f, 1.0f));
    w->SetAlpha(0.5f);
    EXPECT_NEAR(w->GetColor().g, 0.5f, 0.01f);
    EXPECT_NEAR(w->GetAlpha(), 0.5f, 0.01f);

    // The hit rectangle from the picture's world box.
    w->SetSelectionAreaFromModel(nullptr);
    EXPECT_TRUE(w->hasSelectionArea);
    EXPECT_NEAR(w->selectionPosition.x, 120.0f, 1e-3f);
    EXPECT_NEAR(w->selectionSize.y, 100.0f, 1e-3f);

    // A picture without vertex colours answers white.
    GUIWindow* plainWindow =
        gui->CreateWindow(1, Vector2(), Vector2(10, 10), nullptr, &plain, nullptr);
    plainWindow->SetAlpha(0.25f);
    EXPECT_FLOAT_EQ(plainWindow->GetAlpha(), 1.0f);
}

TEST_F(GUIWindowTest, TextLinesLastOneFrame) {
    Start();
    GUIWindow* hidden = gui->CreateWindow(0, nullptr);
    hidden->PrintText(0, 0, Vector2(), Color(1, 1), L"text");
    hidden->PrintText(0, 0, Vector2(), Color(1, 1), L"");  // ignored
    EXPECT_EQ(hidden->textLineCount, 1);
    Frame();
    EXPECT_EQ(hidden->textLineCount, 0);

    GUIWindow* shown = gui->CreateWindow(1, nullptr);
    for (int frame = 0; frame < 3; ++frame) {
        shown->PrintText(0x4, 7, Vector2(1, 2), Color(1, 1), L"a", 0.5f, 12.0f);
        shown->PrintText(0, 7, Vector2(), Color(1, 1), L"b");
        InputPass();
        ASSERT_EQ(shown->textLineCount, 2);
        EXPECT_EQ(shown->textLines[0]->alignment, 0x4);
        EXPECT_FLOAT_EQ(shown->textLines[0]->fontSize, 12.0f);
        EXPECT_EQ(shown->textLines[1]->text, L"b");
        DrawPass();
    }
    EXPECT_EQ(shown->textLines.size(), 2u);  // the pool is reused
}

}  // namespace
}  // namespace QuenzaEngine
