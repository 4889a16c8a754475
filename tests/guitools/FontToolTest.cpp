// The font tool: the fonts files, per-language entries, properties, indexes
// across the basic and additional files, repeated names and elements that
// lack a required item.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gui/GUIFontManager.h"
#include "tests/guitools/TextFixture.h"

namespace GUITools {
namespace {

using namespace TestSupport;
using QuenzaEngine::GUIFont;

class FontToolTest : public TextFixture {
protected:
    // The monospace font built as "mono16" is installed before every test, because each font
    // element that Font makes names it as its font file.
    void SetUp() override {
        TextFixture::SetUp();
        InstallBuiltFont("mono16");
    }
    // A font element of the built font with the name, size and further text.
    static std::string Font(const std::string& name, float size = 20.0f,
                            const std::string& attributes = "", const std::string& inner = "") {
        // The inner text goes in seven characters before the end, the length of a closing
        // "</font>" tag, so child entries land inside the font element.
        std::string element = FontElement(name, "mono16", size, attributes);
        return element.insert(element.size() - 7, inner);
    }
};

// One error as the log holds it: a newline, "Error: ", the text, an exclamation mark and a blank
// line; expected logs are built by joining these.
std::string Logged(const std::string& text) {
    return "\nError: " + text + "!\n\n";
}

// "title" takes size 24 from its "en" entry, space 0.5 and shift 2 from the general properties,
// and line height factor 48 / 24 = 2 from the English virtual size; the "ru" entry of "plain" is
// ignored, so 30 / 20 = 1.5.
TEST_F(FontToolTest, TheLanguagesEntriesWinOverTheGeneralOnes) {
    InstallFontsFile(
        "fonts_basic.xml",
        Font("title", 20.0f, "",
             "<properties space=\"0.5\" shift=\"2\" virtual_size=\"30\"/>"
             "<en size=\"24\"><properties virtual_size=\"48\"/></en>") +
            Font("plain", 20.0f, "monospace=\"0\"",
                 "<properties virtual_size=\"30\"/><ru><properties virtual_size=\"40\"/></ru>") +
            Font("fixed", 20.0f, "monospace=\"1\""));
    GUIFontTool english("en");
    GUIFont* title = english.GetFont("title");
    ASSERT_NE(title, nullptr);
    EXPECT_FLOAT_EQ(title->size, 24.0f);
    EXPECT_FLOAT_EQ(title->spaceFactor, 0.5f);
    EXPECT_FLOAT_EQ(title->spacingFactor, 2.0f);
    EXPECT_FLOAT_EQ(title->lineHeightFactor, 2.0f);  // 48 / 24
    EXPECT_FLOAT_EQ(english.GetFont("plain")->lineHeightFactor, 1.5f);
    EXPECT_FALSE(english.GetFont("plain")->monospace);
    EXPECT_TRUE(english.GetFont("fixed")->monospace);
    EXPECT_EQ(LogText(), "");
}

TEST_F(FontToolTest, AnotherLanguageKeepsTheGeneralEntries) {
    InstallFontsFile("fonts_basic.xml", Font("title", 20.0f, "",
                                             "<properties virtual_size=\"30\"/><ru size=\"24\"/>"
                                             "<en><properties virtual_size=\"40\"/></en>"));
    {
        // The Russian tool is destroyed at the end of this scope, before the English one is built
        // from the same file.
        GUIFontTool russian("ru");
        EXPECT_FLOAT_EQ(russian.GetFont("title")->size, 24.0f);
        EXPECT_FLOAT_EQ(russian.GetFont("title")->lineHeightFactor, 1.25f);  // 30 / 24
    }
    GUIFontTool english("en");
    EXPECT_FLOAT_EQ(english.GetFont("title")->size, 20.0f);
    EXPECT_FLOAT_EQ(english.GetFont("title")->lineHeightFactor, 2.0f);  // 40 / 20
}

TEST_F(FontToolTest, TheCaseAttributeCopiesGlyphsOnlyWhenWrittenExactly) {
    InstallFontsFile("fonts_basic.xml", Font("upper", 20.0f, "case=\"upper\"") +
                                            Font("capital", 20.0f, "case=\"Upper\"") +
                                            Font("lower", 20.0f, "case=\"lower\""));
    GUIFontTool tool("en");
    // Two characters count as the same glyph when their texture coordinates u and v match.
    auto sameGlyph = [](const GUIFont* font, wchar_t a, wchar_t b) {
        return font->GetGlyph(a)->u == font->GetGlyph(b)->u &&
               font->GetGlyph(a)->v == font->GetGlyph(b)->v;
    };
    EXPECT_TRUE(sameGlyph(tool.GetFont("upper"), L'a', L'A'));
    // Only the letter pairs are joined, so two digits keep different glyphs.
    EXPECT_FALSE(sameGlyph(tool.GetFont("upper"), L'1', L'2'));
    EXPECT_FALSE(sameGlyph(tool.GetFont("capital"), L'a', L'A'));
    EXPECT_TRUE(sameGlyph(tool.GetFont("lower"), L'A', L'a'));
}

// The basic file gives indexes 0 to 4, with the repeated "a" at 4 and size 30; "e" and the second
// "b" in the additional file stay unread until LoadAdditionalFonts.
TEST_F(FontToolTest, IndexesContinueFromTheBasicFontsAndAFirstNameIsKept) {
    InstallFontsFile("fonts_basic.xml",
                     Font("a") + Font("b") + Font("c") + Font("d") + Font("a", 30.0f));
    InstallFontsFile("fonts_additional.xml", Font("e") + Font("b", 40.0f));
    GUIFontTool tool("en");
    EXPECT_EQ(tool.GetFontIndex("c"), 2);
    // The repeated name has a font of its own, but the name keeps its first.
    EXPECT_EQ(tool.GetFontIndex("a"), 0);
    EXPECT_FLOAT_EQ(gui->GetFontManager()->GetFont(4)->size, 30.0f);
    EXPECT_EQ(tool.GetFontIndex("e"), -1);
    EXPECT_EQ(tool.GetFont("e"), nullptr);

    // Additional fonts continue at 5 and 6; "b" already has index 1, so its size-40 copy at 6 is
    // counted but not reached by name, and a name differing only in case is not found.
    tool.LoadAdditionalFonts();
    EXPECT_EQ(tool.GetFontIndex("e"), 5);
    EXPECT_EQ(tool.GetFontIndex("b"), 1);
    EXPECT_EQ(tool.GetFontCount(), 7);
    EXPECT_EQ(tool.GetFont("e"), gui->GetFontManager()->GetFont(5));
    EXPECT_EQ(tool.GetFontIndex("A"), -1);
    EXPECT_EQ(LogText(), "");
}

TEST_F(FontToolTest, RemovingTheToolRemovesEveryFontItMade) {
    // The repeated "a" still makes its own font, so three fonts are built.
    InstallFontsFile("fonts_basic.xml", Font("a") + Font("a") + Font("b"));
    const int users = shaders->GetShaderUserCount();
    {
        GUIFontTool tool("en");
        EXPECT_NE(gui->GetFontManager()->GetFont(1), nullptr);
        // Each font: the tool's shader user and its batch model's own.
        EXPECT_EQ(shaders->GetShaderUserCount(), users + 6);
    }
    // Manager slots 0 to 2 are empty again and the shader user count is back where it started.
    for (int index = 0; index < 3; ++index) {
        EXPECT_EQ(gui->GetFontManager()->GetFont(index), nullptr) << index;
    }
    EXPECT_EQ(shaders->GetShaderUserCount(), users);
}

// A missing basic file is logged by its name, and the tool still loads the additional file,
// counting from 0.
TEST_F(FontToolTest, WithoutTheBasicFileTheAdditionalFontsStartAtZero) {
    InstallFontsFile("fonts_additional.xml", Font("e"));
    GUIFontTool tool("en");
    EXPECT_NE(LogText().find("fonts_basic.xml"), std::string::npos) << LogText();
    tool.LoadAdditionalFonts();
    EXPECT_EQ(tool.GetFontIndex("e"), 0);
}

TEST_F(FontToolTest, AnElementLackingARequiredItemIsReportedAndSkipped) {
    const std::string paths =
        "<description_file_path path=\"ui\\fonts\\mono16.fnt\"/>"
        "<diffuse_image_path path=\"d.tga\"/><opacity_image_path path=\"o.tga\"/>";
    // The unnamed element is reported by its index 0, an empty size counts as no size, and "p" is
    // reported twice, once for each missing item.
    InstallFontsFile("fonts_basic.xml",
                     "<font size=\"20\">" + paths + "</font>" +               // no name
                         "<font name=\"s\">" + paths + "</font>" +            // no size
                         "<font name=\"e\" size=\"\">" + paths + "</font>" +  // empty size
                         "<font name=\"p\" size=\"20\"><en><diffuse_image_path path=\"d.tga\"/>"
                         "</en></font>" +  // no font file, no opacity image
                         Font("good"));
    const int users = shaders->GetShaderUserCount();
    GUIFontTool tool("en");
    const std::string head = "(GUIFontTool::GUIFontTool): font with \"";
    EXPECT_EQ(LogText(), Logged(head + "0\" index have not name") +
                             Logged(head + "s\" name have not size") +
                             Logged(head + "e\" name have not size") +
                             Logged(head + "p\" name have not description file") +
                             Logged(head + "p\" name have not opacity image"));
    // Only the complete element made a font, and it took the first index.
    EXPECT_EQ(tool.GetFontIndex("good"), 0);
    EXPECT_EQ(tool.GetFontCount(), 1);
    EXPECT_EQ(tool.GetFontIndex("s"), -1);
    // The two added shader users belong to the single complete font.
    EXPECT_EQ(shaders->GetShaderUserCount(), users + 2);
}

TEST_F(FontToolTest, ASyntaxErrorKeepsTheFontsReadBeforeIt) {
    InstallList("ui\\fonts\\fonts_basic.xml", "<fonts>\n" + Font("a") + "\n<broken =/>\n</fonts>");
    GUIFontTool tool("en");
    EXPECT_EQ(tool.GetFontIndex("a"), 0);
    EXPECT_EQ(LogText().substr(0, 40), "\nError: XML format error at line 3: code") << LogText();
}

}  // namespace
}  // namespace GUITools
