// GUI units to window pixels at more than one client size: a click placed
// on a widget's edge with the helper lands just outside or just inside, as
// the widgets' strict hit test sees it, through the real input path.

#include <gtest/gtest.h>

#include "FrameDriver.h"
#include "GuiPixels.h"
#include "WidgetTestSupport.h"
#include "engine/gui/GUIButton.h"
#include "engine/gui/GUIManager.h"

namespace QuenzaEngine {
namespace {

using namespace TestSupport;

class GuiPixelsTest : public WidgetFixture {
protected:
    // Clicks the pixel: a move in a frame of its own, then down and up.
    bool ClickAt(GUIButton& button, WindowPixel pixel) {
        MoveToPixel(pixel);
        Frame();
        LeftButton(true);
        Frame();
        LeftButton(false);
        Frame();
        return button.clicked != 0;
    }
};

TEST_F(GuiPixelsTest, AClickOnAnEdgeMissesAndAPixelInsideHits) {
    const Vector2 lower(100.0f, 100.0f);
    const Vector2 size(200.0f, 50.0f);
    const Vector2 edges[] = {
        {100.0f, 125.0f}, {300.0f, 125.0f}, {200.0f, 100.0f}, {200.0f, 150.0f}};
    const struct { unsigned width, height; } clients[] = {{800, 600}, {1024, 768}};
    for (const auto& client : clients) {
        SCOPED_TRACE(client.width);
        Start(client.width, client.height);
        GUIButton* button = gui->CreateButton(1, lower, size, nullptr, nullptr, nullptr);
        for (const Vector2& edge : edges) {
            SCOPED_TRACE(edge.x + edge.y / 1000.0f);
            const WindowPixel onEdge = GuiToPixel(edge, client.width, client.height);
            EXPECT_EQ(PixelToGui(onEdge, client.width, client.height), edge);
            EXPECT_FALSE(ClickAt(*button, onEdge)) << "the edge is outside";
            const WindowPixel inside =
                GuiToPixelInside(edge, lower, size, client.width, client.height);
            EXPECT_EQ(std::abs(inside.x - onEdge.x) + std::abs(inside.y - onEdge.y), 1);
            EXPECT_TRUE(ClickAt(*button, inside)) << inside.x << ", " << inside.y;
        }
        gui->RemoveButton(button);
        DestroyServices();
    }
}

// The frame driver's click: the move a frame ahead of the button, at a client
// of 1024 x 768.
TEST(FrameDriverClickTest, ClicksAButtonAtTheGuiPointOfALargerClient) {
    TempFolder folder;
    EngineSettings settings = FrameDriver::MakeSettings(folder);
    settings.defaultVideoMode = "1024x768x32";
    FrameDriver driver(settings, {});
    ASSERT_EQ(Window::GetInstance()->GetWidth(), 1024u);
    GUIManager* gui = GUIManager::GetInstance();
    gui->SetResolution(800.0f, 600.0f);
    GUIButton* button =
        gui->CreateButton(1, Vector2(400, 300), Vector2(10, 10), nullptr, nullptr, nullptr);
    bool clicked = false;
    driver.onFrame = [&](int) { clicked = clicked || button->clicked != 0; };
    driver.Click(FrameDriver::GuiPixel(Vector2(400, 305)));
    EXPECT_FALSE(clicked) << "pixel 512 is the left edge";
    driver.Click(FrameDriver::GuiPixel(Vector2(405, 305)));
    EXPECT_TRUE(clicked);
    gui->RemoveButton(button);
}

}  // namespace
}  // namespace QuenzaEngine
