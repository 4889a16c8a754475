/*
 * Tests how LanguageManager picks a language from a registry value and from the font folders under
 * data/ui/fonts. It also checks the code page and text conversion that choice sets, and the
 * manager's table lookups. The choice is made in the constructor, so each test fills the test
 * registry table and the folders before constructing a manager. TearDown clears the table and
 * resets the locale so no choice reaches the next test.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "FrameworkTestSupport.h"
#include "engine/core/Strings.h"
#include "framework/LanguageManager.h"
#include "platform/CodePage.h"
#include "platform/Registry.h"

namespace GameFramework {
namespace {

using namespace Testing;

const char kKey[] = "SOFTWARE\\Maker\\Cafe";

class LanguageManagerTest : public ::testing::Test {
protected:
    // Sends registry reads and writes to the in-memory test table for the whole test.
    void SetUp() override { Platform::TestRegistry::UseTable(); }
    void TearDown() override {
        Platform::TestRegistry::Reset();
        // Puts the locale back to "C", so a locale set while a language was chosen does not reach
        // later tests.
        Platform::SetLocale("C");
    }
    // Makes one empty folder per code; whether the folder exists is what matters, not what it
    // holds.
    void Folders(std::initializer_list<const char*> codes) {
        for (const char* code : codes) {
            std::filesystem::create_directories(files.Game(std::string("data/ui/fonts/") + code));
        }
    }
    // Writes the Language value under kKey in the given root; the tests use HKEY_LOCAL_MACHINE and
    // HKEY_CURRENT_USER.
    void Registry(HKEY root, const std::string& value) {
        Platform::TestRegistry::SetString(root, kKey, "Language", value);
    }

    FrameworkFiles files;
};

TEST_F(LanguageManagerTest, ChoosesTheRegisteredLanguageOnlyWhenItsFolderExists) {
    // "RU" gives "ru", so the value matches without case. "ru" without its folder falls to "ge"
    // from the folders present. "pl" with its folder still gives "en", since FindLanguage has no
    // "pl". An empty value acts like no value.
    const struct {
        const char* registered;  // null: no value
        std::initializer_list<const char*> folders;
        const char* chosen;
        unsigned codePage;
    } cases[] = {
        {"ru", {"ru", "en"}, "ru", 1251}, {"RU", {"ru"}, "ru", 1251},
        {"ru", {"fr", "ge"}, "ge", 1252}, {"pl", {"pl", "ru"}, "en", 1252},
        {nullptr, {}, "en", 1252},        {"", {"cz"}, "cz", 1250},
        {nullptr, {"jp"}, "jp", 932},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        // Starts each case on a fresh table, which the cases without a value rely on.
        Platform::TestRegistry::UseTable();
        // Removes the previous case's folders so only this case's folders exist.
        std::filesystem::remove_all(files.Game("data/ui"));
        Folders(c.folders);
        if (c.registered != nullptr) {
            Registry(HKEY_LOCAL_MACHINE, c.registered);
        }
        // The language and code page are both chosen here, during construction.
        LanguageManager languages(kKey);
        EXPECT_EQ(languages.GetLanguage(), c.chosen);
        EXPECT_EQ(Platform::GetCodePage(), c.codePage);
    }
}

// With only the current-user root holding a value, that value is chosen.
TEST_F(LanguageManagerTest, TheCurrentUserValueServesWhenTheMachineHasNone) {
    Folders({"fr", "it"});
    Registry(HKEY_CURRENT_USER, "it");
    EXPECT_EQ(LanguageManager(kKey).GetLanguage(), "it");
}

TEST_F(LanguageManagerTest, NarrowTextFollowsTheLanguageAndNumbersKeepThePoint) {
    Folders({"ru"});
    Registry(HKEY_LOCAL_MACHINE, "ru");
    LanguageManager languages(kKey);
    // With "ru" chosen, narrow text converts and lower-cases by that language's code page.
    EXPECT_EQ(QuenzaEngine::NarrowToWide("\xC0\xE1"), L"\x0410\x0431");
    EXPECT_EQ(QuenzaEngine::ToLowerW(L"\x0416"), L"\x0436");
    // Engine and C library number formatting and parsing still use '.' as the decimal point after
    // the language is set.
    EXPECT_EQ(QuenzaEngine::FloatToString(1.5f, 2), "1.50");
    EXPECT_FLOAT_EQ(QuenzaEngine::StringToFloat("2.25"), 2.25f);
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", 0.5);
    EXPECT_STREQ(text, "0.5");
    EXPECT_DOUBLE_EQ(std::strtod("0.75", nullptr), 0.75);
}

// No value or folder is set here: the lookups read the built-in table, matching codes without
// case, and "pl" has no entry.
TEST_F(LanguageManagerTest, TableLookUpsAndLayoutNumbers) {
    LanguageManager languages(kKey);
    ASSERT_NE(languages.FindLanguage("SP"), nullptr);
    EXPECT_EQ(languages.FindLanguage("sp")->languageId, 0x40A);
    EXPECT_EQ(languages.FindLanguage("sp")->localeName, "spanish");
    EXPECT_FALSE(languages.FindLanguage("sp")->switchKeyboardLayout);
    EXPECT_EQ(languages.FindLanguage("pl"), nullptr);
    // GetLayoutId reads the id out of a layout handle; a handle built by MakeLayoutHandle from
    // 0x4070000 gives back 0x407.
    EXPECT_EQ(LanguageManager::GetLayoutId(0x04190419), 0x419);
    EXPECT_EQ(LanguageManager::GetLayoutId(LanguageManager::MakeLayoutHandle(0x4070000)), 0x407);
}

}  // namespace
}  // namespace GameFramework
