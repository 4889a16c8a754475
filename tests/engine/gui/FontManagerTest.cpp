// The font manager: registration by index, depth copies per window depth and
// their lifetime over frames, text placement by alignment flags, printing
// through windows, and removing a font with its depth copies.

#include <gtest/gtest.h>

#include <algorithm>
#include <numbers>
#include <string>

#include "FontTestSupport.h"
#include "engine/gui/GUIFontManager.h"
#include "engine/gui/GUIWindow.h"

namespace QuenzaEngine::TestSupport {
namespace {

// Opaque white, the colour of every print in these tests.
const Color kWhite(1, 1, 1, 1);

// Each test starts with one font registered at index 0 at size 10, read from a file of two glyphs,
// 'A' and 'W'.
class FontManagerTest : public FontFixture {
protected:
    void SetUp() override {
        FontFixture::SetUp();
        // 'A' advance 0.5, 'W' advance 1.
        InstallFontBytes("ui\\test.fnt", FontFileBytes({{L'A', 0, 0, 0.25f, 0.25f, 0.5f},
                                                        {L'W', 0.5f, 0, 0.25f, 0.25f, 1.0f}}));
        manager = std::make_unique<GUIFontManager>(nullptr);
        font = manager->CreateFont(0, nullptr, "ui\\test.fnt");
        // With advances 0.5 and 1 scaled by size 10, "AW" measures 5 + 10 = 15 wide and 10 high;
        // the alignment cases below rely on these numbers.
        font->size = 10.0f;
    }
    // Windows are destroyed first because each was built with the manager's pointer; the manager
    // goes next, before the fixture's model service.
    void DestroyServices() override {
        windows.clear();
        manager.reset();
        FontFixture::DestroyServices();
    }

    // A shown top-level window without picture.
    GUIWindow* Window(const Vector2& position, const Vector2& size, std::uint32_t flags = 1,
                      GUIWindow* parent = nullptr) {
        // Flags 1 make the window shown; the hidden-window test passes 0.
        windows.push_back(std::make_unique<GUIWindow>(manager.get(), nullptr, flags, position, size,
                                                      nullptr, nullptr, parent));
        return windows.back().get();
    }

    std::unique_ptr<GUIFontManager> manager;
    GUIFont* font = nullptr;
    std::vector<std::unique_ptr<GUIWindow>> windows;
};

TEST_F(FontManagerTest, FontsByIndex) {
    EXPECT_EQ(manager->GetFont(0), font);
    // Negative and unregistered indices both give null rather than failing.
    EXPECT_EQ(manager->GetFont(-1), nullptr);
    EXPECT_EQ(manager->GetFont(1), nullptr);
    EXPECT_EQ(font->GetModel()->GetName(), "font_model");
    // A second font for a registered index is made but not registered.
    GUIFont* second = manager->CreateFont(0, nullptr, "ui\\test.fnt");
    EXPECT_NE(second, font);
    EXPECT_EQ(manager->GetFont(0), font);
    const int modelsBefore = models->GetModels().GetLiveCount();
    // Removing an unregistered index frees no model.
    manager->RemoveFont(7);
    EXPECT_EQ(models->GetModels().GetLiveCount(), modelsBefore);
    manager->RemoveFont(0);
    EXPECT_EQ(manager->GetFont(0), nullptr);
    // Removing the registered font frees exactly one model, its batch model.
    EXPECT_EQ(models->GetModels().GetLiveCount(), modelsBefore - 1);
}

TEST_F(FontManagerTest, WindowsCloserThanTheToleranceShareADepthCopy) {
    GUIWindow* a = Window(Vector2(), Vector2(100, 100));
    GUIWindow* b = Window(Vector2(), Vector2(100, 100));
    GUIWindow* c = Window(Vector2(), Vector2(100, 100));
    a->depth = -20.0f;
    // These two depths differ by 0.00005, close enough to share one copy; c's depth differs by
    // 0.01 and gets a copy of its own.
    b->depth = -20.00005f;
    c->depth = -20.01f;
    GUIFont* copyA = manager->GetDepthFont(0, a);
    ASSERT_NE(copyA, nullptr);
    EXPECT_EQ(copyA->GetSourceFont(), font);
    // The copy's depth is the window's depth less 0.005: -20 gives -20.005.
    EXPECT_FLOAT_EQ(copyA->GetDepth(), -20.005f);
    EXPECT_EQ(manager->GetDepthFont(0, b), copyA);
    GUIFont* copyC = manager->GetDepthFont(0, c);
    EXPECT_NE(copyC, copyA);
    EXPECT_FLOAT_EQ(copyC->GetDepth(), -20.015f);
    EXPECT_EQ(manager->GetDepthFonts().size(), 2u);
    // An unregistered index gives no copy at all.
    EXPECT_EQ(manager->GetDepthFont(3, a), nullptr);
}

TEST_F(FontManagerTest, DepthCopyLivesWhileItsWindowPrints) {
    GUIWindow* window = Window(Vector2(), Vector2(100, 100));
    manager->PrintText(0, 0, 0.0f, window, Vector2(), kWhite, L"AW");
    ASSERT_EQ(manager->GetDepthFonts().size(), 1u);
    GUIFont* copy = manager->GetDepthFonts()[0];
    // Printing only counts glyphs in the copy's batch; the quads are built at the frame's end.
    EXPECT_EQ(copy->GetBatchGlyphCount(), 2);
    manager->EndFrame();
    // Still alive after the frame it printed in, drawing its two glyphs.
    ASSERT_EQ(manager->GetDepthFonts().size(), 1u);
    // After the frame ends, the batch holds 2 glyphs × 6 indices, and the glyph count is reset for
    // the next frame.
    EXPECT_EQ(BatchIndexCount(*copy), 12u);
    EXPECT_EQ(copy->GetBatchGlyphCount(), 0);
    manager->EndFrame();
    // A second frame end with no print in between deletes the copy.
    EXPECT_TRUE(manager->GetDepthFonts().empty());
    manager->PrintText(0, 0, 0.0f, window, Vector2(), kWhite, L"A");
    // Printing again after the deletion makes a new copy.
    EXPECT_EQ(manager->GetDepthFonts().size(), 1u);
}

TEST_F(FontManagerTest, HiddenWindowsAndUnknownFontsPrintNothing) {
    GUIWindow* hidden = Window(Vector2(), Vector2(100, 100), 0);
    GUIWindow* shown = Window(Vector2(), Vector2(100, 100));
    manager->PrintText(0, 0, 0.0f, hidden, Vector2(), kWhite, L"AW");
    // Index -1 and the unregistered index 5 make no copy, just as the hidden window does.
    manager->PrintText(0, -1, 0.0f, shown, Vector2(), kWhite, L"AW");
    manager->PrintText(0, 5, 0.0f, shown, Vector2(), kWhite, L"AW");
    EXPECT_TRUE(manager->GetDepthFonts().empty());
    // An unknown font places text at the origin, ignoring the window and the offset.
    EXPECT_EQ(manager->GetTextPosition(0, 5, shown, Vector2(3, 4), 0.0f, L"A"), Vector2(0, 0));
}

// The window lies at (100, 200) below a parent at (10, 20); "AW" measures 15 x 10.
TEST_F(FontManagerTest, TextPositionByAlignment) {
    // The window's absolute position is the parent's (10, 20) plus its own (90, 180), giving (100,
    // 200).
    GUIWindow* parent = Window(Vector2(10, 20), Vector2(1000, 1000));
    GUIWindow* window = Window(Vector2(90, 180), Vector2(200, 50), 1, parent);
    const Vector2 offset(3, 4);
    struct Case {
        int flags;
        Vector2 expected;
    };
    // An aligned axis drops that axis's offset. CenterH gives (200 - 15) / 2 = 92.5 and Right
    // gives 200 - 15 = 185. Y grows upward: Top gives 50 - 10 = 40, CenterV gives 20, and Bottom
    // gives 0.
    const Case cases[] = {
        {0, {103, 204}},
        {TextAlignCenterH, {100 + 92.5f, 204}},
        {TextAlignLeft, {100, 204}},
        {TextAlignRight, {100 + 185, 204}},
        {TextAlignCenterV, {103, 200 + 20}},
        {TextAlignTop, {103, 200 + 40}},
        {TextAlignBottom, {103, 200}},
        {TextAlignLeft | TextAlignBottom, {100, 200}},
        // Within an axis the first bit of the table's order wins.
        {TextAlignCenterH | TextAlignRight, {100 + 92.5f, 204}},
        {TextAlignLeft | TextAlignRight, {100, 204}},
        {TextAlignCenterV | TextAlignTop, {103, 220}},
        {TextAlignTop | TextAlignBottom, {103, 240}},
    };
    for (const Case& c : cases) {
        // Labels a failure with the case's flags.
        SCOPED_TRACE(c.flags);
        EXPECT_EQ(manager->GetTextPosition(c.flags, 0, window, offset, 0.0f, L"AW"), c.expected);
    }
}

TEST_F(FontManagerTest, TextAreaAndTurnedText) {
    GUIWindow* window = Window(Vector2(100, 200), Vector2(200, 50));
    window->hasTextArea = true;
    window->textAreaOffset = Vector2(10, 5);
    window->textAreaSize = Vector2(50, 30);
    // Without alignment the text area's offset adds to the window's and the given one: 100 + 10 +
    // 3 = 113 and 200 + 5 + 4 = 209.
    EXPECT_EQ(manager->GetTextPosition(0, 0, window, Vector2(3, 4), 0.0f, L"AW"),
              Vector2(113, 209));
    // Alignment works within the text area: 110 + (50 - 15) = 145 and 205 + (30 - 10) = 225.
    EXPECT_EQ(
        manager->GetTextPosition(TextAlignRight | TextAlignTop, 0, window, Vector2(), 0.0f, L"AW"),
        Vector2(110 + 35, 205 + 20));
    // Turned half a circle the text runs leftward and downward from its start.
    const Vector2 turned = manager->GetTextPosition(TextAlignLeft | TextAlignBottom, 0, window,
                                                    Vector2(), std::numbers::pi_v<float>, L"AW");
    // Turned by pi, the start moves to the far corner of the 15 × 10 box, so the turned text still
    // covers the aligned area; the tolerance absorbs the rounding of pi's sine and cosine.
    EXPECT_NEAR(turned.x, 110 + 15, 1e-3f);
    EXPECT_NEAR(turned.y, 205 + 10, 1e-3f);
}

TEST_F(FontManagerTest, PrintedTextStartsAtTheAlignedPosition) {
    GUIWindow* window = Window(Vector2(100, 200), Vector2(200, 50));
    window->depth = -10.0f;
    manager->PrintText(TextAlignRight | TextAlignTop, 0, 0.0f, window, Vector2(), kWhite, L"AW");
    GUIFont* copy = manager->GetDepthFonts().at(0);
    // 'A' starts at 100 + 185 = 285, and 'W' starts after A's advance of 5, at 290.
    EXPECT_EQ(QuadLefts(*copy, 2), (std::vector<float>{285, 290}));
    // Vertex 1 is the lower-left corner; its y is 200 + 40 for top alignment.
    EXPECT_FLOAT_EQ(BatchVertices(*copy)[1].position.y, 240.0f);
    // Glyphs go to the depth copy only, never to the source font's batch.
    EXPECT_EQ(font->GetBatchGlyphCount(), 0);
}

// A window's text lines reach the screen through the manager, each line at
// its own font size, the font's size given back afterwards.
TEST_F(FontManagerTest, WindowTextLinesPrintAtTheirSize) {
    GUIWindow* window = Window(Vector2(0, 0), Vector2(200, 50));
    // The first line is printed at size 20, the second at the font's own size of 10.
    window->PrintText(0, 0, Vector2(0, 0), kWhite, L"W", 0.0f, 20.0f);
    window->PrintText(0, 0, Vector2(0, 0), kWhite, L"W");
    window->Render();
    GUIFont* copy = manager->GetDepthFonts().at(0);
    EXPECT_EQ(copy->GetBatchGlyphCount(), 2);
    // The first quad's vertex 0 lies at y 20, the height of the size-20 line; the second quad's
    // vertex 0, at index 4, lies at y 10.
    EXPECT_FLOAT_EQ(BatchVertices(*copy)[0].position.y, 20.0f);
    EXPECT_FLOAT_EQ(BatchVertices(*copy)[4].position.y, 10.0f);
    // The font's size is restored after the size-20 line is printed.
    EXPECT_FLOAT_EQ(font->size, 10.0f);
}

TEST_F(FontManagerTest, RemovingAFontDeletesItsDepthCopies) {
    InstallFontBytes("ui\\other.fnt", FontFileBytes({{L'A', 0, 0, 0.25f, 0.25f, 0.5f}}));
    manager->CreateFont(1, nullptr, "ui\\other.fnt");
    GUIWindow* window = Window(Vector2(), Vector2(100, 100));
    manager->PrintText(0, 0, 0.0f, window, Vector2(), kWhite, L"A");
    manager->PrintText(0, 1, 0.0f, window, Vector2(), kWhite, L"A");
    ASSERT_EQ(manager->GetDepthFonts().size(), 2u);
    const int modelsBefore = models->GetModels().GetLiveCount();
    manager->RemoveFont(0);
    ASSERT_EQ(manager->GetDepthFonts().size(), 1u);
    EXPECT_EQ(manager->GetDepthFonts()[0]->GetSourceFont(), manager->GetFont(1));
    // Removing font 0 frees two models: its own and its depth copy's. Font 1's copy stays.
    EXPECT_EQ(models->GetModels().GetLiveCount(), modelsBefore - 2);
    // Printing and the end of the frame go on without the removed font.
    manager->PrintText(0, 0, 0.0f, window, Vector2(), kWhite, L"A");
    // Printing with the removed index does nothing, while font 1 reuses its surviving copy, which
    // keeps that copy alive past this frame's end.
    manager->PrintText(0, 1, 0.0f, window, Vector2(), kWhite, L"A");
    manager->EndFrame();
    EXPECT_EQ(manager->GetDepthFonts().size(), 1u);
}

// A font built by mkfont, centred in a window: the drawn glyphs lie as far
// from the left edge as from the right, and from the bottom as from the top.
TEST_F(FontManagerTest, BuiltFontTextIsCentredInTheWindow) {
    InstallBuiltFont("sans16");
    GUIFont* built = manager->CreateFont(1, nullptr, "sans16.fnt");
    built->size = 19.0f;
    GUIWindow* window = Window(Vector2(100, 100), Vector2(300, 40));
    const std::wstring text = L"Ready? \u041F\u0440\u0438\u0432\u0435\u0442 \u0158e\u010D";
    manager->PrintText(TextAlignCenterH | TextAlignCenterV, 1, 0.0f, window, Vector2(), kWhite,
                       text);
    ASSERT_EQ(manager->GetDepthFonts().size(), 1u);
    const GUIFont& copy = *manager->GetDepthFonts()[0];
    // Two fewer glyphs than characters: the two blanks in the text draw no quad.
    ASSERT_EQ(copy.GetBatchGlyphCount(), static_cast<int>(text.size()) - 2);
    // The bounds start at opposite extremes, so the first vertex sets both.
    Vector2 low(1e9f, 1e9f);
    Vector2 high(-1e9f, -1e9f);
    for (int i = 0; i < 4 * copy.GetBatchGlyphCount(); ++i) {
        const Vector3& p = BatchVertices(copy)[i].position;
        low = Vector2(std::min(low.x, p.x), std::min(low.y, p.y));
        high = Vector2(std::max(high.x, p.x), std::max(high.y, p.y));
    }
    // The window spans x from 100 to 400 and y from 100 to 140, so equal margins on each axis mean
    // the text is centred.
    EXPECT_NEAR(low.x - 100.0f, 400.0f - high.x, 1e-3f);
    EXPECT_NEAR(low.y - 100.0f, 140.0f - high.y, 1e-3f);
    // The drawn height equals the font size of 19.
    EXPECT_NEAR(high.y - low.y, 19.0f, 1e-3f);
    manager->EndFrame();
    // Two frame ends with no print in between delete the copy, as in the lifetime test.
    manager->EndFrame();
    EXPECT_TRUE(manager->GetDepthFonts().empty());
}

}  // namespace
}  // namespace QuenzaEngine::TestSupport
