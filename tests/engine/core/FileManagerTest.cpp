/*
 * Checks how the file manager resolves names below a base folder against loose files on disk and
 * against the packs in its pack folder. A name is tried on disk first, then in the packs in the
 * order their lower-cased names sort. Lookups, listings, folder tests and writes are each checked
 * against that rule. Packs are produced by the tool-side pack writer through a writing binary
 * file, and the log shows which packs were found or rejected.
 */
#include "engine/core/FileManager.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Error.h"
#include "engine/core/FileBinary.h"
#include "engine/core/FileTestSupport.h"
#include "engine/core/FileTextual.h"
#include "engine/core/Strings.h"
#include "tools/common/PackWriter.h"

namespace QuenzaEngine {
namespace {

using namespace TestSupport;
using Tools::PackSource;

class FileManagerTest : public ::testing::Test {
protected:
    void SetUp() override { FreshLog(); }

    void WritePack(const std::string& name, const std::vector<PackSource>& sources) {
        fs::create_directories(temp.Native("game/data"));
        // The writer closes when the function returns, so the pack file is complete before any
        // manager is opened.
        FileBinary out(temp.Path("game\\data\\" + name), 1);
        Tools::WritePack(out, sources);
    }

    std::unique_ptr<FileManager> Open(std::uint32_t packMemoryLimit = 16 << 20) {
        // The pack folder is given as Data while names are asked for with data, so pack lookups
        // fold case; the default limit of 16 MiB lets packs fit in memory.
        return std::make_unique<FileManager>(temp.Path("game"), true, "Data", packMemoryLimit);
    }

    static std::string Contents(FileManager& files, const std::string& name) {
        // The returned pointer is taken by unique_ptr, so the reader is freed after its contents
        // are copied out.
        std::unique_ptr<FileBinary> file(files.OpenFileBinary(name, false, 0));
        std::string text(file->GetSize(), '\0');
        file->Read(text.data(), file->GetSize());
        return text;
    }

    static std::string OpenError(FileManager& files, const std::string& name) {
        try {
            // Deleting the result keeps the helper from leaking when the open succeeds.
            delete files.OpenFileBinary(name, false, 0);
        } catch (const FileError& error) {
            return error.GetText();
        }
        return "opened";
    }

    TempFolder temp;
};

TEST_F(FileManagerTest, DiskFirstThenFirstPackInOrder) {
    // "a.pak" lists before "B.pak" (names compare lower-cased), so it wins.
    WritePack("B.pak", {{"ui\\x.xml", ToBytes("pack B")}, {"ui\\only_b.xml", ToBytes("b")}});
    WritePack("a.pak", {{"UI\\X.xml", ToBytes("pack a")}, {"ui\\fonts\\en\\f.xml", ToBytes("f")}});
    WriteNative(temp.Native("game/data/ui/loose.xml"), ToBytes("disk"));
    WritePack("c.pak", {{"ui\\loose.xml", ToBytes("pack c")}});

    // A limit of 0 keeps pack data out of memory, so both backings must give the same answers.
    for (std::uint32_t limit : {16u << 20, 0u}) {
        SCOPED_TRACE(limit);
        auto files = Open(limit);
        EXPECT_EQ(Contents(*files, "data\\ui\\x.xml"), "pack a");
        EXPECT_EQ(Contents(*files, "Data\\UI\\X.XML"), "pack a");
        // Doubled separators are collapsed before the lookup.
        EXPECT_EQ(Contents(*files, "data\\\\ui\\\\x.xml"), "pack a");
        EXPECT_EQ(Contents(*files, "data\\ui\\only_b.xml"), "b");
        // The loose file wins over c.pak, which holds the same name.
        EXPECT_EQ(Contents(*files, "data\\ui\\loose.xml"), "disk");
        EXPECT_TRUE(files->FileExists("data\\ui\\only_b.xml"));
        // Only names below the pack folder are looked up in the packs.
        EXPECT_FALSE(files->FileExists("ui\\x.xml"));
        EXPECT_FALSE(files->FindInPacks("ui\\x.xml"));
    }
}

TEST_F(FileManagerTest, DamagedPackIsSkippedAndOthersServe) {
    WritePack("a.pak", {{"x.txt", ToBytes("x")}});
    WriteNative(temp.Native("game/data/b.pak"), ToBytes("not a pack at all"));
    WritePack("c.pak", {{"y.txt", ToBytes("y")}});
    auto files = Open();
    EXPECT_EQ(Contents(*files, "data\\x.txt"), "x");
    EXPECT_EQ(Contents(*files, "data\\y.txt"), "y");
    const std::string b = temp.Path("game\\data\\b.pak");
    // The rejected pack is named in the log by its lower-cased native path, and its failure does
    // not stop a.pak or c.pak from serving.
    EXPECT_NE(LogText().find("...Pack file " + Platform::ToNativePath(ToLower(b)) +
                             " found...\n......Error: Incorrect pack file format!\n"),
              std::string::npos)
        << LogText();
}

TEST_F(FileManagerTest, FoldersOnDiskAndInPacks) {
    WritePack("a.pak", {{"ui\\fonts\\en\\fonts.xml", ToBytes("f")}});
    fs::create_directories(temp.Native("game/saves"));
    auto files = Open();
    // A folder outside the pack folder is found on disk.
    EXPECT_TRUE(files->FolderExists("saves"));
    EXPECT_TRUE(files->FolderExists("data\\ui\\fonts\\en"));
    EXPECT_TRUE(files->FolderExists("data\\fonts\\e"));
    // The prefix test of folders is exact: a capital letter keeps the packs out.
    EXPECT_FALSE(files->FolderExists("Data\\ui\\fonts\\en"));
    // "sounds" is in no pack and not on disk.
    EXPECT_FALSE(files->FolderExists("data\\ui\\sounds"));
}

TEST_F(FileManagerTest, MissingFileNamesBaseFolderInError) {
    auto files = Open();
    // A name found nowhere is reported by its full native path below the base folder.
    EXPECT_EQ(OpenError(*files, "data\\missing.dat"),
              "Failed to open \"" + temp.Native("game/data/missing.dat").string() + "\" file");
}

TEST_F(FileManagerTest, WritingCreatesFoldersAndNeverTouchesPacks) {
    WritePack("a.pak", {{"saves\\slot.dat", ToBytes("packed")}});
    auto files = Open();
    {
        std::unique_ptr<FileBinary> out(
            files->OpenFileBinary("data\\saves\\new\\slot.dat", true, 0));
        out->Write("written", 7);
    }
    EXPECT_EQ(ReadNative(temp.Native("game/data/saves/new/slot.dat")), ToBytes("written"));
    {
        // A name that is also in a pack is written to disk, and from then on the disk copy is the
        // one read.
        std::unique_ptr<FileBinary> out(files->OpenFileBinary("data\\saves\\slot.dat", true, 0));
        out->Write("mine", 4);
    }
    EXPECT_EQ(Contents(*files, "data\\saves\\slot.dat"), "mine");
}

TEST_F(FileManagerTest, ListedNamesReopenWhateverTheirCaseOnDisk) {
    WriteNative(temp.Native("game/Data/UI/Windows/Main.XML"), ToBytes("main"));
    WriteNative(temp.Native("game/Data/UI/Windows/Shared.xml"), ToBytes("disk"));
    fs::create_directories(temp.Native("game/Data"));
    for (const char* pack : {"a.pak", "b.pak"}) {
        FileBinary out(temp.Path("game\\Data\\") + pack, 1);
        Tools::WritePack(out, {{"ui\\windows\\shared.xml", ToBytes(pack)},
                               {"ui\\windows\\packed.xml", ToBytes("p")}});
    }
    auto files = Open();
    std::vector<std::string> list = {"replaced"};
    // The list given is cleared first, so "replaced" does not survive.
    files->GetFileList("data\\ui\\windows", "*.xml", list);
    // Disk names are listed lower-cased, with backslashes, below the lower-cased base, whatever
    // their case on disk.
    const std::string disk = ToLower(temp.Path("game")) + "\\data\\ui\\windows\\";
    // The disk files by their full paths, the pack names once each.
    EXPECT_EQ(list, (std::vector<std::string>{disk + "main.xml", disk + "shared.xml",
                                              "data\\ui\\windows\\packed.xml",
                                              "data\\ui\\windows\\shared.xml"}));
    // The lower-cased names reopen the mixed-case files; list[3], a pack name, reads the disk copy
    // because the disk is tried first.
    EXPECT_EQ(Contents(*files, list[0]), "main");
    EXPECT_EQ(Contents(*files, list[1]), "disk");
    EXPECT_EQ(Contents(*files, list[3]), "disk");
    EXPECT_TRUE(files->FileExists(list[0]));

    // A folder given with capitals lists the disk only.
    files->GetFileList("Data\\ui\\windows", "*.xml", list);
    EXPECT_EQ(list.size(), 2u);
}

TEST_F(FileManagerTest, TextFilesFromPacksAndToDisk) {
    WritePack("a.pak", {{"texts\\hello.txt", ToBytes("first\r\nsecond")}});
    auto files = Open();
    {
        // Mode 0 reads; lines end at CR LF, which is not returned with the line.
        std::unique_ptr<FileTextual> text(
            files->OpenFileTextual("data\\texts\\hello.txt", 0, TextEncodingAnsi));
        std::string line;
        ASSERT_TRUE(text->ReadLine(line, false, false));
        EXPECT_EQ(line, "first");
        ASSERT_TRUE(text->ReadLine(line, false, false));
        EXPECT_EQ(line, "second");
    }
    {
        // Mode 1 writes and creates the settings folder; WriteNewLine ends the line with CR LF.
        std::unique_ptr<FileTextual> text(
            files->OpenFileTextual("settings\\game.ini", 1, TextEncodingAnsi));
        text->WriteString("key = 1");
        text->WriteNewLine();
    }
    EXPECT_EQ(ReadNative(temp.Native("game/settings/game.ini")), ToBytes("key = 1\r\n"));
}

TEST_F(FileManagerTest, WithoutPacksNothingIsOpened) {
    WritePack("a.pak", {{"x.txt", ToBytes("x")}});
    // With packs turned off the pack folder is not scanned, so the log holds only the opening line
    // and the packed name is not found.
    FileManager files(temp.Path("game"), false, "data", 0);
    EXPECT_FALSE(files.FileExists("data\\x.txt"));
    EXPECT_EQ(LogText(), "Initialization of File Manager...\n");
}

}  // namespace
}  // namespace QuenzaEngine
