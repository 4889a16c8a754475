/*
 * Exercises the binary file object as a reader and as a writer. A reader works over a disk file,
 * over a memory block handed in by the caller, or as a slice of a handle shared with other
 * readers. Its data is held in memory when its size fits the given limit, and the tests check that
 * seeking, reading, string forms and errors agree across these backings. A writer changes its
 * target only when it is closed normally after every write and seek succeeded, which the save
 * fixture checks together with the log text. Failures surface as FileError, whose text ErrorText
 * captures.
 */
#include "engine/core/FileBinary.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>

#include "engine/core/Error.h"
#include "engine/core/FileTestSupport.h"
#include "engine/core/Strings.h"
#include "engine/core/VersionedHeader.h"

namespace QuenzaEngine {
namespace {

using namespace TestSupport;

// Ten distinct digits make any off-by-one in a position or slice show in the byte read.
const Bytes kTen = ToBytes("0123456789");

// Returns the text of a FileError thrown by the action, or "no error"; exceptions of other types
// pass through to the test.
std::string ErrorText(const std::function<void()>& action) {
    try {
        action();
    } catch (const FileError& error) {
        return error.GetText();
    }
    return "no error";
}

class FileBinaryTest : public ::testing::Test {
protected:
    // The ten bytes behind each kind of reader: in memory, through a private
    // disk handle, and as a slice of a shared handle (held in memory or not).
    std::vector<std::unique_ptr<FileBinary>> TenByteReaders() {
        // The shared handle is kept in the fixture so TearDown closes it after the readers, which
        // leave it open.
        WriteNative(temp.Native("ten.bin"), kTen);
        WriteNative(temp.Native("host.bin"), ToBytes("xx0123456789yy"));
        shared = std::fopen(temp.Native("host.bin").c_str(), "rb");
        std::vector<std::unique_ptr<FileBinary>> readers;
        // The first reader fits its limit of 10 and lives in memory, and the second exceeds its
        // limit by one byte and reads the disk. The slices start two bytes into a host padded on
        // both sides, so a read outside the slice would yield x or y.
        readers.push_back(std::make_unique<FileBinary>(temp.Path("ten.bin"), 0, 10));
        readers.push_back(std::make_unique<FileBinary>(temp.Path("ten.bin"), 0, 9));
        readers.push_back(
            std::make_unique<FileBinary>("slice", 0, 0, 10, nullptr, false, shared, 2));
        readers.push_back(
            std::make_unique<FileBinary>("slice", 0, 10, 10, nullptr, false, shared, 2));
        return readers;
    }
    void TearDown() override {
        if (shared != nullptr) {
            std::fclose(shared);
        }
    }

    TempFolder temp;
    std::FILE* shared = nullptr;
};

TEST_F(FileBinaryTest, NamesWithoutDriveLieBelowProgramFolder) {
    // The process id keeps the file placed beside the program distinct between test processes.
    const std::string name = "quenza_binary_" + std::to_string(getpid()) + ".bin";
    const fs::path beside = fs::path(Platform::ToNativePath(GetProgramFolder())) / name;
    WriteNative(beside, ToBytes("near"));
    WriteNative(temp.Native("far.bin"), ToBytes("far"));
    {
        // A name with no leading separator or drive is looked up below the program folder, so this
        // opens the four-byte file, not the three-byte one.
        FileBinary relative(name, 0, 100);
        FileBinary rooted(temp.Path("far.bin"), 0, 100);
        // A drive prefix in front of a rooted path still reaches the file in the temporary folder,
        // giving the same three bytes.
        FileBinary drive("C:" + temp.Path("far.bin"), 0, 100);
        EXPECT_EQ(relative.GetSize(), 4u);
        EXPECT_EQ(rooted.GetSize(), 3u);
        EXPECT_EQ(drive.GetSize(), 3u);
    }
    // The file beside the program is removed only after the block has destroyed the readers
    // holding it.
    fs::remove(beside);
    // A one-character name is a name below the program folder too.
    EXPECT_EQ(ErrorText([] { FileBinary("q", 0, 0); }), "Failed to open \"q\" file");
    EXPECT_EQ(ErrorText([&] { FileBinary(temp.Path(), 0, 0); }),
              "Failed to open \"" + temp.Native().string() + "\" file")
        << "a folder is not a file";
}

TEST_F(FileBinaryTest, InMemoryLimitDecidesWhereDataLives) {
    WriteNative(temp.Native("ten.bin"), kTen);
    WriteNative(temp.Native("empty.bin"), {});
    // Data is kept in memory when the size is at most the limit: 10 of 10 is kept, 10 of 9 or of 0
    // is not, and an empty file with limit 0 is kept since 0 does not exceed 0.
    EXPECT_NE(FileBinary(temp.Path("ten.bin"), 0, 10).GetMemory(), nullptr);
    EXPECT_EQ(FileBinary(temp.Path("ten.bin"), 0, 9).GetMemory(), nullptr);
    EXPECT_EQ(FileBinary(temp.Path("ten.bin"), 0, 0).GetMemory(), nullptr);
    EXPECT_NE(FileBinary(temp.Path("empty.bin"), 0, 0).GetMemory(), nullptr);
}

TEST_F(FileBinaryTest, SeekClampsAndReadsAgreeForEveryBacking) {
    struct Step {
        int origin;
        int offset;
        std::uint32_t position;
        bool result;
    };
    // Origin 0 counts from the start, 2 from the current position, and 1 backwards from the end.
    // Seeks land in 0 to 9, the last byte, and a target outside that range returns false and is
    // clamped. For example, 0,10 lands on 9, and current 6 minus 7 lands on 0. The unknown origin
    // 7 with offset 0 leaves the position at 9 and succeeds.
    const Step steps[] = {
        {0, 3, 3, true},    {2, 4, 7, true}, {0, 10, 9, false}, {1, 0, 9, false},
        {1, 11, 0, false},  {1, 4, 6, true}, {2, -7, 0, false}, {0, -1, 0, false},
        {0, 500, 9, false}, {7, 0, 9, true},
    };
    // Each step starts where the previous one left the position, so the table is one sequence, not
    // independent cases.
    for (auto& reader : TenByteReaders()) {
        SCOPED_TRACE(reader->GetMemory() ? "memory" : "handle");
        for (const Step& step : steps) {
            EXPECT_EQ(reader->Seek(step.origin, step.offset), step.result)
                << step.origin << "," << step.offset;
            EXPECT_EQ(reader->GetPosition(), step.position);
        }
        // After a clamped seek the next byte is the one at the clamped position.
        reader->Seek(0, 42);
        char byte = 0;
        reader->Read(&byte, 1);
        EXPECT_EQ(byte, '9');
    }
}

TEST_F(FileBinaryTest, SeekOnEmptyFileStaysAtStart) {
    WriteNative(temp.Native("empty.bin"), {});
    // Limits 0 and 1 cover the handle and the memory backing of an empty file. Only a seek to 0
    // succeeds; any other target is refused with the position kept at 0.
    for (std::uint32_t limit : {0u, 1u}) {
        FileBinary empty(temp.Path("empty.bin"), 0, limit);
        EXPECT_TRUE(empty.Seek(0, 0));
        EXPECT_FALSE(empty.Seek(0, 5));
        EXPECT_EQ(empty.GetPosition(), 0u);
        EXPECT_FALSE(empty.Seek(2, -1));
        EXPECT_EQ(empty.GetPosition(), 0u);
        std::uint8_t byte = 0;
        std::uint32_t count = 99;
        // With a count pointer, a read at the end reports 0 bytes instead of throwing.
        empty.Read(&byte, 1, &count);
        EXPECT_EQ(count, 0u);
    }
}

TEST_F(FileBinaryTest, ReadPastEndDeliversWhatIsThere) {
    for (auto& reader : TenByteReaders()) {
        // The error text spells the name in native form, so the expectation converts it the same
        // way.
        const std::string name = Platform::ToNativePath(reader->GetName());
        reader->Seek(0, 7);
        char bytes[8] = {};
        std::uint32_t count = 0;
        // From position 7 only three bytes remain; the read delivers them and moves to 10, one
        // past the last byte, a position no seek can reach.
        reader->Read(bytes, 8, &count);
        EXPECT_EQ(count, 3u);
        EXPECT_EQ(std::string(bytes, 3), "789");
        EXPECT_EQ(reader->GetPosition(), 10u);

        reader->Seek(0, 7);
        // Without a count pointer the same short read throws, naming the requested count, yet the
        // position still moves to 10.
        EXPECT_EQ(ErrorText([&] { reader->Read(bytes, 8); }),
                  "Failed to read 8 bytes from \"" + name + "\" file");
        EXPECT_EQ(reader->GetPosition(), 10u);

        // A count near the top of uint32 must not wrap into a read past the data.
        reader->Seek(0, 8);
        reader->Read(bytes, 0xFFFFFFFFu, &count);
        // In 32 bits, 8 plus 0xFFFFFFFF wraps to 7; the expected 2 shows the count is limited by
        // the bytes left instead.
        EXPECT_EQ(count, 2u);
    }
}

TEST_F(FileBinaryTest, SlicesSharingOneHandleReadTheirOwnBytes) {
    WriteNative(temp.Native("pack.bin"), ToBytes("AAAABBBB"));
    std::FILE* handle = std::fopen(temp.Native("pack.bin").c_str(), "rb");
    ASSERT_NE(handle, nullptr);
    {
        // Both slices use a limit of 0, so they read through the one handle at their offsets 0 and
        // 4.
        FileBinary a("a", 0, 0, 4, nullptr, false, handle, 0);
        FileBinary b("b", 0, 0, 4, nullptr, false, handle, 4);
        char x[2] = {}, y[2] = {};
        a.Read(x, 2);
        b.Read(y, 2);
        a.Read(x, 2);
        b.Read(y, 2);
        // The reads alternate between the slices, and AABB shows each slice reads from its own
        // offset and position whatever the other did to the handle.
        EXPECT_EQ(std::string(x, 2) + std::string(y, 2), "AABB");
        EXPECT_EQ(a.GetPosition(), 4u);
    }
    // The objects leave the shared handle open.
    EXPECT_EQ(std::fseek(handle, 0, SEEK_SET), 0);
    // A slice that runs past the end of its file is a read error, not
    // uninitialised bytes passed off as data.
    EXPECT_EQ(ErrorText([&] { FileBinary("past", 0, 100, 6, nullptr, false, handle, 4); }),
              "Failed to read 6 bytes from \"past\" file");
    std::fclose(handle);
}

TEST_F(FileBinaryTest, HandedOverBlocks) {
    Bytes kept = ToBytes("view");
    {
        // With false the block stays with the caller, and the view reads it in place.
        FileBinary view("view", 0, 0, 4, kept.data(), false);
        char bytes[4];
        view.Read(bytes, 4);
        EXPECT_EQ(std::string(bytes, 4), "view");
    }
    // Still ours: the sanitizers report a block freed by the file.
    EXPECT_EQ(kept[0], 'v');
    // With true the file is given the block and the test does not free it; GetMemory returns that
    // same block.
    auto* owned = new std::uint8_t[3]{1, 2, 3};
    FileBinary taken("taken", 0, 0, 3, owned, true);
    EXPECT_EQ(taken.GetMemory(), owned);
}

TEST_F(FileBinaryTest, StringsHaveTheirStoredForm) {
    {
        // The argument 1 opens the file for writing, and its bytes are checked only after the
        // object closes at the end of the block.
        FileBinary out(temp.Path("strings.bin"), 1);
        out.WriteString("abc");
        out.WriteWString(L"ab");
        out.WriteString(std::string());
        out.WriteWString(std::wstring());
    }
    // Each string is a count byte holding its characters plus the terminator, then the characters
    // and a zero terminator. Wide characters take two bytes, so an empty string still stores a
    // count of one.
    const Bytes expected = {0x04, 'a',  'b',  'c',  0x00, 0x03, 'a',  0x00, 'b',
                            0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00};
    EXPECT_EQ(ReadNative(temp.Native("strings.bin")), expected);

    FileBinary in(temp.Path("strings.bin"), 0, 100);
    std::string narrow = "old";
    std::wstring wide = L"old";
    // Reading replaces what the string held, so "old" is gone.
    in.ReadString(narrow);
    in.ReadWString(wide);
    EXPECT_EQ(narrow, "abc");
    EXPECT_EQ(wide, L"ab");
    in.ReadString(narrow);
    in.ReadWString(wide);
    EXPECT_EQ(narrow, "");
    EXPECT_EQ(wide, L"");
}

TEST_F(FileBinaryTest, LongStringsAreCutToFitTheirCount) {
    const std::string longText(300, 'x');
    {
        FileBinary out(temp.Path("long.bin"), 1);
        out.WriteString(longText);
        out.WriteString(longText.c_str());
        out.WriteWString(std::wstring(300, L'y'));
        out.WriteString("next");
    }
    const Bytes bytes = ReadNative(temp.Native("long.bin"));
    // Each narrow string is cut to 254 characters: a count of 255, 254 bytes and a terminator, 256
    // bytes in all. The wide one takes 1 plus 255 times 2 bytes, and "next" takes 6.
    ASSERT_EQ(bytes.size(), 256u * 2 + 1 + 255 * 2 + 6);
    EXPECT_EQ(bytes[0], 255);
    EXPECT_EQ(bytes[255], 0);
    FileBinary in(temp.Path("long.bin"), 0, 2000);
    std::string text;
    std::wstring wide;
    in.ReadString(text);
    EXPECT_EQ(text, std::string(254, 'x'));
    in.ReadString(text);
    in.ReadWString(wide);
    EXPECT_EQ(wide, std::wstring(254, L'y'));
    in.ReadString(text);
    EXPECT_EQ(text, "next");
}

TEST_F(FileBinaryTest, StoredStringWithoutTerminatorStopsAtItsBytes) {
    // The first count of 3 covers only a, b and c, with no zero among them. The reader takes
    // exactly those bytes as the text, and the next count starts right after them.
    Bytes bytes = {0x03, 'a', 'b', 'c', 0x02, 'd', 0x00};
    FileBinary in("bad", 0, 0, static_cast<std::uint32_t>(bytes.size()), bytes.data(), false);
    std::string text;
    in.ReadString(text);
    EXPECT_EQ(text, "abc");
    in.ReadString(text);
    EXPECT_EQ(text, "d");
}

TEST_F(FileBinaryTest, StringVectors) {
    {
        FileBinary out(temp.Path("vector.bin"), 1);
        out.WriteStringVector({"one", "", "three"});
        out.WriteStringVector({});
    }
    FileBinary in(temp.Path("vector.bin"), 0, 100);
    std::vector<std::string> strings = {"x", "y", "z", "w"};
    // Reading replaces the four old elements with the three stored, and the empty vector stored
    // next empties it.
    in.ReadStringVector(strings);
    EXPECT_EQ(strings, (std::vector<std::string>{"one", "", "three"}));
    in.ReadStringVector(strings);
    EXPECT_TRUE(strings.empty());

    // A count that the bytes left cannot hold is the read error, before any allocation.
    Bytes huge = {0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00};
    // The first four bytes give the count 4294967295 while only two bytes remain, so the error
    // names that count.
    FileBinary bad("huge", 0, 0, 6, huge.data(), false);
    EXPECT_EQ(ErrorText([&] { bad.ReadStringVector(strings); }),
              "Failed to read 4294967295 bytes from \"huge\" file");
}

TEST_F(FileBinaryTest, VersionedHeaderRoundTrip) {
    {
        FileBinary out(temp.Path("header.bin"), 1);
        WriteVersionedHeader(out, {0x11223344, "MBPRF", 108});
    }
    // The length is stored low byte first, then the magic characters with no terminator, then the
    // version in four bytes.
    const Bytes expected = {0x44, 0x33, 0x22, 0x11, 'M', 'B', 'P', 'R', 'F', 108, 0, 0, 0};
    EXPECT_EQ(ReadNative(temp.Native("header.bin")), expected);
    FileBinary in(temp.Path("header.bin"), 0, 100);
    const VersionedHeader header = ReadVersionedHeader(in);
    EXPECT_EQ(header.length, 0x11223344u);
    EXPECT_TRUE(header.HasMagic("MBPRF"));
    EXPECT_EQ(header.version, 108u);

    // Twelve bytes are one short of the 13 a header takes, so reading it throws.
    Bytes shortFile(12, 0);
    FileBinary truncated("short", 0, 0, 12, shortFile.data(), false);
    EXPECT_EQ(ErrorText([&] { ReadVersionedHeader(truncated); }),
              "Failed to read 13 bytes from \"short\" file");
}

TEST_F(FileBinaryTest, WritingAReaderFails) {
    Bytes bytes = ToBytes("data");
    FileBinary reader("reader", 0, 0, 4, bytes.data(), false);
    std::uint32_t written = 9;
    // A reader given a count pointer reports 0 bytes written; without one the write throws, and
    // the memory block is never changed.
    reader.Write("x", 1, &written);
    EXPECT_EQ(written, 0u);
    EXPECT_EQ(ErrorText([&] { reader.Write("xy", 2); }),
              "Failed to write 2 bytes from \"reader\" file");
    EXPECT_EQ(bytes, ToBytes("data"));
}

TEST_F(FileBinaryTest, WriterSeeksBackToPatchItsStart) {
    {
        // A placeholder length of 0 is written first and filled in after the body by seeking back
        // to the start.
        FileBinary out(temp.Path("patch.bin"), 1);
        out.WriteUInt32(0);
        out.Write("body", 4);
        EXPECT_TRUE(out.Seek(0, 0));
        out.WriteUInt32(8);
        // Overwriting in place does not grow the file: four bytes of length and four of body make
        // 8.
        EXPECT_EQ(out.GetSize(), 8u);
    }
    EXPECT_EQ(ReadNative(temp.Native("patch.bin")), (Bytes{8, 0, 0, 0, 'b', 'o', 'd', 'y'}));
}

// A save replaces the previous file only once every byte was written and the
// writer was closed normally; anything else leaves the previous file as it
// was and no temporary file behind.
class FileBinarySaveTest : public FileBinaryTest {
protected:
    void SetUp() override {
        // The log is cleared so each test sees only what its save added; "previous" is what every
        // failed save must leave intact.
        FreshLog();
        WriteNative(temp.Native("save.dat"), ToBytes("previous"));
    }
    void ExpectPreviousKept() {
        EXPECT_EQ(ReadNative(temp.Native("save.dat")), ToBytes("previous"));
        // One entry in the folder means no other file was left beside the target.
        EXPECT_EQ(std::distance(fs::directory_iterator(temp.Native()), fs::directory_iterator()),
                  1);
    }
};

TEST_F(FileBinarySaveTest, CompleteSaveReplacesFile) {
    {
        FileBinary out(temp.Path("save.dat"), 1);
        out.Write("new", 3);
        // While the writer is open, the target still holds the previous bytes.
        EXPECT_EQ(ReadNative(temp.Native("save.dat")), ToBytes("previous"));
    }
    EXPECT_EQ(ReadNative(temp.Native("save.dat")), ToBytes("new"));
    EXPECT_EQ(std::distance(fs::directory_iterator(temp.Native()), fs::directory_iterator()), 1);
    EXPECT_EQ(LogText(), "");
}

TEST_F(FileBinarySaveTest, InterruptedWriteKeepsPreviousFile) {
    const std::string name = temp.Path("save.dat");
    {
        FileBinary out(name, 1);
        out.Write("abc", 3);
        // From here two more bytes get through, so only "de" of "defg" is written before the
        // failure, taking the position from 3 to 5.
        Platform::TestHooks::FailWritesAfter(2);
        EXPECT_EQ(ErrorText([&] { out.Write("defg", 4); }),
                  "Failed to write 4 bytes from \"" + temp.Native("save.dat").string() + "\" file");
        EXPECT_EQ(out.GetPosition(), 5u);
        out.Write("more", 4);  // later writes succeed, but the save is spoilt
    }
    ExpectPreviousKept();
    EXPECT_EQ(LogText(), "\nError: Failed to save \"" + temp.Native("save.dat").string() +
                             "\" file (a write failed), the previous file is kept!\n\n");
}

// The position of a file being written reaches the end of the bytes written,
// and the stream follows the position; a seek beyond them is refused, and told
// as what it is.
TEST_F(FileBinarySaveTest, SeekOutsideTheBytesWrittenKeepsPreviousFile) {
    const std::string name = temp.Path("save.dat");
    {
        FileBinary out(name, 1);
        out.Write("abcd", 4);
        // Unlike a reader, a writer may stand at position 4, just past its last byte.
        EXPECT_TRUE(out.Seek(0, 4));
        EXPECT_EQ(out.GetPosition(), 4u);
        // Current 4 plus 2 is beyond the bytes written, so the seek is refused and the position
        // stays at 4.
        EXPECT_FALSE(out.Seek(2, 2));
        EXPECT_EQ(out.GetPosition(), 4u);
        // Five back from an end of 4 lies before the start, so the seek is refused and the
        // position ends at 0. The next write then overwrites a byte without growing the file.
        EXPECT_FALSE(out.Seek(1, 5));
        EXPECT_EQ(out.GetPosition(), 0u);
        out.Write("e", 1);
        EXPECT_EQ(out.GetSize(), 4u);
    }
    ExpectPreviousKept();
    // The log spells the path as the system does.
    EXPECT_EQ(LogText(), "\nError: Failed to save \"" + temp.Native("save.dat").string() +
                             "\" file (a seek went outside the 4 bytes written), the previous "
                             "file is kept!\n\n");
}

TEST_F(FileBinarySaveTest, ShortWriteWithCountKeepsPreviousFile) {
    {
        FileBinary out(temp.Path("save.dat"), 1);
        // One byte gets through; with a count pointer the short write shows in the count instead
        // of throwing, and it still spoils the save.
        Platform::TestHooks::FailWritesAfter(1);
        std::uint32_t written = 0;
        out.Write("xyz", 3, &written);
        EXPECT_EQ(written, 1u);
    }
    ExpectPreviousKept();
    EXPECT_NE(LogText().find("Failed to save"), std::string::npos);
}

TEST_F(FileBinarySaveTest, ExceptionWhileSavingKeepsPreviousFile) {
    // The writer is destroyed while the exception unwinds through its block, which counts as an
    // abnormal close.
    EXPECT_THROW(
        {
            FileBinary out(temp.Path("save.dat"), 1);
            out.Write("half", 4);
            throw std::runtime_error("the caller gave up");
        },
        std::runtime_error);
    ExpectPreviousKept();
}

TEST_F(FileBinarySaveTest, SaveOpenedWhileHandlingAnErrorIsKept) {
    // Here the writer closes normally inside a handler while an exception is being handled; that
    // exception must not be taken for one unwinding through the writer.
    try {
        throw std::runtime_error("earlier failure");
    } catch (const std::runtime_error&) {
        FileBinary out(temp.Path("save.dat"), 1);
        out.Write("recovered", 9);
    }
    EXPECT_EQ(ReadNative(temp.Native("save.dat")), ToBytes("recovered"));
}

TEST_F(FileBinarySaveTest, FailedReplaceIsLogged) {
    const std::string name = temp.Path("blocked.dat");
    {
        FileBinary out(name, 1);
        out.Write("data", 4);
        // Something takes the target's place before the save completes.
        WriteNative(temp.Native("blocked.dat/inside.txt"), ToBytes("x"));
    }
    EXPECT_TRUE(fs::is_directory(temp.Native("blocked.dat")));
    EXPECT_NE(LogText().find("Error: Failed to save \"" + temp.Native("blocked.dat").string() +
                             "\" file ("),
              std::string::npos)
        << LogText();
    // Two entries remain, save.dat from SetUp and the blocked folder, with nothing else left
    // behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(temp.Native()), fs::directory_iterator()), 2);
}

TEST_F(FileBinarySaveTest, MissingFolderFailsToOpen) {
    // The backslash becomes the native separator, and the writer does not create the missing
    // folder.
    const std::string name = temp.Path("absent\\save.dat");
    EXPECT_EQ(ErrorText([&] { FileBinary(name, 1); }),
              "Failed to open \"" + temp.Native("absent/save.dat").string() + "\" file");
}

}  // namespace
}  // namespace QuenzaEngine
