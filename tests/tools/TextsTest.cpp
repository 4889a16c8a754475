#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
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

TEST(TextsTest, TheGameTablesPassTheirChecks) {
    EXPECT_NO_THROW(CheckTexts(Languages(EnglishTexts(), RussianTexts())));
}

}  // namespace
}  // namespace Tools
