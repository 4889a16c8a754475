// Every text of every window of the sample data, laid out in English and in
// Russian at the font the description names: each character has a glyph in
// its font, the widest line fits the control's width, the lines fit its
// height, a text sized automatically keeps the size it asks for, and no
// wrapped paragraph leaves one word alone on its last line. The tip
// panel's text is laid out by the tutorial window itself with every tip's
// text, in the box the window gives it, and no line of it begins or ends
// with a blank.

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdint>
#include <cwctype>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/FileNotices.h"
#include "engine/core/Strings.h"
#include "engine/gui/GUIFont.h"
#include "framework/AudioManager.h"
#include "framework/Tutorial.h"
#include "game/app/GUINoticeWindow.h"
#include "game/app/GUITutorialWindow.h"
#include "guitools/GUIFontTool.h"
#include "guitools/GUITextControl.h"
#include "guitools/GUITextTool.h"
#include "tests/sampledata/SampleDataSupport.h"
#include "tests/sampledata/Words.h"
#include "tools/mkdata/Texts.h"

namespace SampleData {
namespace {

using namespace TestSupport;
using ::testing::IsEmpty;

class TextFitTest : public SampleDataFixture {
protected:
    // What is wrong with the text's layout, its placeholders filled with
    // values as long as the game gives; empty when it fits.
    std::string Misfit(GUITools::GUITextControl& text, const std::string& language) {
        const std::wstring name =
            language == "ru" ? L"Константин Васильев" : L"Konstantin Vasiliev";
        const std::pair<const wchar_t*, std::wstring> values[] = {
            {L"MONEY", L"12345"},       {L"DAY", L"35"},    {L"PROFILE_NAME", name},
            {L"PROGRESS", L"100"},      {L"SERVED", L"30"}, {L"TOTAL", L"30"},
            {L"PROFESSIONALISM", L"7"}, {L"LEVEL", L"7"},   {L"COST", L"1400"},
            {L"CURRENT", L"1260"},      {L"NEXT", L"1480"}};
        for (const auto& [variable, value] : values) {
            text.SetVariable(std::wstring(variable), value);
        }
        text.RefreshLayout();
        const QuenzaEngine::GUIFont* font = tools->GetFontTool()->GetFont(text.GetFontName());
        if (font == nullptr) {
            return "no font \"" + text.GetFontName() + "\"";
        }
        const auto& lines = text.GetLines();
        for (const std::wstring& line : lines) {
            for (wchar_t c : line) {
                if (c != L' ' && !font->HasGlyph(c)) {
                    return "no glyph U+" + std::to_string(static_cast<unsigned>(c));
                }
            }
            if (line.find(L"UNKNOWN") != std::wstring::npos) {
                return "an unknown text";
            }
        }
        const float size = text.GetEffectiveFontSize();
        const QuenzaEngine::Vector2 box = text.GetSize();
        if (text.GetNaturalWidth() > box.x + 0.5f) {
            return "width " + std::to_string(text.GetNaturalWidth()) + " > " +
                   std::to_string(box.x);
        }
        const float height =
            static_cast<float>(lines.size()) * size +
            static_cast<float>(lines.size() > 0 ? lines.size() - 1 : 0) * text.GetLineSpace();
        if (height > box.y + 0.5f) {
            return std::to_string(lines.size()) + " lines of " + std::to_string(size) + " > " +
                   std::to_string(box.y);
        }
        if (text.IsAutoFontSize()) {
            text.SetAutoFontSize(false);
            text.RefreshLayout();
            const float asked = text.GetEffectiveFontSize();
            text.SetAutoFontSize(true);
            text.RefreshLayout();
            if (size < asked - 0.01f) {
                return "shrunk from " + std::to_string(asked) + " to " + std::to_string(size);
            }
        }
        return "";
    }

    // In Russian, no line of the text as laid out ends with a word of one or
    // two letters or begins with a particle.
    static void ExpectNoShortWordEndsALine(const GUITools::GUITextControl& text,
                                           const std::string& language, const std::string& where) {
        if (language != "ru") {
            return;
        }
        for (const std::wstring& line : text.GetLines()) {
            EXPECT_FALSE(EndsWithAShortWord(line) || StartsWithAParticle(line))
                << where << ": \"" << Utf8(line) << "\"";
        }
    }
};

// Whether the text's last paragraph was wrapped and left one word alone on
// its last line, below a line of three words or more.
bool LeavesAWordAlone(const GUITools::GUITextControl& text) {
    const std::wstring& shown = text.GetDisplayText();
    const std::vector<std::wstring>& lines = text.GetLines();
    const std::wstring paragraph = shown.substr(shown.find_last_of(L"|\n") + 1);
    const auto words = [](const std::wstring& line) {
        return 1 + std::count_if(line.begin(), line.end(),
                                 [](wchar_t c) { return c == L' ' || c == L'\u00A0'; });
    };
    return lines.size() >= 2 && words(paragraph) > 1 && words(lines.back()) == 1 &&
           words(lines[lines.size() - 2]) >= 3;
}

TEST_F(TextFitTest, EveryWindowTextFitsInBothLanguages) {
    const std::vector<std::string> names = WindowNames();
    ASSERT_FALSE(names.empty());
    for (const char* list : {"data\\ui\\resources_basic.xml", "data\\ui\\resources_additional.xml",
                             "data\\ui\\resources_introduction_comics.xml"}) {
        keeper->LoadResources(list, true);
    }
    for (const std::string language : {"en", "ru"}) {
        SCOPED_TRACE(language);
        tools.reset();
        Tools(language).GetFontTool()->LoadAdditionalFonts();
        for (const std::string& name : names) {
            for (GUITools::GUIControl* control : Build(name).GetControls()) {
                auto* text = dynamic_cast<GUITools::GUITextControl*>(control);
                if (text != nullptr) {
                    const std::string misfit = Misfit(*text, language);
                    EXPECT_THAT(misfit, IsEmpty()) << name << " " << control->GetName();
                    ExpectNoShortWordEndsALine(*text, language, control->GetName());
                    // Where a text with a player's name wraps depends on the name.
                    const GUITools::GUITextTool& texts = *Tools(language).GetTextTool();
                    const bool named =
                        texts.HasText(text->GetSourceText()) &&
                        texts.GetText(text->GetSourceText()).find(L"%PROFILE_NAME%") !=
                            std::wstring::npos;
                    EXPECT_FALSE(!named && LeavesAWordAlone(*text))
                        << name << " " << control->GetName() << ": "
                        << Utf8(text->GetLines().back());
                }
            }
        }
        windows.clear();
        EXPECT_THAT(Complaints(), IsEmpty());
        QuenzaEngine::TestSupport::FreshLog();
    }
}

// Every tip as the tutorial window shows it: its text in the box the window
// places for it, wrapped by the text control, fits, and none of its lines
// starts or ends with a blank.
TEST_F(TextFitTest, EveryTipFitsItsPanelWithoutBlanksAtTheLinesEnds) {
    for (const char* list :
         {"data\\ui\\resources_basic.xml", "data\\ui\\resources_additional.xml"}) {
        keeper->LoadResources(list, true);
    }
    for (const std::string language : {"en", "ru"}) {
        SCOPED_TRACE(language);
        tools.reset();
        Tools(language).GetFontTool()->LoadAdditionalFonts();
        GameFramework::Tutorial tutorial(nullptr);
        GameFramework::AudioManager audio(1.0f, 1.0f);
        Mirabon::GUITutorialWindow window(&tutorial, &audio, keeper, &Tools(language), nullptr);
        GUITools::GUITextControl& text = *window.GetTextControl(
            std::string(Mirabon::GUITutorialWindow::kWindowName) + "/window/text");
        for (int tip = 1; tip <= Mirabon::GUITutorialWindow::kTipCount; ++tip) {
            tutorial.StartTip(tip, 0.0f);
            window.Show();
            EXPECT_THAT(Misfit(text, language), IsEmpty()) << "tip " << tip;
            ExpectNoShortWordEndsALine(text, language, "tip " + std::to_string(tip));
            for (const std::wstring& line : text.GetLines()) {
                EXPECT_TRUE(!line.empty() && !std::iswspace(line.front()) &&
                            !std::iswspace(line.back()))
                    << "tip " << tip << ": \"" << Utf8(line) << "\"";
            }
            window.Hide();
        }
        EXPECT_THAT(Complaints(), IsEmpty());
        QuenzaEngine::TestSupport::FreshLog();
    }
}

// Every Russian text, laid out by a text control in the fonts of the
// balloons, the dialogs and the tips at every width from a narrow balloon's
// to a wide panel's, keeps each word of one or two letters off a line's end
// and each particle off a line's start: the comic's, the scenes' and the
// tips' boxes included, wherever they stand.
TEST_F(TextFitTest, NoRussianLineEndsWithAShortWordOrStartsWithAParticleAtAnyWidth) {
    keeper->LoadResources("data\\ui\\resources_basic.xml", true);
    Tools("ru").GetFontTool()->LoadAdditionalFonts();
    Mirabon::GUINoticeWindow notice(nullptr, keeper, &Tools("ru"), nullptr);
    GUITools::GUITextControl& text =
        *notice.GetTextControl(std::string(Mirabon::GUINoticeWindow::kWindowName) + "/window/text");
    text.SetAutoFontSize(false);
    text.SetMultiline(true);
    std::set<std::string> faults;
    for (const char* font : {"common", "tip", "title"}) {
        text.SetFont(font);
        for (const Tools::TextEntry& entry : Tools::RussianTexts()) {
            text.SetText(entry.key);
            for (float width = 80.0f; width <= 640.0f; width += 8.0f) {
                text.SetSize(QuenzaEngine::Vector2(width, 2000.0f));
                text.UpdateLayout();
                for (const std::wstring& line : text.GetLines()) {
                    if (EndsWithAShortWord(line) || StartsWithAParticle(line)) {
                        faults.insert(std::string(font) + " " + entry.key + " at " +
                                      std::to_string(static_cast<int>(width)) + ": \"" +
                                      Utf8(line) + "\"");
                    }
                }
            }
        }
    }
    EXPECT_THAT(faults, IsEmpty());
    EXPECT_THAT(Complaints(), IsEmpty());
}

// The notice of the files at its fullest: two folders that could not be
// written and every kind of damaged file at once, with a user's long folder;
// a first start's damaged profile list with a damaged profile and table; and
// damaged files that could not be moved aside, whose paragraphs are longer.
TEST_F(TextFitTest, TheFileNoticeFitsAtItsFullestInBothLanguages) {
    using QuenzaEngine::FileNotice;
    keeper->LoadResources("data\\ui\\resources_basic.xml", true);
    const std::string user = "\\home\\konstantin.vasiliev\\.local\\share\\Corvel Games\\Mirabon";
    const std::string save = user + "\\Corvel Games";
    const std::string profile = save + "\\profiles\\konstantinvasil_1.prf";
    const std::vector<FileNotice> setAside = {
        {FileNotice::Kind::SaveFailed, profile, ""},
        {FileNotice::Kind::SaveFailed, save + "\\profiles.pmf", ""},
        {FileNotice::Kind::SetAside, user + "\\Mirabon.ini", user + "\\Mirabon.ini.2.bad"},
        {FileNotice::Kind::SetAside, profile, profile + ".2.bad"},
        {FileNotice::Kind::SetAside, save + "\\high_scores.hsf", save + "\\high_scores.hsf.bad"},
    };
    // A first start: the profile list damaged, with a profile and the table.
    const std::vector<FileNotice> firstStart = {
        {FileNotice::Kind::SetAside, save + "\\profiles.pmf", save + "\\profiles.pmf.bad"},
        {FileNotice::Kind::SetAside, profile, profile + ".2.bad"},
        {FileNotice::Kind::SetAside, save + "\\high_scores.hsf", save + "\\high_scores.hsf.bad"},
    };
    // Damaged files that could not be moved aside either.
    const std::vector<FileNotice> leftInPlace = {
        {FileNotice::Kind::SaveFailed, profile, ""},
        {FileNotice::Kind::Unreadable, user + "\\Mirabon.ini", ""},
        {FileNotice::Kind::Unreadable, save + "\\profiles.pmf", ""},
    };
    for (const std::string language : {"en", "ru"}) {
        for (const std::vector<FileNotice>* notices : {&setAside, &firstStart, &leftInPlace}) {
            SCOPED_TRACE(language);
            tools.reset();
            Mirabon::GUINoticeWindow notice(nullptr, keeper, &Tools(language), nullptr);
            GUITools::GUITextControl& text = *notice.GetTextControl(
                std::string(Mirabon::GUINoticeWindow::kWindowName) + "/window/text");
            text.SetLiteralText(notice.Compose(*notices));
            EXPECT_THAT(Misfit(text, language), IsEmpty())
                << QuenzaEngine::WideToNarrow(notice.Compose(*notices));
            ExpectNoShortWordEndsALine(text, language, "the file notice");
            EXPECT_EQ(text.GetDisplayText().find(L"notice/"), std::wstring::npos);
        }
    }
}

}  // namespace
}  // namespace SampleData
