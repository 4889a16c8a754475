// The edit box driven by typed keys through the real input path: the
// character and width limits, every editing key, the stand-in for missing
// glyphs, the view that follows the caret, and the blinking caret.

#include <gtest/gtest.h>

#include <string>

#include "WidgetTestSupport.h"
#include "engine/gui/GUIEditBox.h"
#include "platform/DirectInput.h"

namespace QuenzaEngine {
namespace {

using namespace TestSupport;

// In the fixture font every character but the blank is 10 units wide at
// size 20, the caret '|' 5 and a blank (no glyph) 20.
constexpr float kGlyph = 10.0f;

class GUIEditBoxTest : public WidgetFixture {
protected:
    GUIEditBox* MakeBox(std::uint32_t maxCharacters, float maxWidth, float visibleWidth) {
        AddFont();
        return gui->CreateEditBox(1, Vector2(100, 100), Vector2(300, 40), nullptr, nullptr,
                                  kFontIndex, Color(1.0f, 1.0f, 1.0f, 1.0f), Vector2(5, 5),
                                  maxCharacters, maxWidth, visibleWidth, L'|', nullptr);
    }
    // Types each character in a frame of its own.
    void TypeEach(const std::string& text) {
        for (char c : text) {
            Type(std::string(1, c));
            Frame();
        }
    }
    void Press(BYTE key) {
        TapKey(key);
        Frame();
    }
};

TEST_F(GUIEditBoxTest, FullTextKeepsTheCaretOnTheLastCharacter) {
    Start();
    GUIEditBox* box = MakeBox(10, 1000, 1000);
    TypeEach("abcdefghij");
    EXPECT_EQ(box->text, L"abcdefghij");
    EXPECT_EQ(box->caret, 9);
    TypeEach("k");
    EXPECT_EQ(box->text, L"abcdefghij");  // an eleventh is refused

    // Full: Backspace takes the last character and the caret stays, now at the end.
    Press(DIK_BACK);
    EXPECT_EQ(box->text, L"abcdefghi");
    EXPECT_EQ(box->caret, 9);

    // Not full: Backspace takes the character before the caret, even one
    // before the end.
    Press(DIK_LEFT);
    ASSERT_EQ(box->caret, 8);
    Press(DIK_BACK);
    EXPECT_EQ(box->text, L"abcdefgi");
    EXPECT_EQ(box->caret, 7);
}

TEST_F(GUIEditBoxTest, EditingKeys) {
    Start();
    GUIEditBox* box = MakeBox(20, 1000, 1000);
    box->SetText(L"abcd");
    EXPECT_EQ(box->caret, 4);
    Press(DIK_DELETE);  // at the end: nothing
    EXPECT_EQ(box->text, L"abcd");
    Press(DIK_HOME);
    EXPECT_EQ(box->caret, 0);
    Press(DIK_BACK);  // at the start: nothing
    EXPECT_EQ(box->text, L"abcd");
    Press(DIK_DELETE);
    EXPECT_EQ(box->text, L"bcd");
    EXPECT_EQ(box->caret, 0);
    Press(DIK_RIGHT);
    Press(DIK_RIGHT);
    EXPECT_EQ(box->caret, 2);
    TypeEach("X");
    EXPECT_EQ(box->text, L"bcXd");
    EXPECT_EQ(box->caret, 3);
    Press(DIK_END);
    EXPECT_EQ(box->caret, 4);
    Press(DIK_RIGHT);  // at the end: nothing
    EXPECT_EQ(box->caret, 4);
    Press(DIK_ESCAPE);  // not an editing key
    EXPECT_EQ(box->text, L"bcXd");

    // Insert toggles overwrite: in the text a character is replaced, at the
    // end it is appended.
    Press(DIK_INSERT);
    EXPECT_TRUE(box->overwrite);
    Press(DIK_HOME);
    TypeEach("Y");
    EXPECT_EQ(box->text, L"YcXd");
    Press(DIK_END);
    TypeEach("Z");
    EXPECT_EQ(box->text, L"YcXdZ");
}

TEST_F(GUIEditBoxTest, MissingGlyphsBecomeTheLetterA) {
    Start();
    GUIEditBox* box = MakeBox(20, 1000, 1000);
    Type("\xC3\xA9");  // é: not in the font
    Frame();
    Type(" ");  // no glyph either, but a blank stays a blank
    Frame();
    Type("\xF0\x9F\x98\x80");  // beyond UTF-16's first plane
    Frame();
    EXPECT_EQ(box->text.substr(0, 2), L"a ");
    EXPECT_EQ(box->text.size(), 3u);
    EXPECT_EQ(box->text[2], L'a');
}

TEST_F(GUIEditBoxTest, KeysTypedTogetherArriveOneAFrameInOrder) {
    Start();
    GUIEditBox* box = MakeBox(20, 1000, 1000);
    Type("x");
    Type("y");
    TapKey(DIK_BACK);
    Type("z");
    for (const wchar_t* text : {L"x", L"xy", L"x", L"xz", L"xz"}) {
        Frame();
        EXPECT_EQ(box->text, text);
    }
}

TEST_F(GUIEditBoxTest, WidthLimitHoldsForTypingButNotForOverwriting) {
    Start();
    GUIEditBox* box = MakeBox(20, 3 * kGlyph, 1000);
    TypeEach("abcd");
    EXPECT_EQ(box->text, L"abc");
    EXPECT_FALSE(box->CanInsert(L'x'));
    Press(DIK_INSERT);
    Press(DIK_HOME);
    TypeEach("W");
    EXPECT_EQ(box->text, L"Wbc");
}

TEST_F(GUIEditBoxTest, ViewFollowsTheCaret) {
    Start();
    // Five characters fit the view; with the caret, four.
    GUIEditBox* box = MakeBox(20, 1000, 5 * kGlyph);
    box->SetText(L"abcdefghijklmno");
    EXPECT_EQ(box->caret, 15);
    EXPECT_EQ(box->firstVisible, 11);
    InputPass();
    ASSERT_GE(box->textLineCount, 1);
    EXPECT_EQ(box->textLines[0]->text, L"lmno");
    DrawPass();

    Press(DIK_HOME);
    EXPECT_EQ(box->firstVisible, 0);
    InputPass();
    EXPECT_EQ(box->textLines[0]->text, L"abcde");  // cut at the visible width
    DrawPass();

    Press(DIK_END);
    EXPECT_EQ(box->firstVisible, 11);
    for (int i = 0; i < 4; ++i) {
        Press(DIK_LEFT);
    }
    // Reaching the first visible character turns the view back five, then
    // forward as far as the caret needs.
    EXPECT_EQ(box->caret, 11);
    EXPECT_EQ(box->firstVisible, 7);

    // Right past the view jumps it forward by up to five characters.
    for (int i = 0; i < 4; ++i) {
        Press(DIK_RIGHT);
    }
    EXPECT_EQ(box->caret, 15);
    EXPECT_EQ(box->firstVisible, 11);

    Press(DIK_HOME);
    Press(DIK_RIGHT);
    Press(DIK_RIGHT);
    box->firstVisible = 2;
    Press(DIK_LEFT);  // near the start it turns back only as far as there is
    EXPECT_EQ(box->firstVisible, 0);
}

// With room for ten characters and the caret the jumps are whole: neither
// way does the caret's own need decide where the view stops.
TEST_F(GUIEditBoxTest, ViewJumpsByFiveCharacters) {
    Start();
    GUIEditBox* box = MakeBox(40, 1000, 10 * kGlyph + 5);
    box->SetText(L"abcdefghijklmnopqrstuvwxyzABCD");
    Press(DIK_HOME);
    for (int i = 0; i < 10; ++i) {
        Press(DIK_RIGHT);
    }
    EXPECT_EQ(box->caret, 10);
    EXPECT_EQ(box->firstVisible, 5);

    box->caret = 20;
    box->firstVisible = 20;
    Press(DIK_LEFT);
    EXPECT_EQ(box->caret, 19);
    EXPECT_EQ(box->firstVisible, 15);
}

TEST_F(GUIEditBoxTest, ViewNarrowerThanTheCaretStopsAtTheCaret) {
    Start();
    GUIEditBox* box = MakeBox(20, 1000, 0.0f);
    TypeEach("abc");
    EXPECT_EQ(box->text, L"abc");
    EXPECT_EQ(box->firstVisible, box->caret);
    box->SetText(L"defgh");
    EXPECT_EQ(box->firstVisible, 5);
    Press(DIK_LEFT);
    EXPECT_LE(box->firstVisible, box->caret);
    InputPass();
    EXPECT_LE(box->textLineCount, 1);  // nothing fits; at most the caret
    DrawPass();
}

TEST_F(GUIEditBoxTest, CaretBlinksOnTheFrameClock) {
    Start();
    GUIEditBox* box = MakeBox(20, 1000, 1000);
    box->SetText(L"ab");
    const struct {
        float time;
        bool shown;
    } cases[] = {{0.2f, true}, {0.6f, false}, {1.0f, true}, {1.4f, false}};
    for (const auto& c : cases) {
        const float now = timers->GetClock()->GetTime();
        InputPass(c.time - now);
        ASSERT_EQ(box->textLineCount, c.shown ? 2 : 1) << c.time;
        if (c.shown) {
            EXPECT_EQ(box->textLines[1]->text, L"|");
            EXPECT_FLOAT_EQ(box->textLines[1]->offset.x, 5.0f + 2 * kGlyph);
            EXPECT_FLOAT_EQ(box->textLines[1]->offset.y, 5.0f);
        }
        DrawPass();
    }

    // Without keyboard there is no caret and typing is ignored.
    box->keyboard = false;
    Type("c");
    InputPass();
    EXPECT_EQ(box->textLineCount, 1);
    EXPECT_EQ(box->text, L"ab");
    DrawPass();
}

TEST_F(GUIEditBoxTest, TextFadesWithThePicture) {
    Start();
    AddFont();
    const ShaderDescriptor plain;
    GUIEditBox* box =
        gui->CreateEditBox(1 | 2, Vector2(100, 100), Vector2(300, 40), nullptr, &plain, kFontIndex,
                           Color(1.0f, 0.0f, 0.0f, 0.8f), Vector2(), 20, 1000, 1000, L'|', nullptr);
    box->SetText(L"abc");
    box->SetAlpha(0.5f);
    InputPass();
    ASSERT_GE(box->textLineCount, 1);
    EXPECT_NEAR(box->textLines[0]->color.a, 0.4f, 0.01f);
    DrawPass();
}

TEST_F(GUIEditBoxTest, WithoutFontNothingIsTypedOrDrawn) {
    Start();
    GUIEditBox* box = gui->CreateEditBox(1, Vector2(100, 100), Vector2(300, 40), nullptr, nullptr,
                                         -1, Color(1, 1), Vector2(), 20, 1000, 1000, L'|', nullptr);
    EXPECT_EQ(box->font, nullptr);
    Type("a");
    InputPass();
    EXPECT_EQ(box->textLineCount, 0);
    EXPECT_TRUE(box->text.empty());
    EXPECT_FALSE(box->UpdateInput(Vector2(), false, false));
    DrawPass();
}

}  // namespace
}  // namespace QuenzaEngine
