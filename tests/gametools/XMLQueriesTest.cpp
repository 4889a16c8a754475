/*
 * Checks path queries over one parsed document. The fixture parses a small tree into a nameless
 * document node, and Select runs SelectXMLNodes and reduces the matches to a space-separated list
 * of id attributes, so each query is checked as one string against a table. Further tests cover
 * the attribute and single-node selectors on the same paths, and ParseXMLConditions, which reads
 * bracketed condition text on its own.
 */
#include "gametools/XMLQueries.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "XMLTestSupport.h"
#include "gametools/XMLNode.h"
#include "gametools/XMLParser.h"

namespace GameTools {
namespace {

using TestSupport::MemoryTextFile;

// Every element carries an id, so that a selection reads as a list of ids.
class XMLQueriesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The a, t and u elements become children of document; a1 and a2 share k='1' and a1 and a3
        // share m='2', which the condition rows rely on.
        XMLParser().Parse(&document, *MemoryTextFile(R"(
            <a id='a1' k='1' m='2'><b id='b1'/><b id='b2' n='x'/></a>
            <a id='a2' k='1'><b id='b3' n='y'/><c id='c1'/></a>
            <a id='a3' k='2' m='2'><b id='b4'/></a>
            <t id='t1' name='x'/><t id='t2' name='X'/><t id='t3' name='1/2'/><u id='u1' name='x'/>
        )"));
    }

    std::string Select(const std::string& path) {
        // Seeding with the document lets the loop start at index 1 and read just what
        // SelectXMLNodes appended.
        std::vector<XMLNode*> nodes{&document};  // appended to, never emptied
        SelectXMLNodes(&document, path, nodes);
        std::string ids;
        for (std::size_t i = 1; i < nodes.size(); ++i) {
            const XMLValue* id = nodes[i]->GetAttribute("id", 0);
            // Matches are joined by single spaces; a match without an id, such as the document
            // itself for the empty path, reads as doc, and no match gives an empty string.
            ids += (ids.empty() ? "" : " ") + (id != nullptr ? id->GetString() : "doc");
        }
        return ids;
    }

    XMLNode document;
};

// The rows show that leading, trailing and doubled slashes are ignored, a condition without an
// element name matches any element, values compare case-sensitively, and text after a closing
// bracket is dropped, so a[k='1']c still yields a1 a2.
TEST_F(XMLQueriesTest, PathTable) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "doc"},
        {"a", "a1 a2 a3"},
        {"a/", "a1 a2 a3"},
        {"/a", "a1 a2 a3"},
        {"a//b", "b1 b2 b3 b4"},
        {"a/b", "b1 b2 b3 b4"},
        {"a/b[n='x']", "b2"},
        {"a[k='1']/b", "b1 b2 b3"},
        {"a[k='1';m='2']/b", "b1 b2"},
        {"a[ k = '1' , m = '2' ]/b", "b1 b2"},
        {"a[k='1' m=\"2\"]/b", "b1 b2"},
        {"a[k='1']c", "a1 a2"},
        {"a[m='2']", "a1 a3"},
        {"[name='x']", "t1 u1"},
        {"t[name='x']", "t1"},
        {"[name=\"X\"]", "t2"},
        {"[k='1']/c", "c1"},
        {"a/c/b", ""},
        {"missing", ""},
        // Unreadable conditions and misplaced brackets select nothing.
        {"[name=x]", ""},
        {"[name='x", ""},
        {"[name]", ""},
        {"[='x']", ""},
        {"[name='x',]", "t1 u1"},
        {"[name, k='1']", ""},
        {"t[name='1/2']", ""},
        {"a/b]", ""},
        {"]a", ""},
        {"a[k='1'/b", ""},
    };
    for (const auto& [path, ids] : cases) {
        SCOPED_TRACE(path);
        EXPECT_EQ(Select(path), ids);
    }
}

TEST_F(XMLQueriesTest, AttributesOfSelectedNodes) {
    std::vector<XMLValue*> values;
    SelectXMLAttributes(&document, "a/b", "n", values);
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(values[0]->GetString(), "x");
    EXPECT_EQ(values[1]->GetString(), "y");
    // values is appended to, not cleared: the two n values plus the k of a1, a2 and a3 make 5.
    SelectXMLAttributes(&document, "a", "k", values);
    EXPECT_EQ(values.size(), 5u);

    // The single selectors give the first match, x from b2, or nullptr when nothing matches, as
    // they also do for a null root.
    EXPECT_EQ(SelectXMLAttribute(&document, "a/b", "n")->GetString(), "x");
    EXPECT_EQ(SelectXMLAttribute(&document, "a/b", "none"), nullptr);
    EXPECT_EQ(SelectXMLNode(&document, "a[k='2']/b")->GetAttribute("id", 0)->GetString(), "b4");
    EXPECT_EQ(SelectXMLNode(&document, "a[k='3']"), nullptr);
    EXPECT_EQ(SelectXMLNode(nullptr, ""), nullptr);
}

TEST(XMLConditionsTest, ReadsNamesAndValuesUntilAFault) {
    std::vector<std::string> names;
    std::vector<std::string> values;
    EXPECT_TRUE(ParseXMLConditions(" a = ' x y ' ;b=\"it's\", c='' ", names, values));
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(values, (std::vector<std::string>{" x y ", "it's", ""}));

    names.clear();
    values.clear();
    // Parsing stops at the first fault and keeps the pairs before it: c has no '=', so a and b
    // remain.
    EXPECT_FALSE(ParseXMLConditions("a='1' b='2' c", names, values));
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b"}));
    for (const char* text : {"a", "a=", "a='1", "=''", "a=1", "a,b='1'"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ParseXMLConditions(text, names, values));
    }
    EXPECT_TRUE(ParseXMLConditions("", names, values));
}

}  // namespace
}  // namespace GameTools
