// Printing with a font: the glyph quads written into the batch, the batch
// limit, advances in proportional and monospace mode, measuring, the end of
// the frame, depth copies of a font, and the case copies.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include "FontTestSupport.h"

namespace QuenzaEngine::TestSupport {
namespace {

const Color kWhite(1, 1, 1, 1);

class FontBatchTest : public FontFixture {
protected:
    // 'A' advance 0.5, 'W' advance 1, 'a' advance 0.4, '1' advance 0.3 and a
    // blank that has a glyph, advance 0.25.
    std::unique_ptr<GUIFont> SmallFont() {
        return FontOf({{L'A', 0.125f, 0.5f, 0.25f, 0.375f, 0.5f},
                       {L'W', 0.5f, 0.5f, 0.5f, 0.375f, 1.0f},
                       {L'a', 0.0f, 0.0f, 0.25f, 0.375f, 0.4f},
                       {L'1', 0.25f, 0.0f, 0.25f, 0.375f, 0.3f},
                       {L' ', 0.75f, 0.0f, 0.125f, 0.375f, 0.25f}});
    }
};

TEST_F(FontBatchTest, GlyphQuadCornersAndTextureCoordinates) {
    auto font = SmallFont();
    font->size = 20.0f;
    const Color color(1.0f, 0.0f, 0.0f, 0.5f);
    font->AddGlyph(Vector2(100, 50), 0.0f, color, L'A');
    const ColoredVertex* v = BatchVertices(*font);
    // Width 20 x 0.5 = 10, height 20; v of the glyph's top is v + height.
    const float expected[4][4] = {{100, 70, 0.125f, 0.875f},
                                  {100, 50, 0.125f, 0.5f},
                                  {110, 70, 0.375f, 0.875f},
                                  {110, 50, 0.375f, 0.5f}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(v[i].position.x, expected[i][0]);
        EXPECT_FLOAT_EQ(v[i].position.y, expected[i][1]);
        EXPECT_FLOAT_EQ(v[i].position.z, 0.0f);
        EXPECT_FLOAT_EQ(v[i].normal.z, 1.0f);
        EXPECT_FLOAT_EQ(v[i].u, expected[i][2]);
        EXPECT_FLOAT_EQ(v[i].v, expected[i][3]);
        EXPECT_EQ(v[i].color, font->GetModel()->GetVertexBuffer().PackColor(color));
    }
    EXPECT_EQ(BatchIndexCount(*font), 6u);
    EXPECT_TRUE(font->GetModel()->GetVertexBuffer().IsLocked());
}

TEST_F(FontBatchTest, QuarterTurnRunsTheTextUpward) {
    auto font = SmallFont();
    font->size = 20.0f;
    font->PrintText(Vector2(0, 0), std::numbers::pi_v<float> / 2, kWhite, L"AA");
    const ColoredVertex* v = BatchVertices(*font);
    // The second glyph starts 10 up; its height runs toward -x.
    EXPECT_NEAR(v[5].position.x, 0.0f, 1e-4f);
    EXPECT_NEAR(v[5].position.y, 10.0f, 1e-4f);
    EXPECT_NEAR(v[4].position.x, -20.0f, 1e-4f);
    EXPECT_NEAR(v[7].position.y, 20.0f, 1e-4f);
}

TEST_F(FontBatchTest, BatchHoldsTheFirst1024GlyphsOnly) {
    auto font = SmallFont();
    std::wstring text;
    for (int i = 0; i < 1100; ++i) {
        // Blanks, line breaks and characters without glyph take no slot.
        text += (i % 10 == 0) ? L" A\nZ" : L"A";
    }
    font->PrintText(Vector2(), 0.0f, kWhite, text);
    EXPECT_EQ(font->GetBatchGlyphCount(), 1024);
    EXPECT_EQ(BatchIndexCount(*font), 6144u);
    font->AddGlyph(Vector2(), 0.0f, kWhite, L'W');
    EXPECT_EQ(font->GetBatchGlyphCount(), 1024);
}

TEST_F(FontBatchTest, TheBatchGrowsWithTheFrameKeepingEveryQuad) {
    auto font = SmallFont();
    font->size = 10.0f;
    // Quad k lies at x = 5k; a depth copy takes the batch as it has grown.
    for (const int glyphs : {3, 300, 1024}) {
        SCOPED_TRACE(glyphs);
        font->PrintText(Vector2(), 0.0f, kWhite, std::wstring(glyphs, L'A'));
        GUIFont copy(*font);
        for (const GUIFont* printed : {font.get(), &copy}) {
            const ColoredVertex* v = BatchVertices(*printed);
            for (const int quad : {0, 63, 64, 255, glyphs / 2, glyphs - 1}) {
                if (quad >= glyphs) {
                    continue;
                }
                SCOPED_TRACE(quad);
                EXPECT_FLOAT_EQ(v[4 * quad + 3].position.x, 5.0f * quad + 5.0f);
                EXPECT_FLOAT_EQ(v[4 * quad + 2].position.y, 10.0f);
                EXPECT_FLOAT_EQ(v[4 * quad + 2].position.z, 0.0f);
                EXPECT_FLOAT_EQ(v[4 * quad + 2].normal.z, 1.0f);
                EXPECT_FLOAT_EQ(v[4 * quad + 3].u, 0.375f);
                const IndexBuffer& indices = printed->GetModel()->GetIndexBuffer();
                ASSERT_FALSE(indices.Is32Bit());
                const std::uint16_t* triangles =
                    static_cast<const std::uint16_t*>(indices.GetData()) + 6 * quad;
                const auto q = static_cast<std::uint32_t>(4 * quad);
                EXPECT_EQ(std::vector<std::uint32_t>(triangles, triangles + 6),
                          (std::vector<std::uint32_t>{q, q + 1, q + 2, q + 2, q + 1, q + 3}));
            }
        }
        EXPECT_EQ(BatchIndexCount(*font), 6u * glyphs);
        font->Flush();
    }
}

TEST_F(FontBatchTest, FlushKeepsTheFrameAndAnEmptyFrameDrawsNothing) {
    auto font = SmallFont();
    font->PrintText(Vector2(), 0.0f, kWhite, L"AWA");
    font->Flush();
    EXPECT_EQ(font->GetBatchGlyphCount(), 0);
    EXPECT_EQ(BatchIndexCount(*font), 18u);
    EXPECT_FALSE(font->GetModel()->GetVertexBuffer().IsLocked());
    font->Flush();
    EXPECT_EQ(BatchIndexCount(*font), 0u);
    // The next frame starts writing at the first quad again.
    font->size = 10.0f;
    font->AddGlyph(Vector2(7, 0), 0.0f, kWhite, L'W');
    EXPECT_FLOAT_EQ(BatchVertices(*font)[1].position.x, 7.0f);
    EXPECT_EQ(BatchIndexCount(*font), 6u);
}

TEST_F(FontBatchTest, ProportionalAdvances) {
    auto font = SmallFont();
    font->size = 10.0f;
    font->spacingFactor = 2.0f;
    font->spaceFactor = 0.7f;
    // 'A' 10 x 0.5 x 2 = 10; the blank with a glyph 10 x 0.25 x 2 = 5 (not
    // drawn); 'Z' has no glyph: 10 x 0.7 = 7, the spacing factor left out.
    font->PrintText(Vector2(3, 0), 0.0f, kWhite, L"A ZW");
    EXPECT_EQ(font->GetBatchGlyphCount(), 2);
    EXPECT_EQ(QuadLefts(*font, 2), (std::vector<float>{3.0f, 25.0f}));
}

TEST_F(FontBatchTest, MonospaceCentresGlyphsInTheWidestCell) {
    auto font = SmallFont();
    font->size = 10.0f;
    font->monospace = true;
    // Cell 10 x 1 = 10: 'A' (5 wide) starts 2.5 into its cell, 'W' fills
    // the next, 'Z' (no glyph) skips a cell, then '1' (3 wide) at 30 + 3.5.
    font->PrintText(Vector2(), 0.0f, kWhite, L"AWZ1");
    EXPECT_EQ(QuadLefts(*font, 3), (std::vector<float>{2.5f, 10.0f, 33.5f}));
    EXPECT_FLOAT_EQ(font->MeasureText(L"AWZ1", 0.0f, -1.0f).x, 36.5f - 2.5f);
}

TEST_F(FontBatchTest, MeasureText) {
    auto font = SmallFont();
    font->size = 20.0f;
    font->lineHeightFactor = 1.5f;
    EXPECT_EQ(font->MeasureText(L"", 0.0f, -1.0f), Vector2(0, 0));
    EXPECT_EQ(font->MeasureText(L"A", 0.0f, 20.0f), Vector2(10.0f, 30.0f));
    // The pen moves at the size asked for; the quads keep the font's size.
    EXPECT_EQ(font->MeasureText(L"AA", 0.0f, 40.0f), Vector2(30.0f, 30.0f));
    // Characters without glyph and blanks count as blanks: size x space factor.
    EXPECT_EQ(font->MeasureText(L"ZA", 0.0f, -1.0f), Vector2(30.0f, 30.0f));
    EXPECT_EQ(font->MeasureText(L"A ", 0.0f, -1.0f), Vector2(30.0f, 30.0f));
    const Vector2 turned = font->MeasureText(L"AA", std::numbers::pi_v<float> / 2, -1.0f);
    EXPECT_NEAR(turned.x, 20.0f, 1e-3f);
    EXPECT_NEAR(turned.y, 20.0f * 1.5f, 1e-3f);
}

TEST_F(FontBatchTest, AGrowingMeasureGivesTheBoxOfTheTextSoFar) {
    auto font = SmallFont();
    font->size = 20.0f;
    font->lineHeightFactor = 1.5f;
    GUIFont::TextMeasure measure(*font, 0.0f, 40.0f);
    EXPECT_EQ(measure.GetSize(), Vector2(0, 0));
    // The quads keep the size the font had at the start; the pen moves at 40.
    font->size = 5.0f;
    const std::pair<wchar_t, Vector2> steps[] = {{L'A', Vector2(10.0f, 30.0f)},
                                                 {L'Z', Vector2(40.0f, 30.0f)},
                                                 {L'W', Vector2(80.0f, 30.0f)}};
    for (const auto& [c, size] : steps) {
        measure.Add(c);
        EXPECT_EQ(measure.GetSize(), size) << static_cast<char>(c);
    }
    font->size = 20.0f;
    EXPECT_EQ(font->MeasureText(L"AZW", 0.0f, 40.0f), measure.GetSize());
}

TEST_F(FontBatchTest, CharactersBeyondSixteenBitsHaveNoGlyph) {
    auto font = SmallFont();
    font->size = 10.0f;
    // U+10041 would land on 'A' were its code cut to 16 bits.
    const auto beyond = static_cast<wchar_t>(0x10041);
    EXPECT_FALSE(font->HasGlyph(beyond));
    EXPECT_EQ(font->GetGlyph(beyond), nullptr);
    EXPECT_FALSE(font->HasGlyph(static_cast<wchar_t>(-1)));
    font->PrintText(Vector2(), 0.0f, kWhite, std::wstring(1, beyond) + L"A");
    EXPECT_EQ(font->GetBatchGlyphCount(), 1);
    EXPECT_EQ(QuadLefts(*font, 1), std::vector<float>{10.0f});
    EXPECT_EQ(font->MeasureText(std::wstring(2, beyond), 0.0f, -1.0f), Vector2(20.0f, 10.0f));
    font->monospace = true;
    font->PrintText(Vector2(), 0.0f, kWhite, std::wstring(1, beyond));
    EXPECT_EQ(font->GetBatchGlyphCount(), 1);
}

TEST_F(FontBatchTest, DepthCopySharesGlyphsAndTakesTheSourceSettingsWhenPrinting) {
    auto font = SmallFont();
    font->monospace = true;
    GUIFont copy(*font);
    EXPECT_EQ(copy.GetSourceFont(), font.get());
    EXPECT_NE(copy.GetModel(), font->GetModel());
    EXPECT_FLOAT_EQ(copy.GetDepth(), -9.0f);
    EXPECT_TRUE(copy.monospace);
    EXPECT_FLOAT_EQ(copy.GetFixedWidth(), 1.0f);
    EXPECT_EQ(copy.GetGlyph(L'A'), font->GetGlyph(L'A'));
    EXPECT_EQ(BatchIndexCount(copy), 0u);
    EXPECT_NE(copy.GetModel()->GetFlags() & ModelVisible, 0u);

    font->size = 10.0f;
    font->spacingFactor = 3.0f;
    copy.PrintText(Vector2(), 0.0f, kWhite, L"WW");
    EXPECT_FLOAT_EQ(copy.size, 10.0f);
    EXPECT_EQ(QuadLefts(copy, 2), (std::vector<float>{0.0f, 30.0f}));
    EXPECT_EQ(font->GetBatchGlyphCount(), 0);
}

TEST_F(FontBatchTest, CaseCopies) {
    auto upper = FontOf({{L'A', 0.5f, 0, 0.1f, 0.1f, 0.6f},
                         {L'a', 0.1f, 0, 0.1f, 0.1f, 0.4f},
                         {L'B', 0.2f, 0, 0.1f, 0.1f, 0.6f},
                         {L'\u0416', 0.3f, 0, 0.1f, 0.1f, 0.7f},
                         {L'1', 0.4f, 0, 0.1f, 0.1f, 0.3f},
                         // A title-case letter is neither form: it keeps its glyph.
                         {L'\u01C4', 0.6f, 0, 0.1f, 0.1f, 0.6f},
                         {L'\u01C5', 0.7f, 0, 0.1f, 0.1f, 0.6f}});
    upper->CopyUpperToLowerCase();
    EXPECT_FLOAT_EQ(upper->GetGlyph(L'\u01C5')->u, 0.7f);
    EXPECT_FLOAT_EQ(upper->GetGlyph(L'\u01C6')->u, 0.6f);
    EXPECT_FLOAT_EQ(upper->GetGlyph(L'a')->u, 0.5f);
    EXPECT_FLOAT_EQ(upper->GetGlyph(L'b')->u, 0.2f);
    EXPECT_FLOAT_EQ(upper->GetGlyph(L'\u0436')->u, 0.3f);
    EXPECT_NE(upper->GetGlyph(L'b'), upper->GetGlyph(L'B'));
    EXPECT_FLOAT_EQ(upper->GetGlyph(L'1')->u, 0.4f);
    EXPECT_FLOAT_EQ(upper->GetGlyph(L'A')->u, 0.5f);
    EXPECT_FALSE(upper->HasGlyph(L'c'));

    auto lower = FontOf({{L'A', 0.5f, 0, 0.1f, 0.1f, 0.6f},
                         {L'a', 0.1f, 0, 0.1f, 0.1f, 0.4f},
                         {L'z', 0.2f, 0, 0.1f, 0.1f, 0.4f},
                         {L'1', 0.4f, 0, 0.1f, 0.1f, 0.3f}});
    lower->CopyLowerToUpperCase();
    EXPECT_FLOAT_EQ(lower->GetGlyph(L'A')->u, 0.1f);
    EXPECT_FLOAT_EQ(lower->GetGlyph(L'Z')->u, 0.2f);
    EXPECT_FLOAT_EQ(lower->GetGlyph(L'a')->u, 0.1f);
    EXPECT_FLOAT_EQ(lower->GetGlyph(L'1')->u, 0.4f);
}

}  // namespace
}  // namespace QuenzaEngine::TestSupport
