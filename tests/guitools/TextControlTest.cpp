// The text control with the monospace font built by mkfont: the text syntax,
// placeholders, the markup's style runs (and texts it cannot complete), line
// breaks, wrapping, automatic font size, alignment widths and printing mode.

#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Strings.h"
#include "tests/guitools/TextFixture.h"

namespace GUITools {
namespace {

using namespace TestSupport;
using QuenzaEngine::Color;
using QuenzaEngine::Vector2;
using Lines = std::vector<std::wstring>;

class TextControlTest : public TextFixture {
protected:
    void SetUp() override {
        TextFixture::SetUp();
        InstallTextData();
    }
    // The lines a fresh control lays out for the text.
    Lines LinesOf(const std::string& text, bool multiline = false, float width = 400.0f) {
        GUITextControl& control = MakeText(width);
        control.SetMultiline(multiline);
        control.SetText(text);
        control.UpdateLayout();
        return control.GetLines();
    }
};

TEST_F(TextControlTest, TextSyntaxTable) {
    const std::pair<const char*, const wchar_t*> cases[] = {
        {"title[u]+' '+'x'+name[l]", L"BIG TITLE xsome name"},
        {"title + ' '", L"UNKNOWNUNKNOWN"},
        {"title", L"Big Title"},
        {"[fu]'hello'", L"Hello"},
        {"words[wu]", L"Three Lower Words"},
        {"'a b'[wu]", L"A b"},
        {"'ab cd e'[wu]", L"Ab Cd e"},
        {"'mixed\"", L"mixed"},
        {"\"both\"", L"both"},
        {"'open", L"UNKNOWN"},
        {"'a+b'", L"UNKNOWNUNKNOWN"},
        {"++'x'++", L"x"},
        {"[zz]'Keep'", L"Keep"},
        {"'[U]Shout'", L"SHOUT"},
        {"''[u]", L""},
        {"'", L""},
    };
    GUITextControl& control = MakeText();
    for (const auto& [text, display] : cases) {
        control.SetText(text);
        EXPECT_EQ(control.GetDisplayText(), display) << text;
        EXPECT_EQ(control.GetSourceText(), text);
    }
    EXPECT_EQ(LogText(), "");
}

TEST_F(TextControlTest, PlaceholdersAreReplacedByExactName) {
    GUITextControl& control = MakeText();
    control.SetText("'%MONEY% and %MONEY%, %money% %DAY%'");
    control.SetVariable(L"MONEY", L"250");
    control.SetVariable(std::string("DAY"), L"%MONEY%!");
    control.SetVariable(L"MONEY", L"7");
    control.UpdateLayout();
    EXPECT_EQ(control.GetLines(), Lines{L"7 and 7, %money% %MONEY%!"});
    // Later variables see what earlier values brought in.
    control.SetVariable(std::string("X"), L"x");
    control.SetText("'%DAY%%X%'");
    control.UpdateLayout();
    EXPECT_EQ(control.GetLines(), Lines{L"%MONEY%!x"});
}

TEST_F(TextControlTest, ARuleStylesItsRunBetweenPlainRuns) {
    GUITextControl& control = MakeText();
    control.SetColor(0.0f, 0.5f, 1.0f, 1.0f);
    control.SetText("'ab{rule color(1 0 0 1)}{cde}fg'");
    const std::vector<PrintedRun> runs = Frame(control);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].text, L"ab");
    EXPECT_EQ(runs[1].text, L"cde");
    EXPECT_EQ(runs[2].text, L"fg");
    EXPECT_EQ(runs[0].color, Color(0.0f, 0.5f, 1.0f, 1.0f));
    EXPECT_EQ(runs[1].color, Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(runs[2].color, Color(0.0f, 0.5f, 1.0f, 1.0f));
    // Each run starts where the text before it ends.
    EXPECT_NEAR(runs[1].offset.x - runs[0].offset.x, Width(L"abc") - Width(L"c"), 0.001f);
    EXPECT_NEAR(runs[2].offset.x - runs[1].offset.x, Width(L"cdef") - Width(L"f"), 0.001f);
    EXPECT_FLOAT_EQ(runs[0].offset.y, runs[2].offset.y);
    for (const PrintedRun& run : runs) {
        EXPECT_FLOAT_EQ(run.size, 20.0f);
        EXPECT_EQ(run.fontIndex, control.GetFontIndex());
    }
    // The rule keeps where its run was printed, in GUI units.
    ASSERT_EQ(control.GetRules().size(), 1u);
    const GUITextRule& rule = *control.GetRules()[0];
    const Vector2 origin = control.GetWindow()->GetAbsolutePosition();
    EXPECT_EQ(rule.printedStart, Vector2(origin.x + runs[1].offset.x, origin.y + runs[1].offset.y));
    EXPECT_NEAR(rule.printedEnd.x - rule.printedStart.x, Width(L"cdef") - Width(L"f"), 0.001f);

    // Screens overwrite a run's overrides for the next drawing.
    control.GetRules()[0]->hasOffset = true;
    control.GetRules()[0]->offset = Vector2(0.0f, 30.0f);
    control.GetRules()[0]->hasColor = false;
    const std::vector<PrintedRun> moved = Frame(control);
    ASSERT_EQ(moved.size(), 3u);
    EXPECT_FLOAT_EQ(moved[1].offset.y, runs[1].offset.y + 30.0f);
    EXPECT_EQ(moved[1].color, Color(0.0f, 0.5f, 1.0f, 1.0f));
}

TEST_F(TextControlTest, RuleKeywordsSetFontSizeAndOffset) {
    GUITextControl& control = MakeText();
    control.SetText("'{rule font(sans) size(1.5) offset(3 -4)}{Hi}'");
    const std::vector<PrintedRun> runs = Frame(control);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, L"Hi");
    EXPECT_EQ(runs[0].fontIndex, Tools().GetFontTool()->GetFontIndex("sans"));
    EXPECT_FLOAT_EQ(runs[0].size, 30.0f);
    const GUITextRule& rule = *control.GetRules()[0];
    EXPECT_TRUE(rule.hasFont && rule.hasSize && rule.hasOffset && !rule.hasColor);
    EXPECT_EQ(rule.offset, Vector2(3.0f, -4.0f));
}

struct MarkupCase {
    const char* text;
    std::wstring line;
    std::vector<int> numbers;
    std::size_t rules;
};

TEST_F(TextControlTest, MarkupThatCannotBeCompletedStaysLiteral) {
    const MarkupCase cases[] = {
        {"'{rule color(1 0 0 1)}{abc'", L"{rule color(1 0 0 1)}{abc", {}, 0},
        {"'x}{rule size(2)}{y}'", L"x}y", {0, 0, 1}, 1},
        {"'{rule}'", L"{rule}", {}, 0},
        {"'{rule}}abc'", L"abc", {0, 0, 0}, 1},
        {"'a{rule}{}b'", L"ab", {0, 0}, 1},
        {"'{rule}{a}{rule'", L"a{rule", {1, 0, 0, 0, 0, 0}, 1},
        {"'{rule size(2}{ab}'", L"ab", {1, 1}, 1},
        {"'{rule color(0 1 0 1)}{A}{rule}{B}'", L"AB", {1, 2}, 2},
    };
    for (const MarkupCase& c : cases) {
        SCOPED_TRACE(c.text);
        GUITextControl& control = MakeText();
        control.SetText(c.text);
        control.UpdateLayout();
        ASSERT_EQ(control.GetLines(), Lines{c.line});
        std::vector<int> numbers = c.numbers;
        if (numbers.empty()) {
            numbers.assign(c.line.size(), 0);
        }
        EXPECT_EQ(control.GetLineRuleNumbers()[0], numbers);
        EXPECT_EQ(control.GetRules().size(), c.rules);
        Frame(control);
    }
}

TEST_F(TextControlTest, LineBreaks) {
    EXPECT_EQ(LinesOf("'one|two\nthree\r\nfour'"), (Lines{L"one", L"two", L"three", L"four"}));
    EXPECT_EQ(LinesOf("'\nfirst\n'"), (Lines{L"", L"first"}));
    EXPECT_EQ(LinesOf("'a||b'"), (Lines{L"a", L"", L"b"}));
    EXPECT_EQ(LinesOf("'  padded  '"), Lines{L"padded"});
}

TEST_F(TextControlTest, WrappingBreaksAfterTheLastWordThatFits) {
    const float width = Width(L"aaa bbb") + 0.5f;
    EXPECT_EQ(LinesOf("'aaa bbb ccc ddd'", true, width), (Lines{L"aaa bbb", L"ccc ddd"}));
    EXPECT_EQ(LinesOf("'aaa bbb ccc ddd'", false, width), Lines{L"aaa bbb ccc ddd"});
    EXPECT_EQ(LinesOf("'abcdefghijklmnopq rs'", true, width), (Lines{L"abcdefghijklmnopq", L"rs"}));
    EXPECT_EQ(LinesOf("'aaa bbb|ccc'", true, width), (Lines{L"aaa bbb", L"ccc"}));
    // A wrapped line that a break character ends keeps no blank at either end.
    EXPECT_EQ(LinesOf("'aaa bbb ccc |ddd'", true, width), (Lines{L"aaa bbb", L"ccc", L"ddd"}));
    EXPECT_EQ(LinesOf("'aaa bbb  cc \n  d'", true, width), (Lines{L"aaa bbb", L"cc", L"d"}));
    // The rule numbers follow the characters across the break.
    GUITextControl& control = MakeText(width);
    control.SetMultiline(true);
    control.SetText("'aaa {rule}{bbb cc}c'");
    control.UpdateLayout();
    ASSERT_EQ(control.GetLines(), (Lines{L"aaa bbb", L"ccc"}));
    EXPECT_EQ(control.GetLineRuleNumbers()[0], (std::vector<int>{0, 0, 0, 0, 1, 1, 1}));
    EXPECT_EQ(control.GetLineRuleNumbers()[1], (std::vector<int>{1, 1, 0}));
    EXPECT_NEAR(control.GetNaturalWidth(), Width(L"aaa bbb"), 0.001f);
}

// A no-break space joins its two words: the line breaks at a blank before
// them, never between them, and in either font the joined words take the room
// of the same words with a blank between.
TEST_F(TextControlTest, ANoBreakSpaceJoinsItsWordsAndTakesTheRoomOfABlank) {
    const float width = Width(L"aaa bbb") + 0.5f;
    GUITextControl& control = MakeText(width);
    control.SetMultiline(true);
    control.SetLiteralText(L"aaa bbb\u00A0ccc ddd");
    control.UpdateLayout();
    EXPECT_EQ(control.GetLines(), (Lines{L"aaa", L"bbb\u00A0ccc", L"ddd"}));
    for (const char* name : {"mono", "sans"}) {
        QuenzaEngine::GUIFont* font = Tools().GetFontTool()->GetFont(name);
        ASSERT_NE(font, nullptr) << name;
        EXPECT_TRUE(font->HasGlyph(L'\u00A0')) << name;
        EXPECT_FLOAT_EQ(font->MeasureText(L"bbb\u00A0ccc", 0.0f, -1.0f).x,
                        font->MeasureText(L"bbb ccc", 0.0f, -1.0f).x)
            << name;
    }
}

// The lines of the text wrapped to the width by measuring every candidate
// line whole: a line breaks before its last space once its text from the
// first character that is not white space is wider than the width; every
// line is trimmed, and a break character ends one even when it is empty.
Lines WrapMeasuringWhole(QuenzaEngine::GUIFont& font, float size, float width,
                         const std::wstring& text) {
    auto wider = [&](const std::wstring& line) {
        std::size_t lead = 0;
        while (lead < line.size() && std::iswspace(line[lead])) {
            ++lead;
        }
        const float own = font.size;
        font.size = size;
        const float measured = font.MeasureText(line.substr(lead), 0.0f, size).x;
        font.size = own;
        return width < measured;
    };
    auto trimmed = [](const std::wstring& line) {
        const std::size_t first = line.find_first_not_of(L" \t\n\r\f\v");
        return first == std::wstring::npos
                   ? std::wstring()
                   : line.substr(first, line.find_last_not_of(L" \t\n\r\f\v") + 1 - first);
    };
    Lines lines;
    std::wstring line;
    for (const wchar_t c : text) {
        if (c == L'\n' || c == L'|') {
            lines.push_back(trimmed(line));
            line.clear();
            continue;
        }
        line += c;
        const std::size_t blank = line.rfind(L' ');
        if (!wider(line) || blank == std::wstring::npos || line.size() < 2) {
            continue;
        }
        if (!trimmed(line.substr(0, blank)).empty()) {
            lines.push_back(trimmed(line.substr(0, blank)));
        }
        line.erase(0, blank);
    }
    if (!trimmed(line).empty()) {
        lines.push_back(trimmed(line));
    }
    return lines;
}

// The wrapping measures each line as it grows; it must break exactly where
// measuring every candidate line whole breaks, with either font, at widths
// from below one glyph to most of the text, for long words, runs of blanks,
// tabs, break characters and markup runs.
TEST_F(TextControlTest, WrappingBreaksWhereMeasuringEachLineWholeBreaks) {
    const std::pair<std::string, std::wstring> texts[] = {
        {"aaa bbb ccc ddd eee fff ggg", L""},
        {"abcdefghijklmnopqrstuvwxyz ab cdefghijklmnopqrstuvw x yz", L""},
        {"   lead  and   runs of    blanks   between  ", L""},
        {"one two three|four five six seven eight\nnine ten|", L""},
        {"tab\tseparated words\tand\ttabs\t\t\tthen  more", L""},
        {"x                              y", L""},
        {"The quick brown fox, 12,345 times over the lazy dog: WWW iii MMM lll!", L""},
        {"aaa {rule color(1 0 0 1)}{bbb ccc} ddd {rule size(2)}{eee fff} ggg",
         L"aaa bbb ccc ddd eee fff ggg"},
    };
    const std::pair<const char*, float> fonts[] = {{"mono", 20.0f}, {"sans", 16.0f}};
    for (const auto& [fontName, size] : fonts) {
        QuenzaEngine::GUIFont* font = Tools().GetFontTool()->GetFont(fontName);
        ASSERT_NE(font, nullptr) << fontName;
        for (const float width : {0.5f, 45.0f, 100.0f, 170.0f, 320.0f}) {
            for (const auto& [source, plain] : texts) {
                SCOPED_TRACE(std::string(fontName) + " " + std::to_string(width) + " " + source);
                GUITextControl& control = MakeText(width);
                control.SetFont(fontName);
                control.SetMultiline(true);
                control.SetText("'" + source + "'");
                control.UpdateLayout();
                const std::wstring text =
                    plain.empty() ? QuenzaEngine::NarrowToWide(source) : plain;
                const Lines expected = WrapMeasuringWhole(*font, size, width, text);
                ASSERT_EQ(control.GetLines(), expected);
                float widest = 0.0f;
                for (std::size_t i = 0; i < expected.size(); ++i) {
                    EXPECT_EQ(control.GetLineRuleNumbers()[i].size(), expected[i].size());
                    const float own = font->size;
                    font->size = size;
                    widest = std::max(widest, font->MeasureText(expected[i], 0.0f, size).x);
                    font->size = own;
                }
                EXPECT_FLOAT_EQ(control.GetNaturalWidth(), widest);
            }
        }
    }
}

TEST_F(TextControlTest, AutomaticFontSizeShrinksUntilTheTextFits) {
    GUITextControl& control = MakeText(Width(L"fits at 17", 17.0f) + 0.01f, 100.0f);
    control.SetFontSize(20.0f);
    control.SetAutoFontSize(true);
    control.SetText("'fits at 17'");
    control.UpdateLayout();
    EXPECT_FLOAT_EQ(control.GetEffectiveFontSize(), 17.0f);
    // A height too small for any size stops at 8.
    GUITextControl& low = MakeText(400.0f, 5.0f);
    low.SetFontSize(20.0f);
    low.SetAutoFontSize(true);
    low.SetText("'x'");
    low.UpdateLayout();
    EXPECT_FLOAT_EQ(low.GetEffectiveFontSize(), 8.0f);
    // Without automatic size the font's own size is used.
    GUITextControl& plain = MakeText(5.0f, 5.0f);
    plain.SetText("'wide text'");
    plain.UpdateLayout();
    EXPECT_FLOAT_EQ(plain.GetEffectiveFontSize(), 20.0f);
}

TEST_F(TextControlTest, AlignmentAndTheLayoutWidth) {
    GUITextControl& shorter = MakeText(400.0f, 100.0f);
    GUITextControl& longer = MakeText(400.0f, 100.0f);
    for (GUITextControl* control : {&shorter, &longer}) {
        control->SetHorizontalAlignment("center");
        control->SetVerticalAlignment("center");
    }
    shorter.SetText("'abc'");
    longer.SetText("'abcdefg'");
    const std::vector<PrintedRun> alone = Frame(shorter);
    ASSERT_EQ(alone.size(), 1u);
    EXPECT_NEAR(alone[0].offset.x, (400.0f - Width(L"abc")) * 0.5f, 0.001f);
    EXPECT_NEAR(alone[0].offset.y, (100.0f - 20.0f) * 0.5f, 0.001f);

    longer.RefreshLayout();
    const float common = std::max(shorter.GetNaturalWidth(), longer.GetNaturalWidth());
    EXPECT_NEAR(common, Width(L"abcdefg"), 0.001f);
    shorter.SetLayoutWidth(common);
    longer.SetLayoutWidth(common);
    const std::vector<PrintedRun> a = Frame(shorter);
    longer.Update();
    const std::vector<PrintedRun> b = Take(longer);
    ASSERT_EQ(a.size(), 1u);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_NEAR(a[0].offset.x, b[0].offset.x, 0.001f);
    EXPECT_NEAR(b[0].offset.x, (400.0f - common) * 0.5f, 0.001f);

    // Several lines: top alignment puts the first line at the top edge.
    GUITextControl& lines = MakeText(400.0f, 100.0f);
    lines.SetVerticalAlignment("top");
    lines.SetLineSpace(5.0f);
    lines.SetText("'one|two'");
    const std::vector<PrintedRun> two = Frame(lines);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_FLOAT_EQ(two[0].offset.y, 80.0f);
    EXPECT_FLOAT_EQ(two[1].offset.y, 55.0f);
    EXPECT_FLOAT_EQ(two[0].offset.x, 0.0f);
}

TEST_F(TextControlTest, AnUnknownFontLeavesNothingLaidOut) {
    GUITextControl& control = MakeText();
    control.SetFont("missing");
    control.SetText("'text'");
    EXPECT_TRUE(Frame(control).empty());
    EXPECT_TRUE(control.IsLayoutDirty());
    EXPECT_TRUE(control.GetLines().empty());
}

TEST_F(TextControlTest, PrintingTypesAtTheSpeedTheLongestTimeAllows) {
    GUITextControl& control = MakeText(2000.0f);
    control.SetPrintingMode(true);
    control.SetPrintingSpeed(10.0f);
    control.SetMaxPrintingTime(2.0f);
    control.SetText("'" + std::string(40, 'a') + "'");
    std::vector<PrintedRun> runs = Frame(control, 0.0625);
    EXPECT_FALSE(control.IsPrintingDone());
    // 40 characters in at most 2 s: 20 characters a second.
    for (int frame = 1; frame < 16; ++frame) {
        runs = Frame(control, 0.0625);
    }
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, std::wstring(20, L'a'));
    EXPECT_FALSE(control.IsPrintingDone());
    // After 2 s all 40 are shown; done is reported once the count has passed them.
    for (int frame = 0; frame < 16; ++frame) {
        runs = Frame(control, 0.0625);
    }
    EXPECT_EQ(runs[0].text, std::wstring(40, L'a'));
    EXPECT_FALSE(control.IsPrintingDone());
    Frame(control, 0.0625);
    EXPECT_TRUE(control.IsPrintingDone());
}

TEST_F(TextControlTest, ANewTextErasesTheOldOneBeforeItIsTyped) {
    GUITextControl& control = MakeText();
    control.SetPrintingMode(true);
    control.SetPrintingSpeed(8.0f);
    control.SetText("'old'");
    for (int frame = 0; frame < 8; ++frame) {
        Frame(control, 0.0625);
    }
    ASSERT_TRUE(control.IsPrintingDone());
    control.SetText("'new'");
    EXPECT_FALSE(control.IsPrintingDone());
    // 0.8 characters a frame, backward from all three.
    std::vector<std::wstring> shown;
    for (int frame = 0; frame < 7; ++frame) {
        const std::vector<PrintedRun> runs = Frame(control, 0.1);
        shown.push_back(runs.empty() ? L"" : runs[0].text);
        if (frame == 3) {
            // Erased: the saved text is gone and the new one starts.
            EXPECT_TRUE(control.IsPrintingDone());
        }
    }
    EXPECT_EQ(shown, (std::vector<std::wstring>{L"ol", L"o", L"", L"", L"", L"n", L"ne"}));
    EXPECT_FALSE(control.IsPrintingDone());

    // Hidden with its widget gone, the text starts over.
    control.Show(false, false);
    control.Update();
    EXPECT_FALSE(control.IsPrintingDone());
    EXPECT_FLOAT_EQ(control.GetPrintingProgress(), 0.0f);
}

}  // namespace
}  // namespace GUITools
