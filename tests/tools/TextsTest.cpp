#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "tools/mkdata/Texts.h"

namespace Tools {
namespace {

std::vector<TextLanguage> Languages(const std::vector<TextEntry>& en,
                                    const std::vector<TextEntry>& ru) {
    return {{"en", &en}, {"ru", &ru}};
}

TEST(TextsTest, TablesRefuseWhatTheReaderCannotTake) {
    struct Case {
        const char* name;
        std::vector<TextEntry> en;
        std::vector<TextEntry> ru;
    };
    const std::vector<Case> cases = {
        {"quote", {{"a", "say \"hi\""}}, {{"a", "x"}}},
        {"angle bracket", {{"a", "x"}}, {{"a", "1 < 2"}}},
        {"ampersand", {{"a", "salt & pepper"}}, {{"a", "x"}}},
        {"missing in ru", {{"a", "x"}, {"b/c", "y"}}, {{"a", "x"}}},
        {"missing in en", {{"a", "x"}}, {{"a", "x"}, {"b", "y"}}},
        {"twice", {{"a", "x"}, {"a", "y"}}, {{"a", "x"}}},
        {"upper case key", {{"Key", "x"}}, {{"Key", "x"}}},
        {"empty segment", {{"a//b", "x"}}, {{"a//b", "x"}}},
        {"digit first", {{"a/0b", "x"}}, {{"a/0b", "x"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(CheckTexts(Languages(c.en, c.ru)), std::runtime_error);
    }
    const std::vector<TextEntry> good = {{"a", "it's 100%"}, {"b/c_2", "|x"}};
    EXPECT_NO_THROW(CheckTexts(Languages(good, good)));
}

TEST(TextsTest, XmlNestsKeysWithEveryLanguageAndStartsWithTheByteOrderMark) {
    const std::vector<TextEntry> en = {{"b/y", "Why"}, {"b/x", "Ex"}, {"a", "A"}};
    const std::vector<TextEntry> ru = {{"a", "А"}, {"b/x", "Икс"}, {"b/y", "Игрек"}};
    const std::string xml =
        MakeTextsXml(Languages(en, ru), [](const std::string& key) { return key != "a"; });
    EXPECT_EQ(xml,
              "\xEF\xBB\xBF<texts>\n"
              "  <b>\n"
              "    <x>\n      <en text=\"Ex\"/>\n      <ru text=\"Икс\"/>\n    </x>\n"
              "    <y>\n      <en text=\"Why\"/>\n      <ru text=\"Игрек\"/>\n    </y>\n"
              "  </b>\n"
              "</texts>\n");
}

// A word of one or two letters is joined to the next by a no-break space;
// a longer word, a short one with a mark after it, one before a break, a
// run of blanks or the end, and the markup's numbers keep their blanks. The
// particles "бы", "ли", "же" are joined to the word before them instead,
// with a mark after them or at the text's end too, and never to the next;
// after a break, at the text's start or capitalised they are short words.
TEST(TextsTest, ShortWordsAreKeptTogether) {
    const std::pair<const char*, const char*> cases[] = {
        {"Здравствуйте! Я насчёт кафе.", "Здравствуйте! Я\u00A0насчёт кафе."},
        {"Я обожаю пирожные и кофе!", "Я\u00A0обожаю пирожные и\u00A0кофе!"},
        {"Как ты добралась до нас?", "Как ты\u00A0добралась до\u00A0нас?"},
        {"«В кафе» и у дома", "«В\u00A0кафе» и\u00A0у\u00A0дома"},
        {"Да, дом готов!", "Да, дом готов!"},
        {"кофе и|чай и", "кофе и|чай и"},
        {"и  кофе", "и  кофе"},
        {"{rule color(1 1 1 1)}{У вас: %MONEY%}", "{rule color(1 1 1 1)}{У\u00A0вас: %MONEY%}"},
        {"DejaVu Sans и DejaVu Sans Mono", "DejaVu Sans и\u00A0DejaVu Sans Mono"},
        {"Свой дом? Было бы чудесно!", "Свой дом? Было\u00A0бы чудесно!"},
        {"Скорее бы его опробовать!", "Скорее\u00A0бы его опробовать!"},
        {"Я бы сама не сделала", "Я\u00A0бы сама не\u00A0сделала"},
        {"Готов ли ты? Тот же.", "Готов\u00A0ли ты? Тот\u00A0же."},
        {"Скорее бы", "Скорее\u00A0бы"},
        {"Бы знать|ли это", "Бы\u00A0знать|ли\u00A0это"},
    };
    for (const auto& [text, kept] : cases) {
        EXPECT_EQ(KeepShortWordsTogether(text), kept) << text;
    }
    EXPECT_EQ(TextOf(RussianTexts(), "meeting/girl_hello"),
              KeepShortWordsTogether(TextOf(RussianStoryTexts(), "meeting/girl_hello")));
    EXPECT_NE(TextOf(RussianTexts(), "meeting/girl_hello"),
              TextOf(RussianStoryTexts(), "meeting/girl_hello"));
}

TEST(TextsTest, TheGameTablesPassTheirChecks) {
    EXPECT_NO_THROW(CheckTexts(Languages(EnglishTexts(), RussianTexts())));
}

}  // namespace
}  // namespace Tools
