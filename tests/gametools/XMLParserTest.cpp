/*
 * Tests the XML parser, mostly through tables of input text paired with an expected tree dump or
 * error text. Parsing into a null root pointer yields a single top-level element created by the
 * parser, while parsing into an existing node takes any number of top-level elements. Failures
 * arrive as FileError, whose text names a line and a numeric code. Further tests cover attribute
 * quoting, line counting, byte-order marks and code pages, releasing nodes on failure, very deep
 * nesting, and ParseFile through a FileManager service rooted in a temporary folder.
 */
#include "gametools/XMLParser.h"

#include <gtest/gtest.h>

#include <string>

#include "XMLTestSupport.h"
#include "engine/core/FileTestSupport.h"
#include "engine/core/ServiceTestSupport.h"
#include "gametools/XMLNode.h"
#include "platform/CodePage.h"
#include "tests/ScopedSettings.h"

namespace GameTools {
namespace {

using namespace TestSupport;
using QuenzaEngine::FileError;
using QuenzaEngine::FileManager;

// Builds the text of a syntax error; the code is compared exactly as the parser reports it.
std::string SyntaxError(unsigned line, int code) {
    return "XML format error at line " + std::to_string(line) + ": code " + std::to_string(code);
}

struct AloneCase {
    const char* text;
    // The tree is checked only for rows that expect no error.
    std::string tree;   // expected dump, when the text parses
    std::string error;  // expected error text, otherwise
};

// Texts parsed with a null root, which receives the single top-level element.
TEST(XMLParserTest, SingleRootTable) {
    const AloneCase cases[] = {
        {"<a><b x='1' y='2'/>text</a>", "a=\"text\"{b}", ""},
        {"<a>one<b/>two</a>", "a=\"two\"{b}", ""},
        {"<r>\n  <a>\n    <b/>\n  </a>\n</r>\n", "r{a{b}}", ""},
        {"<r><a><b/>  </a>x</r>", "r=\"  x\"{a{b}}", ""},
        {"<a>line one\nline two</a>", "a=\"line one\\r\\nline two\"", ""},
        {"<?xml version='1.0'?>\n<a/>", "a", ""},
        {"<a><!-- note --></a>", "a", ""},
        {"<a><!-- it's > still' a comment --></a>", "a", ""},
        {"<a>text<!-- note --></a>", "a=\"text\"", ""},
        {"<a></a >", "a", ""},
        {"<a>&amp;&#65;</a>", "a=\"&amp;&#65;\"", ""},
        {"  \n  <a/>\n  ", "a", ""},
        // Elements left open at the end are accepted; trailing text is dropped.
        {"<a><b>", "a{b}", ""},
        {"<a>tail", "a", ""},
        {"</a>", "", SyntaxError(1, 0)},
        {"<a>< ></a>", "", SyntaxError(1, 1)},
        {"<a></></a>", "", SyntaxError(1, 1)},
        {"<a></A>", "", SyntaxError(1, 2)},
        {"<a><!--note--></a>", "", SyntaxError(1, 2)},
        {"<a\n></b>", "", SyntaxError(2, 2)},
        {"<a ='1'>", "", SyntaxError(1, 4)},
        {"<a / b='1'>", "", SyntaxError(1, 5)},
        {"<a b/>", "", SyntaxError(1, 6)},
        {"<a k='1' k='2'>", "", SyntaxError(1, 7)},
        {"<a b=1>", "", SyntaxError(1, 8)},
        {"<a b>", "", SyntaxError(1, 10)},
        {"<a b=>", "", SyntaxError(1, 11)},
        {"<a/><b/>", "", SyntaxError(1, 12)},
        {"<a></a>\n<?xml version='1.0'?>", "", SyntaxError(2, 12)},
        {"  hello  <a/>", "", SyntaxError(1, 13)},
        {"<a/>\nx", "", SyntaxError(2, 13)},
        {"<a", "", SyntaxError(1, 14)},
        {"<a></", "", SyntaxError(1, 14)},
        {"<a b='1>", "", SyntaxError(1, 14)},
        {"<?xml version='1.0'", "", SyntaxError(1, 14)},
        {"", "", SyntaxError(1, 15)},
        {"  \n <!-- only a comment -->\n", "", SyntaxError(3, 15)},
    };
    for (const AloneCase& c : cases) {
        SCOPED_TRACE(c.text);
        // Only the error text is compared for failing rows, since the single-root form leaves no
        // tree behind.
        const ParseOutcome outcome = ParseAlone(ToBytes(c.text));
        if (c.error.empty()) {
            EXPECT_EQ(outcome.error, "");
            EXPECT_EQ(outcome.tree, c.tree);
        } else {
            EXPECT_EQ(outcome.error, c.error);
        }
    }
}

// Unlike the single-root table, the tree is compared even when an error is expected, because
// elements read before the error remain in the document.
struct DocumentCase {
    const char* text;
    std::string tree;
    std::string error;
};

// Texts parsed into a nameless document, which takes any number of
// top-level elements and the text outside them.
TEST(XMLParserTest, DocumentTable) {
    // Text before the first element becomes the document's own value with its blanks kept, while
    // text after the last one is dropped. Processing instructions are skipped anywhere, and empty
    // text is not an error in this form.
    const DocumentCase cases[] = {
        {"<a/><b/>", "{a b}", ""},
        {"  hello  <a/>", "=\"  hello  \"{a}", ""},
        {"<a/>tail", "{a}", ""},
        {"<?xml version='1.0'?><a/><?pi?><b/>", "{a b}", ""},
        {"<!-- c --><a/>", "{a}", ""},
        // A "/" inside a name closes the element and is dropped from the name.
        {"<a/b><c/>", "{ab c}", ""},
        {"", "", ""},
        {"<a/></b>", "{a}", SyntaxError(1, 2)},
        {"<a/></>", "{a}", SyntaxError(1, 1)},
        // Elements read before an error stay in the document.
        {"<a><b/>\n<c k='1' k='1'/></a>", "{a{b c}}", SyntaxError(2, 7)},
        {"<a/><b", "{a}", SyntaxError(1, 14)},
    };
    for (const DocumentCase& c : cases) {
        SCOPED_TRACE(c.text);
        const ParseOutcome outcome = ParseIntoDocument(ToBytes(c.text));
        EXPECT_EQ(outcome.error, c.error);
        EXPECT_EQ(outcome.tree, c.tree);
    }
}

// Blanks around "=" are allowed, and a value keeps everything between its matching quotes: ">" and
// the other quote character, an empty value, and surrounding blanks. A name with no "=" joins the
// next name, so "b c='1'" makes attribute "bc", and entities stay undecoded.
TEST(XMLParserTest, AttributesKeepEverythingBetweenTheirQuotes) {
    XMLNode document;
    XMLParser().Parse(&document, *MemoryTextFile("<a x='1' y = \"2\"/>"
                                                 "<b v='x > y' w=\"it's\" e='' s=' two  blanks '/>"
                                                 "<c b c='1' r='&lt;'/>"));
    const XMLNode* a = document.GetChild("a", 0);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetAttribute("x", 0)->GetString(), "1");
    EXPECT_EQ(a->GetAttribute("y", 0)->GetString(), "2");
    const XMLNode* b = document.GetChild("b", 0);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetAttribute("v", 0)->GetString(), "x > y");
    EXPECT_EQ(b->GetAttribute("w", 0)->GetString(), "it's");
    EXPECT_EQ(b->GetAttribute("e", 0)->GetString(), "");
    EXPECT_EQ(b->GetAttribute("s", 0)->GetString(), " two  blanks ");
    const XMLNode* c = document.GetChild("c", 0);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetAttribute("bc", 0)->GetString(), "1");
    EXPECT_FALSE(c->HasAttribute("b"));
    EXPECT_EQ(c->GetAttribute("r", 0)->GetString(), "&lt;");
}

// Only line feeds advance the line count; carriage returns are ignored.
TEST(XMLParserTest, ErrorLinesCountLineFeeds) {
    std::string text = "<root>\r\n";
    for (int i = 0; i < 10; ++i) {
        text += "  <item/>\r\n";
    }
    text += "  <item k='1'\r\n        k='2'/>\r\n</root>\r\n";
    // The duplicate is found at the tag's ">" on the 13th line.
    EXPECT_EQ(ParseAlone(ToBytes(text)).error, SyntaxError(13, 7));
    EXPECT_EQ(ParseAlone(ToBytes("<?xml\n\n?>\n<a>\n</b>")).error, SyntaxError(5, 2));
    EXPECT_EQ(ParseAlone(ToBytes("<a>\n<b>\n\n\n<c k='1' k='2'/>")).error, SyntaxError(5, 7));
}

// Without a byte-order mark the text is in the current code page; with one,
// in the encoding it names.
TEST(XMLParserTest, EncodingsByByteOrderMark) {
    // Both strings are non-ASCII, so each encoding path has to convert them and cannot pass bytes
    // through unchanged.
    const std::wstring value = L"\u00FC\u0436";
    const std::wstring attribute = L"\u00E9";
    auto check = [&](const Bytes& bytes, const std::wstring& wantValue,
                     const std::wstring& wantAttribute) {
        XMLNode* root = nullptr;
        XMLParser().Parse(&root, *MemoryTextFile(bytes));
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->name, "a");
        EXPECT_EQ(root->value.GetWString(), wantValue);
        EXPECT_EQ(root->GetAttribute("n", 0)->GetWString(), wantAttribute);
        delete root;
    };
    // Writes the matching byte-order mark, then the low 16 bits of each character in the chosen
    // byte order, which is enough for these characters.
    auto utf16 = [](const std::wstring& text, bool bigEndian) {
        Bytes bytes = bigEndian ? Bytes{0xFE, 0xFF} : Bytes{0xFF, 0xFE};
        for (const wchar_t ch : text) {
            const auto high = static_cast<std::uint8_t>(ch >> 8);
            const auto low = static_cast<std::uint8_t>(ch & 0xFF);
            bytes.push_back(bigEndian ? high : low);
            bytes.push_back(bigEndian ? low : high);
        }
        return bytes;
    };
    const std::wstring text = L"<a n='" + attribute + L"'>" + value + L"</a>";
    {
        SCOPED_TRACE("UTF-16 little-endian");
        check(utf16(text, false), value, attribute);
    }
    {
        SCOPED_TRACE("UTF-16 big-endian");
        check(utf16(text, true), value, attribute);
    }
    {
        SCOPED_TRACE("UTF-8");
        check(ToBytes("\xEF\xBB\xBF<a n='\xC3\xA9'>\xC3\xBC\xD0\xB6</a>"), value, attribute);
    }
    {
        SCOPED_TRACE("code page 1251");
        const QuenzaEngine::TestSupport::ScopedCodePage restore;
        ASSERT_TRUE(Platform::SetCodePage(1251));
        // The same bytes give different characters here than the test's other strings, showing
        // that text without a byte-order mark follows the current code page.
        check(ToBytes("<a n='\xE9'>\xFC\xE6</a>"), L"\u044C\u0436", L"\u0439");
    }
    {
        SCOPED_TRACE("UTF-16 error line");
        EXPECT_EQ(ParseAlone(utf16(L"<a>\r\n\r\n<b></a>", true)).error, SyntaxError(3, 2));
    }
}

// A null root handed over by value has no owner for the tree read: the text
// is checked and the tree deleted (the leak check of the sanitizer build
// fails this test otherwise).
TEST(XMLParserTest, NullDocumentByValueChecksWithoutLeaking) {
    XMLNode* none = nullptr;
    XMLParser parser;
    // The pointer is passed by value, so the parsed tree cannot reach the caller and `none` stays
    // null; a bad text still throws.
    parser.Parse(none, *MemoryTextFile("<a><b x='1'/><c>text</c></a>"));
    EXPECT_EQ(none, nullptr);
    try {
        parser.Parse(none, *MemoryTextFile("<a><b x='1'/>\n<c></d></a>"));
        FAIL() << "no error";
    } catch (const FileError& error) {
        EXPECT_EQ(error.GetText(), SyntaxError(2, 2));
    }
}

TEST(XMLParserTest, FailedParseReleasesEverythingItBuilt) {
    // An element is created at the first blank of its tag, before its
    // attributes are checked; a top-level one is not the root yet.
    for (const char* text : {"<a b>", "<a b=1>", "<a k='1' k='2'>", "<a><b c>"}) {
        SCOPED_TRACE(text);
        XMLNode* root = nullptr;
        // The throw happens after elements were already created.
        EXPECT_THROW(XMLParser().Parse(&root, *MemoryTextFile(text)), FileError);
        // The root pointer stays null after the throw, so the caller is never handed a partly
        // built tree.
        EXPECT_EQ(root, nullptr);
    }
}

TEST(XMLParserTest, DeepNestingIsParsedAndDeleted) {
    std::string text;
    // These 200000 unclosed elements nest one inside another, which the parser accepts; the test
    // passes only if both parsing and deleting a chain that deep complete.
    for (int i = 0; i < 200000; ++i) {
        text += "<a>";
    }
    XMLNode* root = nullptr;
    XMLParser().Parse(&root, *MemoryTextFile(text));
    ASSERT_NE(root, nullptr);
    delete root;
}

class XMLParseFileTest : public ::testing::Test {
protected:
    // Each test gets a fresh log and a FileManager service over its own temporary folder, and the
    // service is reset before the folder goes away.
    void SetUp() override {
        QuenzaEngine::TestSupport::FreshLog();
        files.Emplace(temp.Path(), false, "data", 0);
    }
    void TearDown() override { files.Reset(); }

    void Write(const std::string& name, const std::string& text) {
        QuenzaEngine::TestSupport::WriteNative(temp.Native(name), ToBytes(text));
    }

    QuenzaEngine::TestSupport::TempFolder temp;
    QuenzaEngine::TestSupport::ScopedService<FileManager> files;
};

TEST_F(XMLParseFileTest, ReadsFilesBelowTheGameFolder) {
    Write("data/ui/list.xml", "<a/>\n<b>text</b>");
    XMLNode document;
    // ParseFile takes a backslash-separated path relative to the folder, whereas the file was
    // written through the native path with forward slashes.
    XMLParser().ParseFile(&document, "data\\ui\\list.xml");
    EXPECT_EQ(Dump(document), "{a b=\"text\"}");

    XMLNode* root = nullptr;
    Write("data/ui/one.xml", "\xEF\xBB\xBF<window name='w'/>");
    // The file starts with a UTF-8 byte-order mark, and the null-root form receives the single
    // element it holds.
    XMLParser().ParseFile(&root, "data\\ui\\one.xml");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name, "window");
    delete root;
}

TEST_F(XMLParseFileTest, FailuresAreFileErrorsWithTheirOwnTexts) {
    XMLNode document;
    try {
        XMLParser().ParseFile(&document, "data\\missing.xml");
        FAIL() << "no error";
    } catch (const FileError& error) {
        // The open failure names the native path in full, not the backslash path the caller gave.
        EXPECT_EQ(error.GetText(),
                  "Failed to open \"" + temp.Native("data/missing.xml").string() + "\" file");
    }
    Write("data/bad.xml", "<a>\n</b>");
    XMLNode* root = nullptr;
    try {
        XMLParser().ParseFile(&root, "data\\bad.xml");
        FAIL() << "no error";
    } catch (const FileError& error) {
        // A syntax error read from a file has the same text as one from memory, and the root is
        // left null.
        EXPECT_EQ(error.GetText(), SyntaxError(2, 2));
    }
    EXPECT_EQ(root, nullptr);
}

}  // namespace
}  // namespace GameTools
