/*
 * Tests the pack archive reader against three kinds of input: packs made by the shared writer
 * (WritePack, WriteAppendedPack, EncodePack), a hand-written fixture, and deliberately damaged
 * bytes. Open writes the bytes to test.pak and builds a PackFile with start 0, length 0 and a
 * limit. ReadEntry asks the pack for an entry's size and location, then reads it through a
 * FileBinary over that location. The tests check case-insensitive lookups, folder and file search,
 * the log lines written while opening, and how FindAppendedPack finds a pack at the end of another
 * file through its trailer.
 */
#include "engine/core/PackFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>

#include "engine/core/Error.h"
#include "engine/core/FileBinary.h"
#include "engine/core/FileTestSupport.h"
#include "tools/common/PackWriter.h"

namespace QuenzaEngine {
namespace {

using namespace TestSupport;
using Tools::PackSource;

// The bytes of a pack written by the shared writer.
Bytes PackBytes(const TempFolder& temp, const std::vector<PackSource>& sources,
                bool appended = false) {
    {
        // The inner scope closes the writer before the file is read back.
        FileBinary out(temp.Path("written.bin"), 1);
        if (appended) {
            Tools::WriteAppendedPack(out, sources);
        } else {
            Tools::WritePack(out, sources);
        }
    }
    return ReadNative(temp.Native("written.bin"));
}

// Writes value as four little-endian bytes at the given offset; for example, 40 becomes 28 00 00
// 00.
void PutUInt32(Bytes& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

std::string ReadEntry(const PackFile& pack, const std::string& name) {
    std::uint32_t size = 0;
    std::uint8_t* memory = nullptr;
    bool owns = true;
    std::FILE* handle = nullptr;
    std::uint32_t offset = 0;
    if (!pack.GetFileSize(name, size) ||
        !pack.GetFileLocation(name, memory, owns, handle, offset)) {
        return "<absent>";
    }
    // The pack keeps ownership of what it hands out, so the FileBinary must not free it.
    EXPECT_FALSE(owns);
    FileBinary entry(name, 0, 0, size, memory, owns, handle, offset);
    std::string text(size, '\0');
    entry.Read(text.data(), size);
    return text;
}

class PackFileTest : public ::testing::Test {
protected:
    void SetUp() override { FreshLog(); }

    std::unique_ptr<PackFile> Open(const Bytes& bytes, std::uint32_t limit = 1 << 20) {
        WriteNative(temp.Native("test.pak"), bytes);
        return std::make_unique<PackFile>(temp.Path("test.pak"), 0, 0, limit);
    }

    TempFolder temp;
};

TEST_F(PackFileTest, HandWrittenPackFromMemoryAndFromDisk) {
    const Bytes fixture = Fixture("one_entry.pak");
    ASSERT_EQ(fixture.size(), 34u);
    // Limit 34 equals the fixture's size and 33 is one byte short; the test's name pairs these
    // with reading from memory and from disk.
    for (std::uint32_t limit : {34u, 33u}) {
        SCOPED_TRACE(limit);
        auto pack = Open(fixture, limit);
        // "A.TXT" is found although the entry is stored as "a.txt".
        EXPECT_TRUE(pack->ContainsFile("A.TXT"));
        EXPECT_FALSE(pack->ContainsFile("b.txt"));
        EXPECT_EQ(ReadEntry(*pack, "a.txt"), "hi");
    }
    // Each open logs a "found" line and a count line, and there are two opens.
    const std::string found = "...Pack file " + temp.Native("test.pak").string() + " found...\n";
    EXPECT_EQ(LogText(),
              found + "......It contains 1 files...\n" + found + "......It contains 1 files...\n");
    // The shared writer produces exactly the hand-written bytes, to a file and in memory.
    EXPECT_EQ(PackBytes(temp, {{"a.txt", ToBytes("hi")}}), fixture);
    EXPECT_EQ(Tools::EncodePack({{"a.txt", ToBytes("hi")}}), fixture);
}

TEST_F(PackFileTest, DamagedPacksAreRefusedWithOneLogLine) {
    const Bytes good = PackBytes(temp, {{"ui\\a.xml", ToBytes("abc")}, {"b.txt", ToBytes("de")}});
    // Index layout: header 0..12, count 13, names from 17 ("ui\a.xml" 10 bytes,
    // "b.txt" 7 bytes), entries from 34, data from 50.
    struct Case {
        const char* what;
        std::function<void(Bytes&)> damage;
        std::string error;
    };
    const std::string format = "Incorrect pack file format";
    // The offsets follow the layout above. At 46 is the second entry's size: "de" at 53..55 grows
    // to 3 and runs past 55. Offset 0xFFFFFFFE at 34 wraps when the size is added. Cutting the
    // pack to 40 bytes and setting its length to 40 passes the length check but cuts off the 16
    // bytes of entries at 34.
    const Case cases[] = {
        {"length one short", [](Bytes& b) { PutUInt32(b, 0, b.size() - 1); }, format},
        {"magic", [](Bytes& b) { b[8] = 'X'; }, format},
        {"version 101", [](Bytes& b) { PutUInt32(b, 9, 101); },
         "Incorrect pack file version, current is 100"},
        {"truncated index",
         [](Bytes& b) {
             b.resize(40);
             PutUInt32(b, 0, 40);
         },
         "Failed to read 16 bytes from \"PATH\" file"},
        {"count too large", [](Bytes& b) { PutUInt32(b, 13, 0xFFFFFFFF); }, format},
        {"entry one byte past the end", [](Bytes& b) { PutUInt32(b, 46, 3); }, format},
        {"entry offset wraps", [](Bytes& b) { PutUInt32(b, 34, 0xFFFFFFFE); }, format},
        {"shorter than a header", [](Bytes& b) { b.resize(5); },
         "Failed to read 13 bytes from \"PATH\" file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes bytes = good;
        c.damage(bytes);
        FreshLog();
        try {
            Open(bytes);
            ADD_FAILURE() << "the pack was accepted";
        } catch (const Error& error) {
            // The thrown error carries no text; the message goes only into the log.
            EXPECT_EQ(error.GetText(), "");
        }
        std::string error = c.error;
        // PATH stands for the pack's native path, which the reader includes in the message.
        const std::size_t at = error.find("PATH");
        if (at != std::string::npos) {
            error.replace(at, 4, temp.Native("test.pak").string());
        }
        const std::string log = LogText();
        const std::string found =
            "...Pack file " + temp.Native("test.pak").string() + " found...\n";
        const std::string tail = "......Error: " + error + "!\n";
        EXPECT_EQ(log.substr(0, found.size()), found);
        ASSERT_GE(log.size(), tail.size());
        EXPECT_EQ(log.substr(log.size() - tail.size()), tail) << log;
        // One line for the failure, after the opening lines.
        const bool counted = log.find("......It contains 2 files...\n") != std::string::npos;
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), counted ? 3 : 2);
    }
}

TEST_F(PackFileTest, IndexLookupsIgnoreCaseAndKeepFirstDuplicate) {
    // The first two names differ only in case, and lookups return the first one.
    auto pack = Open(PackBytes(temp, {{"UI\\Texts\\Texts.xml", ToBytes("first")},
                                      {"ui\\texts\\TEXTS.XML", ToBytes("second")},
                                      {"ui\\fonts\\en\\fonts.xml", ToBytes("f")},
                                      {"ui\\windows\\main.xml", ToBytes("w")},
                                      {"ui\\windows\\sub\\dialog.xml", ToBytes("d")},
                                      {"ui\\windows\\notes.txt", ToBytes("n")},
                                      {"ui\\windowsx\\other.xml", ToBytes("o")},
                                      {"top.xml", ToBytes("t")}}));
    EXPECT_EQ(ReadEntry(*pack, "ui\\texts\\texts.xml"), "first");
    EXPECT_EQ(ReadEntry(*pack, "UI\\TEXTS\\TEXTS.XML"), "first");

    // Any part of an entry's folder path matches, case-insensitively ("i\w" matches inside
    // "ui\windows"). "top" fails because top.xml has no folder.
    for (const char* folder : {"ui\\fonts", "fonts\\e", "UI\\Windows\\Sub", "i\\w"}) {
        EXPECT_TRUE(pack->ContainsFolder(folder)) << folder;
    }
    for (const char* folder : {"ui\\sounds", "top"}) {
        EXPECT_FALSE(pack->ContainsFolder(folder)) << folder;
    }

    std::vector<std::string> found = {"kept"};
    // Results are appended after "kept". The subfolder's dialog.xml is included, while notes.txt
    // fails the pattern and windowsx is not a match for windows. Names come back in lowercase.
    pack->FindFiles("ui\\windows", "*.xml", found);
    EXPECT_EQ(found, (std::vector<std::string>{"kept", "ui\\windows\\main.xml",
                                               "ui\\windows\\sub\\dialog.xml"}));
    found.clear();
    // A trailing backslash is accepted, and both case-duplicates are listed, although lookups
    // return only the first.
    pack->FindFiles("UI\\Texts\\", "*", found);
    EXPECT_EQ(found, (std::vector<std::string>{"ui\\texts\\texts.xml", "ui\\texts\\texts.xml"}));
}

TEST_F(PackFileTest, FolderPackedByTheToolReadsBack) {
    WriteNative(temp.Native("data/UI/Main.xml"), ToBytes("main"));
    WriteNative(temp.Native("data/b.txt"), ToBytes("b"));
    WriteNative(temp.Native("elsewhere/x.txt"), ToBytes("x"));
    fs::create_directory_symlink(temp.Native("elsewhere"), temp.Native("data/linked"));
    // The linked folder is skipped. The order is case-insensitive, since plain byte order would
    // put "UI" before "b.txt"; the path is joined with a backslash.
    const std::vector<PackSource> sources = Tools::CollectFolder(temp.Native("data"));
    ASSERT_EQ(sources.size(), 2u) << "a linked folder is not packed";
    EXPECT_EQ(sources[0].name, "b.txt");
    EXPECT_EQ(sources[1].name, "UI\\Main.xml");
    auto pack = Open(PackBytes(temp, sources));
    EXPECT_EQ(ReadEntry(*pack, "ui\\main.xml"), "main");
    EXPECT_EQ(ReadEntry(*pack, "b.txt"), "b");
}

TEST_F(PackFileTest, AppendedPackIsFoundThroughItsTrailer) {
    const Bytes pack = PackBytes(temp, {{"a.txt", ToBytes("hello")}}, true);
    // The host part is 19 bytes, so the pack starts at 19. Its length leaves out the 7-byte
    // trailer: a 4-byte length followed by "APC".
    Bytes host = ToBytes("#!program bytes APC");
    host.insert(host.end(), pack.begin(), pack.end());
    WriteNative(temp.Native("game"), host);

    std::uint32_t start = 0;
    std::uint32_t length = 0;
    ASSERT_TRUE(FindAppendedPack(temp.Path("game"), start, length));
    EXPECT_EQ(start, 19u);
    EXPECT_EQ(length, pack.size() - 7);
    // A limit of 0 and a limit of 1 MiB both read the entry.
    for (std::uint32_t limit : {0u, 1u << 20}) {
        PackFile appended(temp.Path("game"), start, length, limit);
        EXPECT_EQ(ReadEntry(appended, "a.txt"), "hello");
    }

    // A trailer length that fits the file but disagrees with the pack's header
    // finds no header at the start it gives: the format error.
    PutUInt32(host, host.size() - 7, length + 1);
    WriteNative(temp.Native("game"), host);
    ASSERT_TRUE(FindAppendedPack(temp.Path("game"), start, length));
    FreshLog();
    EXPECT_THROW(PackFile(temp.Path("game"), start, length, 0), Error);
    EXPECT_NE(LogText().find("......Error: Incorrect pack file format!\n"), std::string::npos);
}

TEST_F(PackFileTest, TrailerWithoutRoomForItsPackIsNoPack) {
    struct Case {
        const char* what;
        Bytes bytes;
    };
    // 16 bytes with a claimed length of 17 (too long); 16 bytes with a length of 12, below the
    // 13-byte header (too short); only a trailer; the wrong mark; and a file shorter than a
    // trailer.
    Bytes tooLong = ToBytes("0123456789abcdef");
    tooLong.insert(tooLong.end(), {17, 0, 0, 0, 'A', 'P', 'C'});
    Bytes tooShort = ToBytes("0123456789abcdef");
    tooShort.insert(tooShort.end(), {12, 0, 0, 0, 'A', 'P', 'C'});
    Bytes huge = {0xFF, 0xFF, 0xFF, 0xFF, 'A', 'P', 'C'};
    Bytes unmarked = ToBytes("0123456789abcdef");
    unmarked.insert(unmarked.end(), {13, 0, 0, 0, 'A', 'P', 'X'});
    const Case cases[] = {{"longer than the file", tooLong},
                          {"shorter than a header", tooShort},
                          {"only a trailer", huge},
                          {"no mark", unmarked},
                          {"tiny file", ToBytes("APC")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteNative(temp.Native("host"), c.bytes);
        std::uint32_t start = 7, length = 7;
        EXPECT_FALSE(FindAppendedPack(temp.Path("host"), start, length));
    }
    std::uint32_t start = 0, length = 0;
    // A missing host file returns false rather than throwing.
    EXPECT_FALSE(FindAppendedPack(temp.Path("missing"), start, length));
}

}  // namespace
}  // namespace QuenzaEngine
