/*
 * Tests the Platform file layer, which maps the program's backslash paths, with or without a drive
 * letter, onto native paths and resolves each component without regard to case. The fixture makes
 * a fresh folder under /tmp for each test and keeps it in two forms: Platform is called with the
 * backslash form, and results are checked through std::filesystem with the native form. Later
 * tests cover listing, guarded tree deletion, the application data folder and SaveFile, which
 * writes a temporary file beside its target and renames it over the target on Commit. TestHooks
 * let the tests fail writes, kill the process at a numbered save step, and hear each save before
 * its rename. The crash and disk-full tests run their saves in forked child processes so the test
 * process survives.
 */
#include "platform/FileSystem.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "tests/ScopedSettings.h"
#include "tests/platform/FileSizeLimit.h"

namespace {

// One program-form path, whether IsRootedPath should call it rooted, and the native form
// ToNativePath should give for it.
struct PathCase {
    const char* path;
    bool rooted;
    const char* native;
};

TEST(FileSystemTest, RootedPathsAndNativeForm) {
    // Backslashes become slashes. A leading backslash, or a single drive letter and colon, makes a
    // path rooted, and the drive letter is dropped: "C:\\Games\\Cafe" gives "/Games/Cafe", "c:"
    // gives "", and "C:relative\\x" is rooted yet gives "relative/x". A two-letter prefix such as
    // "ab:" is a plain name, and a forward-slash path does not count as rooted.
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
        // All cases share one pair of expectations, so the trace names the path behind each
        // failure.
        SCOPED_TRACE(c.path);
        EXPECT_EQ(Platform::IsRootedPath(c.path), c.rooted);
        EXPECT_EQ(Platform::ToNativePath(c.path), c.native);
    }
}

class FileSystemFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp fills in the six X's in place, so the pattern must be a writable array; a null
        // result stops the test in SetUp.
        char pattern[] = "/tmp/quenza_fs_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        nativeDir = pattern;
        programDir = nativeDir;
        // The leading "/" becomes "\\", so programDir is a rooted program path:
        // "/tmp/quenza_fs_ab12cd" becomes "\\tmp\\quenza_fs_ab12cd".
        std::replace(programDir.begin(), programDir.end(), '/', '\\');
    }
    // remove_all deletes symbolic links that tests made without following them, so link targets
    // outside the folder are left alone.
    void TearDown() override { std::filesystem::remove_all(nativeDir); }

    // Reads a file with the standard library rather than through Platform, so the checks do not
    // depend on the code under test; a missing file reads as "".
    std::string ReadNative(const std::string& name) const {
        std::ifstream in(nativeDir + "/" + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::string nativeDir;
    std::string programDir;  // the same folder in the program's backslash form
};

TEST_F(FileSystemFileTest, TextModesWriteAndAppendThroughProgramPaths) {
    // The "t" flag is accepted, and the later reads show no newline translation.
    std::FILE* file = Platform::OpenFile(programDir + "\\log.txt", "wt");
    ASSERT_NE(file, nullptr);
    std::fputs("one\n", file);
    std::fclose(file);

    // A drive letter in front of a rooted path names the same file.
    file = Platform::OpenFile("C:" + programDir + "\\log.txt", "at");
    ASSERT_NE(file, nullptr);
    std::fputs("two", file);
    std::fclose(file);
    // The "at" open kept the first write, and only the bytes written appear.
    EXPECT_EQ(ReadNative("log.txt"), "one\ntwo");

    file = Platform::OpenFile(programDir + "\\log.txt", "rt");
    ASSERT_NE(file, nullptr);
    char buffer[16] = {};
    // "one\n" is 4 bytes and "two" is 3, so a 16-byte read returns 7.
    EXPECT_EQ(std::fread(buffer, 1, sizeof(buffer), file), 7u);
    std::fclose(file);
}

TEST_F(FileSystemFileTest, MissingFolderIsNotCreated) {
    // Opening for writing makes no missing parent folder, and the call returns null.
    EXPECT_EQ(Platform::OpenFile(programDir + "\\missing\\log.txt", "wt"), nullptr);
    EXPECT_FALSE(std::filesystem::exists(nativeDir + "/missing"));
    EXPECT_EQ(Platform::OpenFile(programDir + "\\absent.txt", "rb"), nullptr);
}

}  // namespace

namespace {

// Makes any missing parent folders, then writes text (default "x") to the native path, replacing
// what was there.
void Touch(const std::string& native, const std::string& text = "x") {
    std::filesystem::create_directories(std::filesystem::path(native).parent_path());
    std::ofstream(native, std::ios::binary) << text;
}

TEST_F(FileSystemFileTest, ComponentsResolveWithoutRegardToCase) {
    Touch(nativeDir + "/Data/UI/Main.XML", "main");
    Touch(nativeDir + "/Data/UI/main.xml", "exact");
    // "MAIN.xml" matches neither name exactly. Uppercase letters sort before lowercase in byte
    // order, so "Main.XML" comes before "main.xml".
    const std::string resolved = Platform::ResolvePath(programDir + "\\data\\ui\\MAIN.xml");
    EXPECT_EQ(resolved, nativeDir + "/Data/UI/Main.XML") << "the first in byte order";
    EXPECT_EQ(Platform::ResolvePath(programDir + "\\DATA\\ui\\main.xml"),
              nativeDir + "/Data/UI/main.xml")
        << "an exact match wins";
    // The longest existing prefix is resolved, the rest kept as given.
    EXPECT_EQ(Platform::ResolvePath(programDir + "\\data\\New\\x.txt"),
              nativeDir + "/Data/New/x.txt");
    // PathExists and FolderExists use the same case-blind lookup; FolderExists is false for a
    // file.
    EXPECT_TRUE(Platform::PathExists(programDir + "\\DATA\\ui"));
    EXPECT_TRUE(Platform::FolderExists(programDir + "\\DATA\\ui"));
    EXPECT_FALSE(Platform::FolderExists(programDir + "\\data\\ui\\main.xml"));
    EXPECT_FALSE(Platform::PathExists(programDir + "\\data\\ui\\absent.xml"));

    std::FILE* file = Platform::OpenFile(programDir + "\\DATA\\Ui\\mAIN.xml", "rb");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    // The existing "data" resolves to "Data", and "Made" is made inside it. The second call with
    // "MADE" resolves to that same folder, so it fails.
    EXPECT_TRUE(Platform::CreateFolder(programDir + "\\data\\Made"));
    EXPECT_TRUE(std::filesystem::is_directory(nativeDir + "/Data/Made"));
    EXPECT_FALSE(Platform::CreateFolder(programDir + "\\data\\MADE"));
}

TEST_F(FileSystemFileTest, FolderIsNotOpenedForReading) {
    std::filesystem::create_directory(nativeDir + "/folder");
    // OpenFile gives null for a folder rather than a stream on it.
    EXPECT_EQ(Platform::OpenFile(programDir + "\\folder", "rb"), nullptr);
}

TEST_F(FileSystemFileTest, ListingIsSortedAndSkipsLinkedFolders) {
    for (const char* name : {"b.pak", "A.PAK", "c.txt", "Sub.pak/inner.pak", "other/x.pak"}) {
        Touch(nativeDir + "/" + name);
    }
    // A link to a folder is left out of the listing, which also keeps other/back.pak, a link back
    // to the top folder, from making a loop.
    std::filesystem::create_directory_symlink(nativeDir + "/other", nativeDir + "/loop.pak");
    std::filesystem::create_directory_symlink(nativeDir, nativeDir + "/other/back.pak");
    // A link to a file is listed like a file, while the dangling link below is left out.
    std::filesystem::create_symlink(nativeDir + "/b.pak", nativeDir + "/alias.pak");
    std::filesystem::create_symlink(nativeDir + "/gone", nativeDir + "/dangling.pak");

    std::vector<std::string> names;
    std::vector<bool> folders;
    for (const Platform::FolderEntry& entry : Platform::ListFolder(programDir, "*.pak")) {
        names.push_back(entry.name);
        folders.push_back(entry.isFolder);
    }
    // The sort ignores case: "a.pak" comes before "alias.pak" because '.' sorts below 'l'. Sub.pak
    // is listed as a folder, and inner.pak inside it is not listed.
    EXPECT_EQ(names, (std::vector<std::string>{"A.PAK", "alias.pak", "b.pak", "Sub.pak"}));
    EXPECT_EQ(folders, (std::vector<bool>{false, false, false, true}));
    EXPECT_EQ(Platform::ListFolder(programDir + "\\absent", "*").size(), 0u);
    // "*.*" also matches "other", which has no dot, so the six are A.PAK, alias.pak, b.pak, c.txt,
    // other and Sub.pak.
    EXPECT_EQ(Platform::ListFolder(programDir, "*.*").size(), 6u) << "c.txt and other too";
}

TEST_F(FileSystemFileTest, DeleteTreeGuards) {
    Touch(nativeDir + "/game/saves/Anna/a.dat");
    Touch(nativeDir + "/outside/keep.txt");
    std::filesystem::create_directory_symlink(nativeDir + "/outside",
                                              nativeDir + "/game/saves/Anna/link");
    std::filesystem::create_directory_symlink(nativeDir + "/game", nativeDir + "/gamelink");
    // A kept folder may not itself be deleted, nor may a folder that contains it; places inside it
    // may be.
    const std::vector<std::string> kept = {programDir + "\\game"};

    // Refused: empty paths, roots with or without a drive letter, the kept folder in any case and
    // with a trailing backslash, programDir because it holds the kept folder, a path written with
    // ".." parts, and a path that does not exist.
    for (const std::string& refused :
         {std::string(), std::string("\\"), std::string("C:"), std::string("C:\\"),
          programDir + "\\game", programDir + "\\GAME\\", programDir,
          programDir + "\\game\\saves\\..\\..\\outside", programDir + "\\absent"}) {
        EXPECT_FALSE(Platform::DeleteTree(refused, kept)) << refused;
    }
    EXPECT_TRUE(std::filesystem::exists(nativeDir + "/game/saves/Anna/a.dat"));

    // A link is removed as a link, never what it points to.
    EXPECT_TRUE(Platform::DeleteTree(programDir + "\\gamelink", kept));
    EXPECT_TRUE(std::filesystem::exists(nativeDir + "/game/saves/Anna/a.dat"));
    // "anna" resolves to "Anna". The link inside it to "outside" is removed as a link, so keep.txt
    // survives.
    EXPECT_TRUE(Platform::DeleteTree(programDir + "\\game\\saves\\anna", kept));
    EXPECT_FALSE(std::filesystem::exists(nativeDir + "/game/saves/Anna"));
    EXPECT_TRUE(std::filesystem::exists(nativeDir + "/outside/keep.txt"));
}

TEST_F(FileSystemFileTest, ApplicationDataFolder) {
    using QuenzaEngine::TestSupport::ScopedEnvironment;
    const ScopedEnvironment data("XDG_DATA_HOME", (nativeDir + "/xdg/").c_str());
    // An absolute XDG_DATA_HOME is used as given and returned in program form, without its
    // trailing slash.
    EXPECT_EQ(Platform::GetApplicationDataPath(), programDir + "\\xdg");
    // A relative value is not used, so the result falls back to HOME plus ".local/share", and that
    // folder is created.
    setenv("XDG_DATA_HOME", "relative/is/ignored", 1);
    const ScopedEnvironment home("HOME", nativeDir.c_str());
    EXPECT_EQ(Platform::GetApplicationDataPath(), programDir + "\\.local\\share");
    EXPECT_TRUE(std::filesystem::is_directory(nativeDir + "/.local/share"));
    unsetenv("XDG_DATA_HOME");
    unsetenv("HOME");
    // With neither variable set, the result is empty.
    EXPECT_EQ(Platform::GetApplicationDataPath(), "");
}

TEST_F(FileSystemFileTest, SaveFileReplacesOnlyOnCommit) {
    Touch(nativeDir + "/save.dat", "old");
    // The permissions are checked after the commit to show that the new file takes the old file's
    // mode.
    std::filesystem::permissions(nativeDir + "/save.dat", std::filesystem::perms(0640));
    auto countEntries = [&] {
        return std::distance(std::filesystem::directory_iterator(nativeDir),
                             std::filesystem::directory_iterator());
    };
    {
        // "SAVE.dat" resolves to the existing "save.dat". The temporary file sits beside it, which
        // makes two entries until the save ends.
        auto save = Platform::SaveFile::Create(programDir + "\\SAVE.dat");
        ASSERT_NE(save, nullptr);
        EXPECT_EQ(save->Write("discarded", 9), 9u);
        EXPECT_EQ(countEntries(), 2);
    }
    // Dropping the SaveFile without Commit removes its temporary file and leaves the old contents.
    EXPECT_EQ(ReadNative("save.dat"), "old");
    EXPECT_EQ(countEntries(), 1);

    auto save = Platform::SaveFile::Create(programDir + "\\save.dat");
    ASSERT_NE(save, nullptr);
    // Five more bytes are allowed: "new" takes 3, "data" gets only its first 2, and "ok" is then
    // written whole, which gives "newdaok".
    Platform::TestHooks::FailWritesAfter(5);
    EXPECT_EQ(save->Write("new", 3), 3u);
    EXPECT_EQ(save->Write("data", 4), 2u);
    EXPECT_EQ(save->Write("ok", 2), 2u) << "the failure happens once";
    std::string error;
    // A short write that was reported to the caller does not fail the commit.
    EXPECT_TRUE(save->Commit(error)) << error;
    EXPECT_EQ(ReadNative("save.dat"), "newdaok");
    EXPECT_EQ(countEntries(), 1);
    EXPECT_EQ(std::filesystem::status(nativeDir + "/save.dat").permissions(),
              std::filesystem::perms(0640));

    std::filesystem::create_directory(nativeDir + "/folder");
    // A folder cannot be the target of a save, nor can a path in a missing folder.
    EXPECT_EQ(Platform::SaveFile::Create(programDir + "\\folder"), nullptr);
    EXPECT_EQ(Platform::SaveFile::Create(programDir + "\\absent\\x.dat"), nullptr);
}

// A move to a name in use leaves both files as they were, however the name
// came to be taken; only a free name is taken.
TEST_F(FileSystemFileTest, AMoveNeverReplacesAFile) {
    Touch(nativeDir + "/damaged", "damaged");
    Touch(nativeDir + "/damaged.bad", "kept before");
    // The name is taken, so the result is NameTaken and neither file changes.
    EXPECT_EQ(Platform::MoveFileNoReplace(programDir + "\\damaged", programDir + "\\damaged.bad"),
              Platform::MoveResult::NameTaken);
    EXPECT_EQ(ReadNative("damaged"), "damaged");
    EXPECT_EQ(ReadNative("damaged.bad"), "kept before");
    EXPECT_EQ(Platform::MoveFileNoReplace(programDir + "\\damaged", programDir + "\\damaged.2.bad"),
              Platform::MoveResult::Moved);
    EXPECT_FALSE(std::filesystem::exists(nativeDir + "/damaged"));
    EXPECT_EQ(ReadNative("damaged.2.bad"), "damaged");
    // The source was moved away above, so this move fails and no target appears.
    EXPECT_EQ(Platform::MoveFileNoReplace(programDir + "\\damaged", programDir + "\\other"),
              Platform::MoveResult::Failed)
        << "no file to move";
    EXPECT_FALSE(std::filesystem::exists(nativeDir + "/other"));
}

// The names in the folder, sorted.
std::set<std::string> Names(const std::string& folder) {
    std::set<std::string> names;
    // directory_iterator lists only the top level and leaves out "." and "..".
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// Saves "new contents" over the file in a few writes and a seek.
bool SaveNewContents(const std::string& path) {
    auto save = Platform::SaveFile::Create(path);
    if (save == nullptr) {
        return false;
    }
    // "new " and eight X's make 12 bytes. The seek back to 4 lets "contents" overwrite the X's,
    // giving "new contents". Write results are ignored; only Commit decides the outcome.
    save->Write("new ", 4);
    save->Write("XXXXXXXX", 8);
    save->Seek(4, SEEK_SET);
    save->Write("contents", 8);
    std::string error;
    return save->Commit(error);
}

// A process killed at any step of a save leaves the old file or the new one,
// whole: the old one until the rename, the new one from it on. The temporary
// file a killed save leaves is removed by the next save of the file.
TEST_F(FileSystemFileTest, ASaveKilledAtAnyStepLeavesOneWholeVersion) {
    const std::string path = programDir + "\\save.dat";
    Touch(nativeDir + "/save.dat", "old");
    const std::uint64_t before = Platform::TestHooks::SaveStepsTaken();
    ASSERT_TRUE(SaveNewContents(path));
    const std::uint64_t steps = Platform::TestHooks::SaveStepsTaken() - before;
    // Made, three writes and a seek, flushed, renamed, the folder synced.
    ASSERT_EQ(steps, 8u);
    const std::uint64_t renameStep = 7;
    // Step 9 lies past the last step, so that child saves without being killed.
    for (std::uint64_t step = 1; step <= steps + 1; ++step) {
        SCOPED_TRACE(step);
        // Each round restores "old", because earlier rounds may have replaced it.
        Touch(nativeDir + "/save.dat", "old");
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child keeps the step counter it inherited, so its target is counted from the
            // current total.
            Platform::TestHooks::KillAtSaveStep(Platform::TestHooks::SaveStepsTaken() + step);
            // _exit leaves the child without running the parent's test framework exit handling.
            _exit(SaveNewContents(path) ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        if (step <= steps) {
            ASSERT_TRUE(WIFSIGNALED(status));
            EXPECT_EQ(WTERMSIG(status), SIGKILL);
        } else {
            ASSERT_TRUE(WIFEXITED(status));
            EXPECT_EQ(WEXITSTATUS(status), 0);
        }
        EXPECT_EQ(ReadNative("save.dat"), step < renameStep ? "old" : "new contents");
        // A save killed before its rename leaves its temporary file, torn;
        // the next save takes it away.
        EXPECT_EQ(Names(nativeDir).size(), step < renameStep ? 2u : 1u);
        // Creating the next save removes the temporary file a killed save left, and Discard
        // removes this save's own, so only save.dat remains.
        auto next = Platform::SaveFile::Create(path);
        ASSERT_NE(next, nullptr);
        next->Discard();
        EXPECT_EQ(Names(nativeDir), std::set<std::string>{"save.dat"});
    }
}

// A seek flushes the bytes written before it; when that flush fails the bytes
// are dropped and only the stream's error flag is left, so the later flush,
// sync and close succeed. The commit still fails, keeping the file on disk.
TEST_F(FileSystemFileTest, BytesLostAtASeekFailTheCommit) {
    const std::string path = programDir + "\\save.dat";
    Touch(nativeDir + "/save.dat", "old");
    // The child's files cannot grow past 0 bytes, so the first flush of the temporary file fails.
    const std::string outcome = FileSizeLimit::RunUnder(0, [&] {
        auto save = Platform::SaveFile::Create(path);
        if (save == nullptr) {
            return std::string("not created");
        }
        std::string text = "wrote " + std::to_string(save->Write("new contents", 12));
        text += save->Seek(4, SEEK_SET) ? ", seek moved" : ", seek refused";
        std::string error;
        text += save->Commit(error) ? ", committed" : ", not committed (" + error + ")";
        return text;
    });
    // Write reports all 12 bytes because they are still only buffered; the failed flush makes the
    // seek report failure and the commit fail.
    EXPECT_EQ(outcome, "wrote 12, seek refused, not committed (a write failed)");
    EXPECT_EQ(ReadNative("save.dat"), "old");
    // The failed commit also removed its temporary file.
    EXPECT_EQ(Names(nativeDir), std::set<std::string>{"save.dat"});
}

// Only the target's own temporary files are taken away, and not those of a
// save of it still under way; the listener hears of each version with its
// bytes complete before the rename.
TEST_F(FileSystemFileTest, TheNextSaveRemovesOnlyTheTemporaryFilesLeftBehind) {
    // Leftovers have the form dot, the target's name in any case, dot, and exactly six letters or
    // digits. Each kept name breaks one part of that: five or seven characters, a '-', no leading
    // dot, another target, or an extra '_'.
    const std::vector<std::string> left = {".save.dat.Ab12Cd", ".SAVE.DAT.zz99ZZ"};
    const std::vector<std::string> kept = {".save.dat.Ab12C",   ".save.dat.Ab12Cde",
                                           ".save.dat.Ab-2Cd",  "save.dat.Ab12Cd",
                                           ".other.dat.Ab12Cd", "._save.dat.Ab12Cd"};
    for (const std::string& name : left) {
        Touch(nativeDir + "/" + name, "torn");
    }
    for (const std::string& name : kept) {
        Touch(nativeDir + "/" + name, "someone else's");
    }
    // Its suffix has six letters, but it is a folder, so it stays.
    std::filesystem::create_directory(nativeDir + "/.save.dat.Folder");
    auto underWay = Platform::SaveFile::Create(programDir + "\\save.dat");
    ASSERT_NE(underWay, nullptr);

    std::vector<std::string> heard;
    // The listener gets the native target and the temporary path, and it reads the bytes there
    // before the rename.
    Platform::TestHooks::ListenToSaves([&](const std::string& target, const std::string& temp) {
        std::ifstream in(temp, std::ios::binary);
        heard.push_back(
            target + "=" +
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    });
    ASSERT_TRUE(SaveNewContents(programDir + "\\save.dat"));
    // Clearing the listener keeps the later commit of underWay out of heard.
    Platform::TestHooks::ListenToSaves(nullptr);
    EXPECT_EQ(heard, std::vector<std::string>{nativeDir + "/save.dat=new contents"});

    std::set<std::string> expected(kept.begin(), kept.end());
    expected.insert({"save.dat", ".save.dat.Folder"});
    std::set<std::string> names = Names(nativeDir);
    // The one extra entry is underWay's temporary file, which the second save left in place.
    EXPECT_EQ(names.size(), expected.size() + 1) << "the save under way keeps its file";
    std::string error;
    // underWay's rename turns its temporary file into save.dat, so the names match exactly.
    EXPECT_TRUE(underWay->Commit(error)) << error;
    EXPECT_EQ(Names(nativeDir), expected);
}

}  // namespace
