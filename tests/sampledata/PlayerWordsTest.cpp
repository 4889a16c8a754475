// What the player reads in the sample data, in English and in Russian: each
// count is named for what it counts, the same way wherever it shows; what a
// screen says happens is what happens; a thing keeps one name; a button that
// does the same says the same.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/FileNotices.h"
#include "engine/core/Strings.h"
#include "game/app/GUINoticeWindow.h"
#include "guitools/GUITextTool.h"
#include "tests/sampledata/SampleDataSupport.h"
#include "tests/sampledata/Words.h"
#include "tools/mkdata/Texts.h"

namespace SampleData {
namespace {

using namespace TestSupport;
using QuenzaEngine::WideToNarrow;

// Whether a word of the text begins with one of the stems.
bool SaysAny(const std::wstring& text, const std::vector<std::wstring>& stems) {
    for (const std::wstring& word : WordsOf(text)) {
        for (const std::wstring& stem : stems) {
            if (word.starts_with(stem)) {
                return true;
            }
        }
    }
    return false;
}

// The stems that name a thing in one language.
struct Glossary {
    const char* language;
    std::vector<std::wstring> stars;
    std::vector<std::wstring> tips;
    std::vector<std::wstring> cafeClass;
    std::vector<std::wstring> machines;
    std::vector<std::wstring> later;
    std::vector<std::wstring> storyEnd;
    std::vector<std::wstring> manyCups;
};

const Glossary kGlossaries[] = {
    {"en",
     {L"star"},
     {L"tip"},
     {L"class"},
     {L"machine"},
     {L"tomorrow", L"later", L"soon"},
     {L"story"},
     {L"two", L"three", L"several", L"more"}},
    {"ru",
     {L"звезд", L"звёзд"},
     {L"чаев"},
     {L"класс"},
     {L"аппарат", L"машин"},
     {L"завтра", L"потом", L"скоро"},
     {L"истори"},
     {L"две", L"два", L"три", L"несколько", L"помещ"}},
};

class PlayerWordsTest : public SampleDataFixture {
protected:
    std::wstring Text(const std::string& key) const { return texts->GetText(key); }

    GUITools::GUITextTool* texts = nullptr;
};

// The owner's stars are her qualification, the tips fill the bar toward the
// next one, and the café's boxes show its class (a box per three machines):
// the shop asks for stars and counts the stars the start of day shows.
TEST_F(PlayerWordsTest, EachCountIsNamedForWhatItCounts) {
    for (const Glossary& words : kGlossaries) {
        SCOPED_TRACE(words.language);
        tools.reset();
        texts = Tools(words.language).GetTextTool();
        const std::wstring shopLevel = Text("shop/level");
        const std::wstring needed = shopLevel.substr(0, shopLevel.find(L"%PROFESSIONALISM%"));
        EXPECT_TRUE(SaysAny(needed, words.stars)) << WideToNarrow(shopLevel);
        EXPECT_FALSE(SaysAny(needed, words.tips)) << WideToNarrow(shopLevel);
        EXPECT_TRUE(SaysAny(Text("upgrade/mechanic_low_qualification"), words.stars));
        const std::wstring bar = Text("day/experience_label");
        EXPECT_TRUE(SaysAny(bar, words.tips) && SaysAny(bar, words.stars)) << WideToNarrow(bar);
        EXPECT_TRUE(SaysAny(Text("day/experience_max"), words.stars));
        const std::wstring cafe = Text("day/machines");
        EXPECT_TRUE(SaysAny(cafe, words.cafeClass)) << WideToNarrow(cafe);
        EXPECT_FALSE(SaysAny(cafe, words.machines)) << WideToNarrow(cafe);
    }
}

// A machine bought stands in the café at once; the coffee machine makes one
// coffee at a time, in the shop and in the coffee lesson; the empty table of
// best days says that a record is made at the story's end; the loading count
// is a percentage.
TEST_F(PlayerWordsTest, WhatTheScreensSayHappensIsWhatHappens) {
    for (const Glossary& words : kGlossaries) {
        SCOPED_TRACE(words.language);
        tools.reset();
        texts = Tools(words.language).GetTextTool();
        for (const char* key : {"upgrade/mechanic_buy", "shop/purchased"}) {
            EXPECT_FALSE(SaysAny(Text(key), words.later)) << key << ": " << WideToNarrow(Text(key));
        }
        for (const char* key :
             {"upgrade/machine_coffee_black_description", "tutorial/coffee_cup_get_1",
              "tutorial/coffee_cup_put_1", "tutorial/coffee_cup_put_2"}) {
            EXPECT_FALSE(SaysAny(Text(key), words.manyCups))
                << key << ": " << WideToNarrow(Text(key));
        }
        EXPECT_TRUE(SaysAny(Text("high_scores/none"), words.storyEnd))
            << WideToNarrow(Text("high_scores/none"));
        std::wstring loading = Text("loading/progress");
        QuenzaEngine::ReplaceAllW(loading, L"%PROGRESS%", L"18");
        EXPECT_TRUE(loading.ends_with(L"18%")) << WideToNarrow(loading);
    }
}

// The buttons that take the player back into the day or the game say the
// same; the player's name is quoted as the language quotes.
TEST_F(PlayerWordsTest, LikeButtonsSayTheSameAndNamesAreQuotedAsTheLanguageQuotes) {
    const std::pair<const char*, const wchar_t*> quoted[] = {{"en", L"“%PROFILE_NAME%”"},
                                                             {"ru", L"«%PROFILE_NAME%»"}};
    for (const auto& [language, name] : quoted) {
        SCOPED_TRACE(language);
        tools.reset();
        texts = Tools(language).GetTextTool();
        const std::wstring resume = Text("continue/resume");
        EXPECT_EQ(Text("game_menu/resume"), resume);
        EXPECT_EQ(Text("pause/resume"), resume);
        EXPECT_NE(Text("profiles/delete_question").find(name), std::wstring::npos);
    }
}

// The notice of damaged files quotes each file's name as the language
// quotes, and says what became of each: a damaged profile list is made again
// from the players found, who keep their progress; a damaged player's file
// takes that player off the list, and does not say the player starts again.
TEST_F(PlayerWordsTest, TheDamagedFilesNoticeQuotesTheNamesAndSaysWhatBecameOfThem) {
    struct Wording {
        const char* language;
        const wchar_t* open;
        const wchar_t* close;
        std::vector<std::wstring> found;
        std::vector<std::wstring> list;
        std::wstring playerStartsAgain;
        std::vector<std::wstring> begunAnew;
    };
    const Wording wordings[] = {
        {"en", L"“", L"”", {L"found"}, {L"list"}, L"player starts", {L"afresh"}},
        {"ru", L"«", L"»", {L"найден"}, {L"списк"}, L"игрок начнёт", {L"начат"}},
    };
    using QuenzaEngine::FileNotice;
    keeper->LoadResources("data\\ui\\resources_basic.xml", true);
    const std::string save = "\\home\\anna\\.local\\share\\Corvel Games\\Mirabon\\Corvel Games";
    const FileNotice list{FileNotice::Kind::SetAside, save + "\\profiles.pmf",
                          save + "\\profiles.pmf.bad"};
    const FileNotice player{FileNotice::Kind::SetAside, save + "\\profiles\\anna.prf",
                            save + "\\profiles\\anna.prf.bad"};
    const FileNotice stuck{FileNotice::Kind::Unreadable, save + "\\high_scores.hsf", ""};
    for (const Wording& words : wordings) {
        SCOPED_TRACE(words.language);
        tools.reset();
        Mirabon::GUINoticeWindow notice(nullptr, keeper, &Tools(words.language), nullptr);
        const std::wstring listText = notice.Compose({list});
        const std::wstring playerText = notice.Compose({player});
        const std::wstring stuckText = notice.Compose({stuck});
        const std::pair<const std::wstring*, const wchar_t*> named[] = {
            {&listText, L"profiles.pmf"},
            {&playerText, L"anna.prf"},
            {&stuckText, L"high_scores.hsf"}};
        for (const auto& [text, name] : named) {
            EXPECT_NE(text->find(words.open + std::wstring(name) + words.close), std::wstring::npos)
                << WideToNarrow(*text);
            EXPECT_EQ(text->find(L'"'), std::wstring::npos) << WideToNarrow(*text);
        }
        EXPECT_TRUE(SaysAny(listText, words.found)) << WideToNarrow(listText);
        EXPECT_FALSE(SaysAny(listText, words.begunAnew)) << WideToNarrow(listText);
        EXPECT_TRUE(SaysAny(playerText, words.list)) << WideToNarrow(playerText);
        std::wstring blanks = playerText;
        std::replace(blanks.begin(), blanks.end(), L'\u00A0', L' ');
        EXPECT_EQ(blanks.find(words.playerStartsAgain), std::wstring::npos)
            << WideToNarrow(playerText);
    }
}

// In Russian a café's machine is an "аппарат" everywhere (the coffee
// machine keeps its own name), and the settings the game falls back on are
// the default ones.
TEST_F(PlayerWordsTest, RussianCallsAMachineOneName) {
    texts = Tools("ru").GetTextTool();
    for (const Tools::TextEntry& entry : Tools::RussianTexts()) {
        EXPECT_FALSE(SaysAny(Text(entry.key), {L"машин"}))
            << entry.key << ": " << WideToNarrow(Text(entry.key));
    }
    std::wstring settings = Text("notice/settings_set_aside");
    std::replace(settings.begin(), settings.end(), L'\u00A0', L' ');
    EXPECT_NE(settings.find(L"настройками по умолчанию"), std::wstring::npos);
}

}  // namespace
}  // namespace SampleData
