/*
 * Tests the engine's backslash path helpers: joining with '..' folding, splitting off names,
 * folders and extensions, mapping into the data folder, and the disk calls that find, create,
 * rename and delete paths under any letter case. The pure string cases are tables of inputs and
 * expected results. The disk cases use a fixture whose TempFolder gives each test its own folder.
 * Its Path() gives the engine's backslash form to pass in, and Native() gives the host form used
 * to check the results through std::filesystem. The deletion test publishes a FileManager rooted
 * at the game folder for its scope, because deletion refuses that folder and anything above it.
 */
#include "engine/core/Paths.h"

#include <gtest/gtest.h>

#include "engine/core/FileManager.h"
#include "engine/core/FileTestSupport.h"
#include "engine/core/ServiceTestSupport.h"
#include "engine/core/Strings.h"
#include "tests/ScopedSettings.h"

namespace QuenzaEngine {
namespace {

using namespace TestSupport;

TEST(PathsTest, CombinePath) {
    const std::pair<std::pair<const char*, const char*>, const char*> cases[] = {
        {{"data\\ui", "x.xml"}, "data\\ui\\x.xml"},
        {{"data\\ui\\", "x.xml"}, "data\\ui\\x.xml"},
        {{"data\\ui", "..\\models\\m.mlf"}, "data\\models\\m.mlf"},
        {{"x\\a", "..\\b"}, "x\\b"},
        {{"a", "..\\b"}, "b"},
        {{"data\\ui\\fonts", "..\\..\\sounds\\s.ogg"}, "data\\sounds\\s.ogg"},
        {{"..", "x"}, "..\\x"},
        {{"", "x"}, "x"},
        {{"data", ""}, ""},
    };
    for (const auto& [args, result] : cases) {
        // Streaming both inputs names the failing row, since every row shares one assertion.
        EXPECT_EQ(CombinePath(args.first, args.second), result)
            << args.first << " + " << args.second;
    }
}

TEST(PathsTest, NamesAndExtensions) {
    EXPECT_EQ(GetFileName("data\\ui\\x.xml"), "x.xml");
    EXPECT_EQ(GetFileName("x.xml"), "x.xml");
    EXPECT_EQ(GetFileFolder("data\\ui\\x.xml"), "data\\ui");
    EXPECT_EQ(GetFileFolder("x.xml"), "");
    // The extension is whatever follows the last dot anywhere in the path, even a dot in a folder
    // name, so a.d\b yields d\b; a path with no dot yields an empty extension.
    EXPECT_EQ(GetFileExtension("a.d\\b"), "d\\b");
    EXPECT_EQ(GetFileExtension("a\\b"), "");
    // The comparison ignores case on both the path and the extension given.
    EXPECT_TRUE(HasFileExtension("A\\B.PNG", "png"));
    EXPECT_FALSE(HasFileExtension("a\\b.png", "jpg"));

    // SetFileExtension cuts at that same last dot, so a.d\b with png becomes a.png and loses the
    // file name. An empty extension removes the dot as well, and a path without a dot just gains
    // one.
    const std::pair<std::pair<const char*, const char*>, const char*> cases[] = {
        {{"a\\b.c", "png"}, "a\\b.png"}, {{"a\\b.c", ""}, "a\\b"},
        {{"a\\b", "png"}, "a\\b.png"},   {{"a\\b", ""}, "a\\b"},
        {{"a.d\\b", "png"}, "a.png"},
    };
    for (const auto& [args, result] : cases) {
        std::string path = args.first;
        SetFileExtension(path, args.second);
        EXPECT_EQ(path, result) << args.first << " with " << args.second;
    }
}

TEST(PathsTest, DataFolderAndAbsolutePaths) {
    // A path with a drive letter or a leading backslash counts as rooted and is left alone; only a
    // relative path gets the data folder put in front.
    EXPECT_EQ(ToDataPath("C:\\x"), "C:\\x");
    EXPECT_EQ(ToDataPath("\\home\\x"), "\\home\\x");
    EXPECT_EQ(ToDataPath("ui\\x"), "data\\ui\\x");
    EXPECT_EQ(StripDataFolder("data\\ui\\x"), "ui\\x");
    EXPECT_EQ(StripDataFolder("Data\\ui\\x"), "Data\\ui\\x");
    EXPECT_EQ(StripDataFolder("C:data\\x"), "C:data\\x");

    std::string out;
    // A relative path is joined to the program folder, while a rooted one is copied into out as it
    // is.
    MakeAbsolutePath("data\\x", out);
    EXPECT_EQ(out, GetProgramFolder() + "\\data\\x");
    MakeAbsolutePath("\\tmp\\x", out);
    EXPECT_EQ(out, "\\tmp\\x");
}

class PathsDiskTest : public ::testing::Test {
protected:
    TempFolder temp;
};

TEST_F(PathsDiskTest, ExistenceAndFolderCreation) {
    EXPECT_TRUE(PathExistsOnDisk(temp.Path()));
    EXPECT_FALSE(PathExistsOnDisk(temp.Path("a")));
    // The last part counts as a file name and is not created; only the folders above it are made,
    // in the case given.
    CreateFolders(temp.Path("a\\B\\c\\file.txt"));
    EXPECT_TRUE(fs::is_directory(temp.Native("a/B/c")));
    EXPECT_FALSE(fs::exists(temp.Native("a/B/c/file.txt")));
    // Folders that exist under another case are reused, not doubled.
    CreateFolders(temp.Path("A\\b\\d\\"));
    EXPECT_TRUE(fs::is_directory(temp.Native("a/B/d")));
    // PathExistsOnDisk matches every part of the path against the disk regardless of case.
    EXPECT_TRUE(PathExistsOnDisk(temp.Path("A\\B\\D")));
    EXPECT_FALSE(fs::exists(temp.Native("A")));
}

TEST_F(PathsDiskTest, RenameFileReplacesTheTargetAndFindsNamesInAnyCase) {
    WriteNative(temp.Native("list.pmf"), {1, 2});
    WriteNative(temp.Native("list.pmf.bad"), {9});
    // The source is found although its name is given in another case, and the existing target is
    // replaced, so the target ends up with the source's two bytes.
    EXPECT_TRUE(RenameFile(temp.Path("LIST.pmf"), temp.Path("list.pmf.bad")));
    EXPECT_FALSE(fs::exists(temp.Native("list.pmf")));
    EXPECT_EQ(ReadNative(temp.Native("list.pmf.bad")), (Bytes{1, 2}));
    // A missing source makes the call fail without creating the target.
    EXPECT_FALSE(RenameFile(temp.Path("missing"), temp.Path("other")));
    EXPECT_FALSE(fs::exists(temp.Native("other")));
}

TEST_F(PathsDiskTest, FindFilesListsLowerCasedInFixedOrder) {
    // Mixed-case names test lower-casing. Sub.xml is a folder whose own name matches the mask and
    // sub is one whose name does not. The outside folder is reached only through a link.
    for (const char* name :
         {"b.XML", "A.xml", "c.txt", "Sub.xml/Deep.xml", "sub/skipped.xml", "outside/linked.xml"}) {
        WriteNative(temp.Native(std::string("tree/") + name), ToBytes("x"));
    }
    // A folder link named link.xml matches the mask, so its exclusion below shows links to folders
    // are not followed.
    fs::create_directory_symlink(temp.Native("tree/outside"), temp.Native("tree/link.xml"));
    // A file link is listed like a plain file.
    fs::create_symlink(temp.Native("tree/A.xml"), temp.Native("tree/alias.xml"));

    // FindFiles appends to the vector rather than clearing it, so the entry already there stays
    // first.
    std::vector<std::string> found = {"kept"};
    const std::string folder = temp.Path("Tree");
    FindFiles(folder, "*.xml", found);
    // Results come back lower-cased, prefix folder included, with c.txt left out by the mask.
    const std::string lower = ToLower(folder);
    // Sub-folders are entered only when their own name matches the mask, and
    // a linked folder never.
    EXPECT_EQ(found, (std::vector<std::string>{"kept", lower + "\\a.xml", lower + "\\alias.xml",
                                               lower + "\\b.xml",
                                               ToLower(temp.Path("tree\\sub.xml\\deep.xml"))}));
}

TEST_F(PathsDiskTest, ApplicationDataFolderIsCreated) {
    // Points the data home at a folder that does not exist yet, so the call below must create it.
    const ScopedEnvironment dataHome("XDG_DATA_HOME", temp.Native("share").c_str());
    // The folder comes back in the engine's backslash form.
    EXPECT_EQ(GetApplicationDataFolder(), temp.Path("share"));
    EXPECT_TRUE(fs::is_directory(temp.Native("share")));
}

TEST_F(PathsDiskTest, DeleteFolderRemovesTreeButNotWhatItLinksTo) {
    WriteNative(temp.Native("game/profiles/Anna/save.dat"), ToBytes("x"));
    WriteNative(temp.Native("elsewhere/keep.txt"), ToBytes("k"));
    // The link inside the profile must be removed as a link; the files it points to must survive.
    fs::create_directory_symlink(temp.Native("elsewhere"), temp.Native("game/profiles/Anna/link"));
    ScopedService<FileManager> files(temp.Path("game"), false, "data", 0);

    // The path is given in a different case than on disk and is still found.
    DeleteFolder(temp.Path("game\\Profiles\\anna"));
    EXPECT_FALSE(fs::exists(temp.Native("game/profiles/Anna")));
    EXPECT_TRUE(fs::exists(temp.Native("elsewhere/keep.txt")));

    // Refused: the game folder, a folder above it, and ".." anywhere.
    for (const std::string& path :
         {temp.Path("game"), temp.Path(), temp.Path("game\\profiles\\..\\..\\elsewhere"),
          temp.Path("game\\..")}) {
        DeleteFolder(path);
        EXPECT_TRUE(fs::exists(temp.Native("game/profiles"))) << path;
        EXPECT_TRUE(fs::exists(temp.Native("elsewhere/keep.txt"))) << path;
    }
}

}  // namespace
}  // namespace QuenzaEngine
