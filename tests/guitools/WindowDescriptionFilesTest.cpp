// Finding the window descriptions on disk and in packs, and the description
// root the tool manager builds from them.

#include <gtest/gtest.h>

#include "engine/core/FileBinary.h"
#include "gametools/XMLNode.h"
#include "guitools/WindowDescriptionFiles.h"
#include "tests/guitools/WindowFixture.h"
#include "tools/common/PackWriter.h"

namespace GUITools::TestSupport {
namespace {

class WindowDescriptionFilesTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        // A game folder whose path and data folders hold capital letters.
        Write("My Game/Data/UI/Windows/a.xml", "<window name=\"a\"/>\n");
        Write("My Game/Data/UI/Windows/B.xml",
              "<window name=\"b\">\n  <button name=\"x\"\n</window>\n");
        Write("My Game/Data/UI/Windows/c.xml", "<window name=\"c\"/>\n");
        Write("My Game/Data/UI/Windows/d.xml", "<window name=\"d1\"/>\n<window name=\"d2\"/>\n");
        Write("My Game/Data/UI/Windows/notes.txt", "not a description");
        {
            QuenzaEngine::FileBinary pack(temp.Path("My Game\\Data\\pack0.pak"), 1);
            Tools::WritePack(pack, {{"ui\\windows\\a.xml", ToBytes("<window name=\"a_pack\"/>")},
                                    {"ui\\windows\\ab.xml", ToBytes("<window name=\"ab\"/>")}});
        }
        files.Emplace(temp.Path("My Game"), true, "Data", 16 << 20);
        FreshLog();
    }
    void Write(const std::string& name, const std::string& text) {
        std::filesystem::create_directories(temp.Native(name).parent_path());
        WriteNative(temp.Native(name), ToBytes(text));
    }
};

TEST_F(WindowDescriptionFilesTest, DiskAndPackFilesComeOnceInNameOrder) {
    std::vector<std::string> names;
    ListWindowDescriptionFiles(names);
    EXPECT_EQ(names,
              (std::vector<std::string>{"data\\ui\\windows\\a.xml", "data\\ui\\windows\\ab.xml",
                                        "data\\ui\\windows\\b.xml", "data\\ui\\windows\\c.xml",
                                        "data\\ui\\windows\\d.xml"}));
}

TEST_F(WindowDescriptionFilesTest, TheRootHoldsTheReadableWindowsInNameOrder) {
    const GameTools::XMLNode* root = Tools().GetDescriptionRoot();
    std::vector<std::string> windowNames;
    for (const GameTools::XMLNode* child : root->children) {
        windowNames.push_back(child->GetAttribute("name", 0)->GetString());
    }
    // The disk's a.xml wins over the pack's; B.xml is broken and d.xml holds
    // two top-level elements: both are left out.
    EXPECT_EQ(windowNames, (std::vector<std::string>{"a", "ab", "c"}));
    // B.xml's syntax error with its line, and d.xml's second element.
    const std::vector<std::string> errors = LoggedErrors();
    EXPECT_EQ(std::count(errors.begin(), errors.end(), "XML format error at line 3: code 6"), 1)
        << ::testing::PrintToString(errors);
    EXPECT_EQ(std::count(errors.begin(), errors.end(), "XML format error at line 2: code 12"), 1)
        << ::testing::PrintToString(errors);
}

}  // namespace
}  // namespace GUITools::TestSupport
