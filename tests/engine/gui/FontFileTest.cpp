// Reading font files: the header checks with their logged texts, records
// replacing earlier ones, damaged records, and the fonts mkfont builds.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "FontTestSupport.h"
#include "engine/render/Image.h"

namespace QuenzaEngine::TestSupport {
namespace {

class FontFileTest : public FontFixture {};

TEST_F(FontFileTest, LaterRecordOfACodeReplacesTheEarlier) {
    InstallFixtureFont("three_records.fnt");
    auto font = LoadFont("three_records.fnt");
    EXPECT_TRUE(LogLines().empty());
    ASSERT_TRUE(font->HasGlyph(L'A'));
    ASSERT_TRUE(font->HasGlyph(L'B'));
    EXPECT_FALSE(font->HasGlyph(L'C'));
    const GlyphInfo* a = font->GetGlyph(L'A');
    EXPECT_FLOAT_EQ(a->u, 0.5f);
    EXPECT_FLOAT_EQ(a->v, 0.0f);
    EXPECT_FLOAT_EQ(a->width, 0.25f);
    EXPECT_FLOAT_EQ(a->height, 0.5f);
    EXPECT_FLOAT_EQ(a->advance, 0.75f);
    // The widest advance of every record read, the replaced one included.
    EXPECT_FLOAT_EQ(font->GetFixedWidth(), 1.0f);
}

TEST_F(FontFileTest, RefusedHeadersAreLoggedAndLeaveAFontWithoutGlyphs) {
    struct Case {
        const char* file;
        const char* text;
    };
    const Case cases[] = {
        {"short_length.fnt", "Incorrect \"ui/short_length.fnt\" file format"},
        {"version202.fnt", "Incorrect \"ui/version202.fnt\" format version, current is 201"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        InstallFixtureFont(c.file, std::string("ui/") + c.file);
        FreshLog();
        auto font = LoadFont(std::string("ui\\") + c.file);
        EXPECT_EQ(LogLines(), std::vector<std::string>{LoggedError(c.text)});
        EXPECT_FALSE(font->HasGlyph(L'A'));
        font->size = 10.0f;
        font->PrintText(Vector2(), 0.0f, Color(1, 1, 1, 1), L"AB");
        EXPECT_EQ(font->GetBatchGlyphCount(), 0);
        // Every character measures as a blank: size x space factor.
        EXPECT_FLOAT_EQ(font->MeasureText(L"AB", 0.0f, -1.0f).x, 20.0f);
    }
}

TEST_F(FontFileTest, WrongMagicAndVersion200AreRefused) {
    Bytes bytes = FontFileBytes({{L'A', 0, 0, 0.1f, 0.1f, 0.5f}});
    bytes[6] = 'X';
    InstallFontBytes("magic.fnt", bytes);
    auto wrongMagic = LoadFont("magic.fnt");
    InstallFontBytes("v200.fnt", FontFileBytes({{L'A', 0, 0, 0.1f, 0.1f, 0.5f}}, 200));
    auto version200 = LoadFont("v200.fnt");
    EXPECT_EQ(LogLines(),
              (std::vector<std::string>{
                  LoggedError("Incorrect \"magic.fnt\" file format"),
                  LoggedError("Incorrect \"v200.fnt\" format version, current is 201")}));
    EXPECT_FALSE(wrongMagic->HasGlyph(L'A'));
    EXPECT_FALSE(version200->HasGlyph(L'A'));
}

TEST_F(FontFileTest, CutRecordKeepsTheGlyphsReadBeforeIt) {
    InstallFixtureFont("cut_record.fnt");
    auto font = LoadFont("cut_record.fnt");
    ASSERT_EQ(LogLines().size(), 1u);
    EXPECT_TRUE(font->HasGlyph(L'A'));
    EXPECT_TRUE(font->HasGlyph(L'B'));
    // The first 'A' stays: the third record never arrived.
    EXPECT_FLOAT_EQ(font->GetGlyph(L'A')->advance, 0.5f);
}

TEST_F(FontFileTest, MissingFileIsLoggedAndTheFontIsStillMade) {
    auto font = LoadFont("ui\\none.fnt");
    EXPECT_EQ(LogLines().size(), 1u);
    EXPECT_NE(font->GetModel(), nullptr);
    EXPECT_FALSE(font->HasGlyph(L'A'));
}

TEST_F(FontFileTest, HugeGlyphCountEndsAtTheFileEnd) {
    Bytes bytes = FontFileBytes({{L'A', 0, 0, 0.1f, 0.1f, 0.5f}});
    bytes[13] = 0xFF;
    bytes[14] = 0xFF;
    bytes[15] = 0xFF;
    bytes[16] = 0xFF;
    InstallFontBytes("huge.fnt", bytes);
    auto font = LoadFont("huge.fnt");
    EXPECT_EQ(LogLines().size(), 1u);
    EXPECT_TRUE(font->HasGlyph(L'A'));
}

// The fonts mkfont builds cover the code pages 1250, 1251 and 1252.
TEST_F(FontFileTest, BuiltFontHasTheGlyphsOfTheThreeCodePages) {
    InstallBuiltFont("sans16");
    auto font = LoadFont("sans16.fnt");
    EXPECT_TRUE(LogLines().empty());
    const std::wstring texts[] = {
        L"Hello, world! 0123456789",
        L"\u0158e\u010D \u017Elu\u0165ou\u010Dk\u00FD k\u016F\u0148",              // Czech
        L"\u041F\u0440\u0438\u0432\u0435\u0442 \u0401\u0451 \u0490\u0491 \u2116",  // Russian
        L"\u00C6r\u00F8 \u00E9t\u00E9 \u00DF \u20AC \u2122 \u201E\u201C \u2026",   // Western
    };
    for (const std::wstring& text : texts) {
        for (const wchar_t c : text) {
            if (c != L' ') {
                EXPECT_TRUE(font->HasGlyph(c)) << std::hex << static_cast<unsigned>(c);
            }
        }
    }
    // Every glyph is as high as the line; a proportional advance is the
    // picture's width over its height in texels.
    Image opacity;
    ASSERT_TRUE(opacity.Load("data\\sans16_opacity.tga", false));
    const float aspect =
        static_cast<float>(opacity.GetWidth()) / static_cast<float>(opacity.GetHeight());
    const GlyphInfo* m = font->GetGlyph(L'M');
    const GlyphInfo* i = font->GetGlyph(L'i');
    EXPECT_GT(m->advance, i->advance);
    EXPECT_FLOAT_EQ(m->height, i->height);
    EXPECT_NEAR(m->advance, m->width / m->height * aspect, 1e-4f);
}

// The glyph pictures are read with v counted up from the picture's bottom
// row: the ink of '_' lies low in its cell, the ink of the accent of 'Ê' high.
TEST_F(FontFileTest, BuiltFontTextureCoordinatesCountFromTheBottomRow) {
    InstallBuiltFont("sans16");
    auto font = LoadFont("sans16.fnt");
    Image opacity;
    ASSERT_TRUE(opacity.Load("data\\sans16_opacity.tga", true));
    auto inkInRows = [&](const GlyphInfo& g, float from, float to) {
        const auto w = static_cast<float>(opacity.GetWidth());
        const auto h = static_cast<float>(opacity.GetHeight());
        int ink = 0;
        for (auto y = static_cast<std::uint32_t>((g.v + g.height * from) * h);
             y < static_cast<std::uint32_t>((g.v + g.height * to) * h); ++y) {
            for (auto x = static_cast<std::uint32_t>(g.u * w);
                 x < static_cast<std::uint32_t>((g.u + g.width) * w); ++x) {
                ink += *opacity.GetPixel(x, y);
            }
        }
        return ink;
    };
    const GlyphInfo& underscore = *font->GetGlyph(L'_');
    EXPECT_GT(inkInRows(underscore, 0.0f, 0.4f), 0);
    EXPECT_EQ(inkInRows(underscore, 0.5f, 1.0f), 0);
    const GlyphInfo& accented = *font->GetGlyph(L'\u00CA');
    EXPECT_GT(inkInRows(accented, 0.8f, 1.0f), 0);
}

// In monospace mode a proportional font's glyphs are centred in its widest cell.
TEST_F(FontFileTest, MonospaceModeCentresEachGlyphInTheWidestCell) {
    InstallBuiltFont("sans16");
    auto font = LoadFont("sans16.fnt");
    font->monospace = true;
    font->size = 19.0f;
    const float cell = font->GetFixedWidth() * 19.0f;
    EXPECT_GT(font->GetGlyph(L'W')->advance, font->GetGlyph(L'i')->advance);
    EXPECT_NEAR(font->MeasureText(L"iiii", 0.0f, -1.0f).x,
                font->MeasureText(L"WWWW", 0.0f, -1.0f).x, cell);
    font->PrintText(Vector2(), 0.0f, Color(1, 1, 1, 1), L"iW");
    const float iWidth = font->GetGlyph(L'i')->advance * 19.0f;
    const float wWidth = font->GetGlyph(L'W')->advance * 19.0f;
    EXPECT_NEAR(QuadLefts(*font, 2)[0], (cell - iWidth) / 2, 1e-3f);
    EXPECT_NEAR(QuadLefts(*font, 2)[1], cell + (cell - wWidth) / 2, 1e-3f);
}

// The console's font is built from a face whose letters share one width, so
// that its letters sit evenly whether or not it is printed as monospace.
TEST_F(FontFileTest, BuiltConsoleFontAdvancesEveryGlyphAlike) {
    InstallBuiltFont("mono16");
    auto font = LoadFont("mono16.fnt");
    EXPECT_TRUE(LogLines().empty());
    const float advance = font->GetGlyph(L'M')->advance;
    const std::wstring sample = L"Initialization il1| WM mw .,:;!? 0123456789 Жы Æé €…";
    for (const wchar_t c : sample) {
        ASSERT_TRUE(font->HasGlyph(c)) << std::hex << static_cast<unsigned>(c);
        EXPECT_FLOAT_EQ(font->GetGlyph(c)->advance, advance)
            << std::hex << static_cast<unsigned>(c);
    }
    EXPECT_FLOAT_EQ(font->GetFixedWidth(), advance);
    font->size = 16.0f;
    EXPECT_FLOAT_EQ(font->MeasureText(L"iiii", 0.0f, -1.0f).x,
                    font->MeasureText(L"WWWW", 0.0f, -1.0f).x);
}

}  // namespace
}  // namespace QuenzaEngine::TestSupport
