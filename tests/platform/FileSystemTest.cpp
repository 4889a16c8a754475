#include "platform/FileSystem.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

struct PathCase {
    const char* path;
    bool rooted;
    const char* native;
};

TEST(FileSystemTest, RootedPathsAndNativeForm) {
    const PathCase cases[] = {
        {"", false, ""},
        {"a", false, "a"},
        {"data\\ui\\a.xml", false, "data/ui/a.xml"},
        {"\\home\\user\\x.txt", true, "/home/user/x.txt"},
        {"\\", true, "/"},
        {"C:\\Games\\Cafe", true, "/Games/Cafe"},
        {"c:", true, ""},
        {"C:relative\\x", true, "relative/x"},
        {"ab:c", false, "ab:c"},
        {"/tmp/x", false, "/tmp/x"},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(Platform::IsRootedPath(c.path), c.rooted);
        EXPECT_EQ(Platform::ToNativePath(c.path), c.native);
    }
}

class FileSystemFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/quenza_fs_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        nativeDir = pattern;
        programDir = nativeDir;
        std::replace(programDir.begin(), programDir.end(), '/', '\\');
    }
    void TearDown() override { std::filesystem::remove_all(nativeDir); }

    std::string ReadNative(const std::string& name) const {
        std::ifstream in(nativeDir + "/" + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::string nativeDir;
    std::string programDir;  // the same folder in the program's backslash form
};

TEST_F(FileSystemFileTest, TextModesWriteAndAppendThroughProgramPaths) {
    std::FILE* file = Platform::OpenFile(programDir + "\\log.txt", "wt");
    ASSERT_NE(file, nullptr);
    std::fputs("one\n", file);
    std::fclose(file);

    // A drive letter in front of a rooted path names the same file.
    file = Platform::OpenFile("C:" + programDir + "\\log.txt", "at");
    ASSERT_NE(file, nullptr);
    std::fputs("two", file);
    std::fclose(file);
    EXPECT_EQ(ReadNative("log.txt"), "one\ntwo");

    file = Platform::OpenFile(programDir + "\\log.txt", "rt");
    ASSERT_NE(file, nullptr);
    char buffer[16] = {};
    EXPECT_EQ(std::fread(buffer, 1, sizeof(buffer), file), 7u);
    std::fclose(file);
}

TEST_F(FileSystemFileTest, MissingFolderIsNotCreated) {
    EXPECT_EQ(Platform::OpenFile(programDir + "\\missing\\log.txt", "wt"), nullptr);
    EXPECT_FALSE(std::filesystem::exists(nativeDir + "/missing"));
    EXPECT_EQ(Platform::OpenFile(programDir + "\\absent.txt", "rb"), nullptr);
}

}  // namespace
