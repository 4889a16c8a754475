/*
 * Checks FileTextual, a text reader and writer: it picks the encoding from a byte order mark,
 * splits text into lines or words, strips comments, converts narrow text through the process code
 * page, writes exact bytes, round-trips long text through all four encodings and reports open and
 * flush failures. The fixture sets the C code page and makes a fresh folder under the system temp
 * directory for each test; ScopedCodePage puts the earlier code page back when the test ends.
 * Readers are built over fixture files or over bytes in memory, and ReadPieces drains them. Output
 * is checked only after the writer's scope has closed.
 */
#include "engine/core/FileTextual.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Error.h"
#include "engine/core/FileBinary.h"
#include "platform/CodePage.h"
#include "platform/FileSystem.h"
#include "tests/ScopedSettings.h"

namespace QuenzaEngine {
namespace {

namespace fs = std::filesystem;

// FileTextual takes paths in the program's form, so the native fixture path is converted first.
std::string FixturePath(const std::string& name) {
    return Platform::FromNativePath(QUENZA_TEST_DIR "/engine/core/fixtures/text/" + name);
}

// Reads in binary mode, so line ends and marks come back as the exact bytes on disk. A file that
// cannot be opened gives an empty string.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A reader over bytes held in memory (the block outlives the reader).
std::unique_ptr<FileTextual> ReaderOver(const std::string& bytes) {
    // FileBinary takes a non-const pointer, hence the cast. The caller must keep `bytes` alive and
    // unchanged while the reader exists; each test here keeps it in the same block.
    auto* data = reinterpret_cast<std::uint8_t*>(const_cast<char*>(bytes.data()));
    auto* file =
        new FileBinary("memory", 0, 0, static_cast<std::uint32_t>(bytes.size()), data, false);
    return std::make_unique<FileTextual>(file, 0, TextEncodingAnsi);
}

// Drains a reader piece by piece, as narrow or wide strings. It then requires IsEndOfFile and one
// more failing ReadLine, so an exhausted reader stays exhausted.
template <class String>
std::vector<String> ReadPieces(FileTextual& text, bool stripComments, bool word) {
    std::vector<String> pieces;
    String piece;
    // A text that ends with a line end still yields a final empty piece. mixed_eol.txt ends in "",
    // and empty.txt yields exactly one "".
    while (text.ReadLine(piece, stripComments, word)) {
        pieces.push_back(piece);
    }
    EXPECT_TRUE(text.IsEndOfFile());
    EXPECT_FALSE(text.ReadLine(piece, stripComments, word));
    return pieces;
}

class FileTextualTest : public ::testing::Test {
protected:
    // The code page the test found is back when it ends.
    QuenzaEngine::TestSupport::ScopedCodePage restoreCodePage;

    void SetUp() override {
        // Under the C code page, characters it cannot hold become '?', which
        // NarrowLinesUseTheCodePage relies on before it switches to 1251.
        Platform::SetCodePage(Platform::CODE_PAGE_C);
        // The process id and test name keep runs that happen at the same time from sharing a
        // folder. remove_all clears anything left by an earlier run.
        folder = fs::temp_directory_path() /
                 ("quenza_text_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    // Gives the program's form for FileTextual, while `folder / name` gives the native form for
    // ReadBytes.
    std::string TempPath(const std::string& name) const {
        return Platform::FromNativePath((folder / name).string());
    }

    fs::path folder;
};

TEST_F(FileTextualTest, ByteOrderMarkDecidesEncodingAndLines) {
    struct Case {
        const char* file;
        TextEncoding detected;
        std::vector<std::wstring> lines;
    };
    // Only efbb_no_bf.txt, mixed_eol.txt and empty.txt are detected as ANSI. In efbb_no_bf.txt the
    // leading bytes that are not a full mark come through as ordinary characters.
    const Case cases[] = {
        {"bom_utf8.txt", TextEncodingUtf8, {L"h\u00e9llo", L"\u20ac"}},
        {"bom_utf16le.txt", TextEncodingUtf16LittleEndian, {L"ab", L"\u0416c"}},
        {"bom_utf16be.txt", TextEncodingUtf16BigEndian, {L"ab", L"\u0416c"}},
        {"efbb_no_bf.txt", TextEncodingAnsi, {L"\u00ef\u00bbA", L"B"}},
        {"odd_utf16.txt", TextEncodingUtf16LittleEndian, {L"a"}},
        {"utf8_4byte.txt", TextEncodingUtf8, {L"\ufffd\ufffd\ufffd\ufffdx"}},
        {"mixed_eol.txt", TextEncodingAnsi, {L"a", L"b", L"c", L"d", L"", L"e", L""}},
        {"empty.txt", TextEncodingAnsi, {L""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // The caller's encoding is never used for reading.
        FileTextual text(FixturePath(c.file), 0, TextEncodingUtf16BigEndian);
        EXPECT_EQ(text.GetEncoding(), c.detected);
        EXPECT_EQ(ReadPieces<std::wstring>(text, false, false), c.lines);
    }
}

TEST_F(FileTextualTest, NarrowLinesUseTheCodePage) {
    {
        // Each UTF-16 character is narrowed through the code page. Under C, U+0416 has no byte and
        // becomes '?'.
        FileTextual text(FixturePath("bom_utf16be.txt"), 0, TextEncodingAnsi);
        EXPECT_EQ(ReadPieces<std::string>(text, false, false),
                  (std::vector<std::string>{"ab", "?c"}));
    }
    // ASSERT stops the test if code page 1251 cannot be set, since the expectations below depend
    // on it.
    ASSERT_TRUE(Platform::SetCodePage(1251));
    {
        // Under 1251 the same character narrows to 0xC6 rather than '?'.
        FileTextual text(FixturePath("bom_utf16be.txt"), 0, TextEncodingAnsi);
        EXPECT_EQ(ReadPieces<std::string>(text, false, false), (std::vector<std::string>{"ab",
                                                                                         "\xC6"
                                                                                         "c"}));
    }
    {
        const std::string bytes = "\xC6-\xC0";
        // The direction is reversed here: ANSI bytes read as wide text are widened through code
        // page 1251.
        auto text = ReaderOver(bytes);
        EXPECT_EQ(ReadPieces<std::wstring>(*text, false, false),
                  std::vector<std::wstring>{L"\u0416-\u0410"});
    }
}

TEST_F(FileTextualTest, CommentsAndWords) {
    {
        FileTextual text(FixturePath("comments.txt"), 0, TextEncodingAnsi);
        // With stripping, only the comment text goes: white space before it stays ("key value "),
        // and a line that was all comment remains as an empty piece.
        EXPECT_EQ(ReadPieces<std::string>(text, true, false),
                  (std::vector<std::string>{"key value ", "", "url http:/x", ""}));
    }
    {
        FileTextual text(FixturePath("words.txt"), 0, TextEncodingAnsi);
        EXPECT_EQ(ReadPieces<std::string>(text, true, false),
                  (std::vector<std::string>{"one  two", "three ", "four"}));
    }
    {
        // One white-space unit is skipped before each word; a word that starts
        // a comment takes the rest of the line.
        FileTextual text(FixturePath("words.txt"), 0, TextEncodingAnsi);
        EXPECT_EQ(ReadPieces<std::string>(text, true, true),
                  (std::vector<std::string>{"one", "", "two", "", "three", "", "", "four"}));
    }
    {
        FileTextual text(FixturePath("words.txt"), 0, TextEncodingAnsi);
        // Without stripping, "//rest" is an ordinary word, and the words after it come back one by
        // one.
        EXPECT_EQ(ReadPieces<std::string>(text, false, true),
                  (std::vector<std::string>{"one", "", "two", "", "three", "//rest", "of", "line",
                                            "", "four"}));
    }
}

TEST_F(FileTextualTest, ReadAllJoinsLinesWithCarriageReturnLineFeed) {
    {
        const std::string bytes = "a\nb";
        auto text = ReaderOver(bytes);
        // Starting from "old" shows that ReadAll replaces the string rather than appending to it.
        std::wstring all = L"old";
        text->ReadAll(all, false);
        // "\r\n" goes only between pieces, so "a\nb" gains no line end after b.
        EXPECT_EQ(all, L"a\r\nb");
    }
    {
        FileTextual text(FixturePath("mixed_eol.txt"), 0, TextEncodingAnsi);
        std::wstring all;
        text.ReadAll(all, false);
        // The trailing "\r\n" comes from the final empty piece that follows the last line end.
        EXPECT_EQ(all, L"a\r\nb\r\nc\r\nd\r\n\r\ne\r\n");
    }
    {
        FileTextual text(FixturePath("comments.txt"), 0, TextEncodingAnsi);
        std::wstring all;
        text.ReadAll(all, true);
        EXPECT_EQ(all, L"key value \r\n\r\nurl http:/x\r\n");
    }
    {
        FileTextual text(FixturePath("bom_utf16le.txt"), 0, TextEncodingAnsi);
        std::wstring all;
        text.ReadAll(all, false);
        // ReadAll decodes the UTF-16 file by its mark, whatever encoding the caller passes.
        EXPECT_EQ(all, L"ab\r\n\u0416c");
    }
}

TEST_F(FileTextualTest, WritesGoldenBytes) {
    struct Case {
        TextEncoding encoding;
        unsigned codePage;
        std::string text;
        bool newLine;
        const char* golden;
    };
    const Case cases[] = {
        {TextEncodingUtf16LittleEndian, 0, "ab", true, "write_utf16le.bin"},
        {TextEncodingUtf16BigEndian, 0, "ab", true, "write_utf16be.bin"},
        {TextEncodingUtf8, 1252, "\x80", false, "write_utf8_euro.bin"},
        {TextEncodingAnsi, 0, "ab", true, "write_ansi.bin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        // Narrow text is converted through the code page at write time, so each case sets its code
        // page before writing.
        ASSERT_TRUE(Platform::SetCodePage(c.codePage));
        {
            // Every writer in these tests is built with 1 as the second argument, and every reader
            // with 0.
            FileTextual text(TempPath("out.txt"), 1, c.encoding);
            text.WriteString(c.text);
            if (c.newLine) {
                text.WriteNewLine();
            }
        }
        // Each case overwrites out.txt. The comparison runs after the writer's scope has closed.
        EXPECT_EQ(ReadBytes(folder / "out.txt"),
                  ReadBytes(fs::path(QUENZA_TEST_DIR "/engine/core/fixtures/text") / c.golden));
    }
}

TEST_F(FileTextualTest, EncodesEachCharacterWidth) {
    ASSERT_TRUE(Platform::SetCodePage(1251));
    {
        // In ANSI the bytes go out as they are; in UTF-8 they are converted.
        FileTextual ansi(TempPath("ansi.txt"), 1, TextEncodingAnsi);
        ansi.WriteString("A\xC6\x80\x88");
        FileTextual utf8(TempPath("utf8.txt"), 1, TextEncodingUtf8);
        utf8.WriteString("A\xC6\x80\x88");
    }
    EXPECT_EQ(ReadBytes(folder / "ansi.txt"), "A\xC6\x80\x88");
    // The UTF-8 output starts with EF BB BF, then 'A' as one byte, the next two characters as
    // two-byte sequences and the last as a three-byte sequence. The ANSI output has no mark.
    EXPECT_EQ(ReadBytes(folder / "utf8.txt"),
              "\xEF\xBB\xBF"
              "A\xD0\x96\xD0\x82\xE2\x82\xAC");
}

// Lines long enough to cross the 1024-byte buffer many times, in both directions.
TEST_F(FileTextualTest, LongTextRoundTripsThroughEveryEncoding) {
    std::vector<std::string> lines;
    for (int i = 0; i < 300; ++i) {
        lines.push_back(
            "line " + std::to_string(i) +
            std::string(static_cast<std::size_t>(i % 37), static_cast<char>('a' + i % 26)));
    }
    const TextEncoding encodings[] = {TextEncodingAnsi, TextEncodingUtf16BigEndian,
                                      TextEncodingUtf16LittleEndian, TextEncodingUtf8};
    for (const TextEncoding encoding : encodings) {
        SCOPED_TRACE(static_cast<int>(encoding));
        {
            FileTextual text(TempPath("long.txt"), 1, encoding);
            for (const std::string& line : lines) {
                text.WriteString(line);
                text.WriteNewLine();
            }
        }
        // ANSI is passed but ignored, so GetEncoding has to recover the written encoding from the
        // file itself.
        FileTextual text(TempPath("long.txt"), 0, TextEncodingAnsi);
        EXPECT_EQ(text.GetEncoding(), encoding);
        std::vector<std::string> read = ReadPieces<std::string>(text, false, false);
        // Each line was followed by WriteNewLine, so reading gives 301 pieces, the last one empty.
        ASSERT_EQ(read.size(), lines.size() + 1);
        EXPECT_EQ(read.back(), "");
        read.pop_back();
        EXPECT_EQ(read, lines);
    }
}

TEST_F(FileTextualTest, OpenFailureNamesThePath) {
    const std::string missing = TempPath("missing.txt");
    try {
        FileTextual text(missing, 0, TextEncodingAnsi);
        FAIL() << "no error";
    } catch (const FileError& error) {
        // The error text names the native form of the path, not the program form that was passed
        // in.
        EXPECT_EQ(error.GetText(),
                  "Failed to open \"" + (folder / "missing.txt").string() + "\" file");
    }
}

TEST_F(FileTextualTest, FailedFlushLeavesTheOldFileAndReachesTheOwner) {
    std::ofstream(folder / "kept.txt", std::ios::binary) << "old";

    // A write that fills the buffer flushes and fails at once.
    auto* big = new FileTextual(TempPath("kept.txt"), 1, TextEncodingAnsi);
    // The 2000 bytes exceed the buffer, so WriteString flushes at once and the hook makes that
    // write fail.
    Platform::TestHooks::FailWritesAfter(10);
    EXPECT_THROW(big->WriteString(std::string(2000, 'x')), FileError);
    // Deleting a writer that has already failed must not throw, and the target must still read
    // "old".
    EXPECT_NO_THROW(delete big);
    EXPECT_EQ(ReadBytes(folder / "kept.txt"), "old");

    // A short text stays buffered until Flush, which reports the failure.
    auto* small = new FileTextual(TempPath("kept.txt"), 1, TextEncodingAnsi);
    small->WriteString("new text");
    // The hook is set after WriteString, so only the explicit Flush meets the failure.
    Platform::TestHooks::FailWritesAfter(2);
    EXPECT_THROW(small->Flush(), FileError);
    EXPECT_NO_THROW(delete small);
    EXPECT_EQ(ReadBytes(folder / "kept.txt"), "old");

    // Deleting a writer whose last write fails logs it and keeps the old file.
    auto* quiet = new FileTextual(TempPath("kept.txt"), 1, TextEncodingAnsi);
    quiet->WriteString("new text");
    Platform::TestHooks::FailWritesAfter(2);
    EXPECT_NO_THROW(delete quiet);
    EXPECT_EQ(ReadBytes(folder / "kept.txt"), "old");
}

}  // namespace
}  // namespace QuenzaEngine
