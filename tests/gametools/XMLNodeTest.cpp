/*
 * Tests the XML tree node and value types. It covers finding children by name and index; moving,
 * removing and deleting children; replacing attributes; how a missing child or attribute is
 * reported for each fail-mode number; and how a value reads as narrow text, wide text, numbers and
 * lists. Children made with `new` and a parent pointer are never deleted by the tests: they are
 * left to the parent, and deleting or removing a child takes it out of that parent.
 */
#include "gametools/XMLNode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "XMLTestSupport.h"
#include "engine/core/Error.h"
#include "engine/core/FileTestSupport.h"

namespace GameTools {
namespace {

using QuenzaEngine::FatalError;
using QuenzaEngine::LogKind;
using QuenzaEngine::MessageManager;
using QuenzaEngine::TestSupport::FreshLog;
using QuenzaEngine::TestSupport::LogText;
using TestSupport::Dump;

// Reads each node's value as narrow text, in vector order, so a list of found nodes can be
// compared with a list of strings.
std::vector<std::string> Values(const std::vector<XMLNode*>& nodes) {
    std::vector<std::string> values;
    for (const XMLNode* node : nodes) {
        values.push_back(node->value.GetString());
    }
    return values;
}

TEST(XMLNodeTest, ChildrenByNameInDocumentOrder) {
    XMLNode root;
    new XMLNode("item", "1", &root);
    new XMLNode("other", "x", &root);
    new XMLNode("item", "2", &root);
    EXPECT_EQ(root.GetChild("item", 0)->value.GetString(), "1");
    // `found` starts out holding the root, so the next check shows that GetChildren replaces the
    // vector's contents instead of appending to them.
    std::vector<XMLNode*> found{&root};
    root.GetChildren("item", found);
    EXPECT_EQ(Values(found), (std::vector<std::string>{"1", "2"}));
    root.GetChildren("none", found);
    EXPECT_TRUE(found.empty());
    // Without a name, GetChildren returns every child in document order, whatever its name.
    root.GetChildren(found);
    EXPECT_EQ(Values(found), (std::vector<std::string>{"1", "x", "2"}));
    // Names are compared with case, so "Item" finds nothing.
    EXPECT_EQ(root.GetChild("Item", 0), nullptr);
}

TEST(XMLNodeTest, MovingRemovingAndDeletingKeepTheTreeConsistent) {
    XMLNode first;
    XMLNode second;
    XMLNode* a = new XMLNode("a", &first);
    XMLNode* b = new XMLNode("b", &first);
    new XMLNode("c", a);

    // Adding a node that already has a parent detaches it from the old one first, and the node
    // keeps its own subtree ("c" comes along).
    second.AddChild(a);
    EXPECT_EQ(Dump(first), "{b}");
    EXPECT_EQ(Dump(second), "{a{c}}");
    EXPECT_EQ(a->parent, &second);
    EXPECT_EQ(first.GetChild("a", 0), nullptr);

    // Added to its own parent again, a child moves to the end.
    new XMLNode("d", &second);
    // "d" was added after "a", so moving "a" again places it after "d".
    second.AddChild(a);
    EXPECT_EQ(Dump(second), "{d a{c}}");
    EXPECT_EQ(second.GetChild("a", 0), a);

    // Deleting an attached child takes it out of its parent's lists.
    delete a;
    EXPECT_EQ(Dump(second), "{d}");
    EXPECT_EQ(second.GetChild("a", 0), nullptr);
    new XMLNode("a", &second);
    EXPECT_EQ(Dump(second), "{d a}");

    // RemoveChild deletes its own child and ignores strangers and null.
    first.RemoveChild(second.children[0]);
    // Null is ignored, and a child of another parent (second's "d" on the line above) is left
    // untouched.
    first.RemoveChild(nullptr);
    EXPECT_EQ(Dump(second), "{d a}");
    // "b" is first's last child, so first becomes empty, and an empty nameless node dumps as an
    // empty string.
    first.RemoveChild(b);
    EXPECT_EQ(Dump(first), "");

    // The new child has no name, which shows as a blank entry after "a" in the dump.
    XMLNode* added = second.AddNewChild();
    EXPECT_EQ(added->parent, &second);
    EXPECT_EQ(Dump(second), "{d a }");
}

// A second SetAttribute with the same name writes into the existing XMLValue, so a pointer taken
// earlier stays valid and sees the new text; lookups are case-sensitive.
TEST(XMLNodeTest, SetAttributeReplacesInPlace) {
    XMLNode node("n", nullptr);
    node.SetAttribute("k", L"1");
    node.SetAttribute("m", L"2");
    XMLValue* k = node.GetAttribute("k", 0);
    node.SetAttribute("k", L"3");
    EXPECT_EQ(node.GetAttribute("k", 0), k);
    EXPECT_EQ(k->GetString(), "3");
    EXPECT_EQ(node.FindAttribute("m")->name, "m");
    EXPECT_FALSE(node.HasAttribute("K"));
}

// The second argument selects what a failed lookup does: 0 and 4 return null quietly, 1 logs a
// warning, 2 logs an error, and 3 logs and throws FatalError.
TEST(XMLNodeTest, MissingItemsReportedByFailMode) {
    MessageManager& log = FreshLog();
    XMLNode root;
    XMLNode* levels = new XMLNode("levels", &root);
    XMLNode* stage = new XMLNode("stage", levels);

    EXPECT_EQ(stage->GetAttribute("x", 0), nullptr);
    EXPECT_EQ(stage->GetChild("name", 4), nullptr);
    EXPECT_EQ(log.GetLogRecordCount(), 0u);

    EXPECT_EQ(stage->GetChild("name", 1), nullptr);
    ASSERT_EQ(log.GetLogRecordCount(), 1u);
    EXPECT_EQ(log.GetLogRecord(0)->kind, LogKind::Warning);
    // The path joins ancestor names with "/"; the nameless root adds a leading slash, and for the
    // root itself the path is empty, as shown below.
    EXPECT_EQ(LogText(), "\nWarning: Failed to find \"/levels/stage/name\" node!\n\n");

    FreshLog();
    EXPECT_EQ(levels->GetAttribute("x", 2), nullptr);
    EXPECT_EQ(root.GetAttribute("y", 2), nullptr);
    EXPECT_EQ(LogText(),
              "\nError: Failed to find \"x\" attribute in \"/levels\" node!\n\n"
              "\nError: Failed to find \"y\" attribute in \"\" node!\n\n");

    FreshLog();
    try {
        stage->GetAttribute("x", 3);
        FAIL() << "no fatal error";
    } catch (const FatalError& error) {
        // The thrown text lacks the "!" that the log lines carry, and the log shows it with the
        // abort prefix.
        EXPECT_EQ(error.GetText(), "Failed to find \"x\" attribute in \"/levels/stage\" node");
    }
    EXPECT_EQ(LogText(),
              "PROGRAM ABORTING: Failed to find \"x\" attribute in \"/levels/stage\" node\n");
}

// A value holds a narrow and a wide form; setting one makes the other readable through its own
// getter, and a default value reads as empty.
TEST(XMLValueTest, StaleFormIsRebuiltOnRequest) {
    XMLValue value(L"10");
    EXPECT_EQ(value.GetString(), "10");
    EXPECT_EQ(value.GetWString(), L"10");
    value.SetString("x");
    EXPECT_EQ(value.GetWString(), L"x");
    value.SetWString(L"y");
    EXPECT_EQ(value.GetString(), "y");
    EXPECT_EQ(XMLValue().GetString(), "");
}

// Each text is checked in both forms, since numbers are read from the current one.
template <class Check>
void ForBothForms(const std::string& text, Check check) {
    // Builds one value through each setter from the same text, so number parsing is exercised from
    // either stored form.
    XMLValue narrow;
    narrow.SetString(text);
    XMLValue wide;
    // Widens byte by byte, which matches only for ASCII; every text passed here is ASCII.
    wide.SetWString(std::wstring(text.begin(), text.end()));
    {
        SCOPED_TRACE("narrow \"" + text + "\"");
        check(narrow);
    }
    {
        SCOPED_TRACE("wide \"" + text + "\"");
        check(wide);
    }
}

TEST(XMLValueTest, SingleNumbersReadLikeTheCLibrary) {
    struct Case {
        const char* text;
        float real;
        int integer;
        bool flag;
    };
    // Reading takes a leading number the way the C library does: blanks and a sign are accepted
    // and trailing text is ignored, so "12px" gives 12. "1e3" is 1000 as a float but 1 as an
    // integer, and "0.5" is 0. In every row the flag is true exactly when the integer reading is
    // nonzero.
    const Case cases[] = {
        {"1", 1.0f, 1, true},      {" 2", 2.0f, 2, true},   {"-1", -1.0f, -1, true},
        {"0", 0.0f, 0, false},     {"", 0.0f, 0, false},    {"true", 0.0f, 0, false},
        {"12px", 12.0f, 12, true}, {"yes", 0.0f, 0, false}, {"0.5", 0.5f, 0, false},
        {"1e3", 1000.0f, 1, true}, {"+7", 7.0f, 7, true},
    };
    for (const Case& c : cases) {
        ForBothForms(c.text, [&](const XMLValue& value) {
            EXPECT_FLOAT_EQ(value.GetFloat(), c.real);
            EXPECT_EQ(value.GetInt(), c.integer);
            EXPECT_EQ(value.GetBool(), c.flag);
        });
    }
}

TEST(XMLValueTest, NumberListsSplitAtSeparators) {
    struct Case {
        const char* text;
        std::vector<float> floats;  // read as four floats starting at 9
        std::vector<int> ints;      // read as two ints starting at 9
    };
    // Commas, semicolons and blanks separate entries, and empty entries are skipped. A word that
    // is not a number still takes a slot as 0 ("abc"), each entry is read by prefix ("12px" gives
    // 12, "1e3" as an int gives 1), and extra entries beyond the count are ignored.
    const Case cases[] = {
        {"0.5, 1.0", {0.5f, 1.0f, 9, 9}, {0, 1}},
        {"0.5 1.0", {0.5f, 1.0f, 9, 9}, {0, 1}},
        {"1;2;3", {1, 2, 3, 9}, {1, 2}},
        {",, 4 ,5,", {4, 5, 9, 9}, {4, 5}},
        {"1e3 abc 12px -2", {1000, 0, 12, -2}, {1, 0}},
        {"", {9, 9, 9, 9}, {9, 9}},
        {"1 2 3 4 5", {1, 2, 3, 4}, {1, 2}},
    };
    for (const Case& c : cases) {
        ForBothForms(c.text, [&](const XMLValue& value) {
            // Prefilled with 9 so that slots with no entry show they were left untouched.
            std::vector<float> floats(4, 9.0f);
            value.GetFloats(floats.data(), 4);
            EXPECT_EQ(floats, c.floats);
            std::vector<int> ints(2, 9);
            value.GetInts(ints.data(), 2);
            EXPECT_EQ(ints, c.ints);
        });
    }
}

// Unlike GetFloats, the fixed-size getters fill missing components with 0 instead of leaving
// earlier values.
TEST(XMLValueTest, SmallVectorsStartAtZero) {
    ForBothForms("1 0.5", [](const XMLValue& value) {
        EXPECT_EQ(value.GetFloat4(), QuenzaEngine::Color(1.0f, 0.5f, 0.0f, 0.0f));
    });
    ForBothForms("7", [](const XMLValue& value) {
        EXPECT_EQ(value.GetInt2(), (std::pair<int, int>(7, 0)));
    });
    ForBothForms("", [](const XMLValue& value) {
        EXPECT_EQ(value.GetFloat2(), QuenzaEngine::Vector2(0.0f, 0.0f));
    });
    ForBothForms("3,4", [](const XMLValue& value) {
        EXPECT_EQ(value.GetFloat2(), QuenzaEngine::Vector2(3.0f, 4.0f));
    });
}

}  // namespace
}  // namespace GameTools
