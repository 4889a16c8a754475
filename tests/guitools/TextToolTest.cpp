// The text tool: the two text files, their precedence, the language, keys of
// several elements and the files that cannot be read.

#include "guitools/GUITextTool.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/FileManager.h"
#include "engine/core/FileTestSupport.h"
#include "engine/core/ServiceTestSupport.h"

namespace GUITools {
namespace {

using namespace QuenzaEngine::TestSupport;

// Every test gets a new temporary folder with a file manager over it and a fresh log, so the log
// checks below see only what that test's tool wrote.
class TextToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The data folder is "data", so the texts written below "data/ui/texts" are the ones the
        // tool reads through this file manager.
        files.Emplace(temp.Path(), false, "data", 0);
        FreshLog();
    }
    void TearDown() override { files.Reset(); }

    // Writes one file next to texts.xml and default_texts.xml in the texts folder.
    void Write(const std::string& name, const std::string& text) {
        WriteNative(temp.Native("data/ui/texts/" + name), ToBytes(text));
    }

    TempFolder temp;
    ScopedService<QuenzaEngine::FileManager> files;
};

// The game texts: a key also in the defaults, an element with no text attribute, an empty text, a
// key in Russian only, and a nested key reached as "start_game/owner_1".
const char kTexts[] = R"(<texts>
  <both><en text="game's"/></both>
  <no_text><en/></no_text>
  <empty><en text=""/></empty>
  <russian_only><ru text="ru"/></russian_only>
  <start_game><owner_1><en text="Hello %PROFILE_NAME%"/></owner_1></start_game>
</texts>)";

const char kDefaults[] = R"(<texts>
  <both><en text="default"/></both>
  <no_text><en text="from defaults"/></no_text>
  <defaults_only><en text="only here"/><ru text="tolko"/></defaults_only>
</texts>)";

TEST_F(TextToolTest, TextsOfTheGameWinOverTheDefaults) {
    Write("texts.xml", kTexts);
    Write("default_texts.xml", kDefaults);
    GUITextTool tool("en");
    // "no_text" falls back to the defaults because its English element has no text, while "empty"
    // keeps its "" and still counts as found. "start_game" alone is only a parent, "Both" shows
    // that keys are case-sensitive, and anything not found reads as "UNKNOWN".
    const std::pair<const char*, const wchar_t*> cases[] = {
        {"both", L"game's"},
        {"no_text", L"from defaults"},
        {"empty", L""},
        {"defaults_only", L"only here"},
        {"start_game/owner_1", L"Hello %PROFILE_NAME%"},
        {"russian_only", L"UNKNOWN"},
        {"missing", L"UNKNOWN"},
        {"start_game", L"UNKNOWN"},
        {"Both", L"UNKNOWN"},
    };
    for (const auto& [key, text] : cases) {
        EXPECT_EQ(tool.GetText(key), text) << key;
        EXPECT_EQ(tool.HasText(key), std::wstring(text) != L"UNKNOWN") << key;
    }
    EXPECT_EQ(LogText(), "");

    // The language picks the child element, so "both", which has only English texts, is not found
    // in Russian.
    GUITextTool russian("ru");
    EXPECT_EQ(russian.GetText("russian_only"), L"ru");
    EXPECT_EQ(russian.GetText("defaults_only"), L"tolko");
    EXPECT_FALSE(russian.HasText("both"));
}

// A missing texts.xml stops the reading, so the defaults are left unread even though they exist.
TEST_F(TextToolTest, WithoutTheGameTextsTheDefaultsAreNotRead) {
    Write("default_texts.xml", kDefaults);
    GUITextTool tool("en");
    EXPECT_EQ(tool.GetText("defaults_only"), L"UNKNOWN");
    // The open failure, then the format error of the empty first document.
    const std::string log = LogText();
    EXPECT_NE(log.find("texts.xml"), std::string::npos) << log;
    EXPECT_NE(log.find("Error: Incorrect \"text file\" format!"), std::string::npos) << log;
}

TEST_F(TextToolTest, BrokenDefaultsKeepWhatWasReadBeforeTheFault) {
    Write("texts.xml", kTexts);
    Write("default_texts.xml",
          "<texts>\n<defaults_only><en text=\"kept\"/></defaults_only>\n<bad =/>\n</texts>");
    GUITextTool tool("en");
    EXPECT_EQ(tool.GetText("both"), L"game's");
    EXPECT_EQ(tool.GetText("defaults_only"), L"kept");
    EXPECT_NE(LogText().find("Error: XML format error at line 3"), std::string::npos) << LogText();
}

// A root other than texts is logged once and that file is skipped, so the default text is used.
TEST_F(TextToolTest, AFileWithoutTextsIsReportedAndSkipped) {
    Write("texts.xml", "<strings><both><en text=\"x\"/></both></strings>");
    Write("default_texts.xml", kDefaults);
    GUITextTool tool("en");
    EXPECT_EQ(tool.GetText("both"), L"default");
    EXPECT_EQ(LogText(), "\nError: Incorrect \"text file\" format!\n\n");
}

}  // namespace
}  // namespace GUITools
