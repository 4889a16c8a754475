#include "gametools/VersionedFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Error.h"
#include "engine/core/FileTestSupport.h"
#include "engine/core/ServiceTestSupport.h"
#include "platform/FileSystem.h"
#include "tests/platform/FileSizeLimit.h"

namespace GameTools {
namespace {

using namespace QuenzaEngine::TestSupport;
using QuenzaEngine::FileBinary;
using QuenzaEngine::FileError;
using QuenzaEngine::FileManager;

// A header written out by hand: length, magic, version.
// Made at its final size: see "GCC 12's false warnings" in README.md.
Bytes Header(std::uint32_t length, const std::string& magic, std::uint32_t version) {
    Bytes bytes(4 + magic.size() + 4);
    for (std::size_t i = 0; i < 4; ++i) {
        bytes[i] = static_cast<std::uint8_t>(length >> (8 * i));
        bytes[4 + magic.size() + i] = static_cast<std::uint8_t>(version >> (8 * i));
    }
    std::copy(magic.begin(), magic.end(), bytes.begin() + 4);
    return bytes;
}

Bytes Concat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class VersionedFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        FreshLog();
        files.Emplace(temp.Path(), false, "data", 0);
    }
    void TearDown() override { files.Reset(); }

    // The text of the FileError the call throws, or "no error".
    template <class Call>
    static std::string ErrorText(Call call) {
        try {
            call();
        } catch (const FileError& error) {
            return error.GetText();
        }
        return "no error";
    }

    void Save(const std::string& name, const std::string& body) {
        VersionedFile file("GFHSF", 101);
        file.Open(name, true);
        file.GetFile()->Write(body.data(), static_cast<std::uint32_t>(body.size()));
        file.Close();
    }

    std::string Load(const std::string& name) {
        VersionedFile file("GFHSF", 101);
        file.Open(name, false);
        FileBinary& body = *file.GetFile();
        std::string text(body.GetSize() - body.GetPosition(), '\0');
        body.Read(text.data(), static_cast<std::uint32_t>(text.size()));
        return text;
    }

    TempFolder temp;
    ScopedService<FileManager> files;
};

TEST_F(VersionedFileTest, WritesTheHeaderBeforeTheBody) {
    VersionedFile file("MBPRFextra", 108);
    EXPECT_EQ(file.GetFile(), nullptr);
    file.Open("save\\empty.prf", true);
    ASSERT_NE(file.GetFile(), nullptr);
    EXPECT_EQ(file.GetFile()->GetPosition(), 13u);
    file.Close();
    EXPECT_EQ(file.GetFile(), nullptr);
    file.Close();
    EXPECT_EQ(ReadNative(temp.Native("save/empty.prf")), Header(13, "MBPRF", 108));

    Save("scores.hsf", "body");
    EXPECT_EQ(ReadNative(temp.Native("scores.hsf")),
              Concat(Header(17, "GFHSF", 101), ToBytes("body")));
    EXPECT_EQ(Load("scores.hsf"), "body");
}

TEST_F(VersionedFileTest, RefusesFilesOfAnotherShape) {
    const std::string name = "scores.hsf";
    const std::string format = "Incorrect \"" + name + "\" file format";
    const std::string shortRead =
        "Failed to read 13 bytes from \"" + temp.Native(name).string() + "\" file";
    Bytes twelveBytes = Header(13, "GFHSF", 101);
    twelveBytes.pop_back();
    const struct {
        const char* what;
        Bytes bytes;
        std::string error;
    } cases[] = {
        {"right", Concat(Header(15, "GFHSF", 101), ToBytes("ok")), "no error"},
        {"length one more", Concat(Header(16, "GFHSF", 101), ToBytes("ok")), format},
        {"length one less", Concat(Header(14, "GFHSF", 101), ToBytes("ok")), format},
        {"other magic", Concat(Header(15, "GFHSG", 101), ToBytes("ok")), format},
        {"magic in other case", Concat(Header(15, "gfhsf", 101), ToBytes("ok")), format},
        {"older version", Concat(Header(15, "GFHSF", 99), ToBytes("ok")),
         "Incorrect \"" + name + "\" format version (99), current is 101"},
        {"newer version", Header(13, "GFHSF", 102),
         "Incorrect \"" + name + "\" format version (102), current is 101"},
        {"twelve bytes", twelveBytes, shortRead},
        {"empty", Bytes(), shortRead},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteNative(temp.Native(name), c.bytes);
        VersionedFile file("GFHSF", 101);
        EXPECT_EQ(ErrorText([&] { file.Open(name, false); }), c.error);
    }
    EXPECT_EQ(ErrorText([&] { Load("missing.hsf"); }),
              "Failed to open \"" + temp.Native("missing.hsf").string() + "\" file");
}

TEST_F(VersionedFileTest, AnyVersionReportsTheVersionFound) {
    WriteNative(temp.Native("old.hsf"), Concat(Header(15, "GFHSF", 99), ToBytes("ok")));
    VersionedFile file("GFHSF", 101);
    int found = 0;
    file.Open("old.hsf", false, true, &found);
    EXPECT_EQ(found, 99);
    char body[2];
    file.GetFile()->Read(body, 2);
    EXPECT_EQ(std::string(body, 2), "ok");
    file.Open("old.hsf", false, true, nullptr);
    // Length and magic are checked whatever the version.
    WriteNative(temp.Native("old.hsf"), Concat(Header(16, "GFHSF", 99), ToBytes("ok")));
    EXPECT_EQ(ErrorText([&] { file.Open("old.hsf", false, true, &found); }),
              "Incorrect \"old.hsf\" file format");
}

TEST_F(VersionedFileTest, ReopeningCompletesTheFileBeingWritten) {
    WriteNative(temp.Native("other.hsf"), Header(13, "GFHSF", 101));
    VersionedFile file("GFHSF", 101);
    file.Open("first.hsf", true);
    file.GetFile()->Write("abc", 3);
    file.Open("other.hsf", false);
    EXPECT_EQ(ReadNative(temp.Native("first.hsf")),
              Concat(Header(16, "GFHSF", 101), ToBytes("abc")));
    {
        VersionedFile leftOpen("GFHSF", 101);
        leftOpen.Open("second.hsf", true);
        leftOpen.GetFile()->Write("de", 2);
    }
    EXPECT_EQ(ReadNative(temp.Native("second.hsf")),
              Concat(Header(15, "GFHSF", 101), ToBytes("de")));
}

// A save cut short part-way (a full disk) keeps the previous file whole, and
// no torn file is left to be read as valid.
TEST_F(VersionedFileTest, InterruptedSaveKeepsThePreviousFile) {
    Save("scores.hsf", "the good scores");
    const Bytes previous = ReadNative(temp.Native("scores.hsf"));

    VersionedFile file("GFHSF", 101);
    file.Open("scores.hsf", true);
    file.GetFile()->Write("new ", 4);
    Platform::TestHooks::FailWritesAfter(3);
    EXPECT_EQ(ErrorText([&] { file.GetFile()->Write("scores", 6); }),
              "Failed to write 6 bytes from \"" + temp.Native("scores.hsf").string() + "\" file");
    EXPECT_EQ(ErrorText([&] { file.Close(); }),
              "Failed to save \"" + temp.Native("scores.hsf").string() + "\" file (a write failed)")
        << "the save is told as failed";
    EXPECT_EQ(ReadNative(temp.Native("scores.hsf")), previous);
    EXPECT_EQ(Load("scores.hsf"), "the good scores");

    // An owner whose writing code throws leaves the file to the destructor.
    EXPECT_THROW(
        {
            VersionedFile owner("GFHSF", 101);
            owner.Open("scores.hsf", true);
            owner.GetFile()->Write("half", 4);
            Platform::TestHooks::FailWritesAfter(0);
            owner.GetFile()->Write("rest", 4);
        },
        FileError);
    EXPECT_EQ(ReadNative(temp.Native("scores.hsf")), previous);

    for (const auto& entry : fs::directory_iterator(temp.Native())) {
        EXPECT_EQ(entry.path().filename(), "scores.hsf");
    }
    Save("scores.hsf", "better scores");
    EXPECT_EQ(Load("scores.hsf"), "better scores");
}

// An owner that gives up in mid-write for a reason other than a failed write
// (no memory left, a read error in the code writing the body) leaves the
// previous file as it was. A file opened while an exception was already
// passing through is completed as usual.
TEST_F(VersionedFileTest, AnOwnerThatThrowsInMidWriteKeepsThePreviousFile) {
    Save("scores.hsf", "the good scores");
    const Bytes previous = ReadNative(temp.Native("scores.hsf"));
    EXPECT_THROW(
        {
            VersionedFile owner("GFHSF", 101);
            owner.Open("scores.hsf", true);
            owner.GetFile()->Write("half", 4);
            throw std::bad_alloc();
        },
        std::bad_alloc);
    EXPECT_EQ(ReadNative(temp.Native("scores.hsf")), previous);
    for (const auto& entry : fs::directory_iterator(temp.Native())) {
        EXPECT_EQ(entry.path().filename(), "scores.hsf");
    }

    struct SavesOnTheWayOut {
        ~SavesOnTheWayOut() {
            VersionedFile file("GFHSF", 101);
            file.Open("last.hsf", true);
            file.GetFile()->Write("kept", 4);
        }
    };
    EXPECT_THROW(
        {
            SavesOnTheWayOut saver;
            throw std::runtime_error("the day ends");
        },
        std::runtime_error);
    EXPECT_EQ(ReadNative(temp.Native("last.hsf")),
              Concat(Header(17, "GFHSF", 101), ToBytes("kept")));
}

// A seek that fails spoils the save. The one Close makes before the header
// flushes the bytes written so far, which a full disk refuses and the stream
// then drops; a seek the file refuses leaves the body elsewhere than the
// position says. The previous file stays.
TEST_F(VersionedFileTest, AFailedSeekKeepsThePreviousFile) {
    Save("scores.hsf", "the good scores");
    const Bytes previous = ReadNative(temp.Native("scores.hsf"));
    const struct {
        const char* what;
        rlim_t fileSizeLimit;
        int seekBack;  // from the position, before Close
        const char* reason;
    } cases[] = {
        {"the disk takes no byte", 0, 0, "a write failed"},
        {"a seek before the start", RLIM_INFINITY, 100, "a seek went outside the 23 bytes written"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string outcome = FileSizeLimit::RunUnder(c.fileSizeLimit, [&] {
            VersionedFile file("GFHSF", 101);
            file.Open("scores.hsf", true);
            file.GetFile()->Write("new scores", 10);
            if (c.seekBack != 0) {
                file.GetFile()->Seek(2, -c.seekBack);
            }
            return ErrorText([&] { file.Close(); });
        });
        EXPECT_EQ(outcome, "Failed to save \"" + temp.Native("scores.hsf").string() + "\" file (" +
                               c.reason + ")");
        EXPECT_EQ(ReadNative(temp.Native("scores.hsf")), previous);
        for (const auto& entry : fs::directory_iterator(temp.Native())) {
            EXPECT_EQ(entry.path().filename(), "scores.hsf");
        }
    }
}

// A body written with seeks either reads back whole, its header telling every
// byte written, or fails its Close and leaves the previous file. A seek that
// leaves the bytes written cannot be followed: what was meant for that place
// would land elsewhere.
TEST_F(VersionedFileTest, ABodyWrittenWithSeeksReadsBackWholeOrKeepsThePreviousFile) {
    const struct {
        const char* what;
        std::vector<std::pair<int, int>> seeks;  // origin, offset of the body (from the start)
        const char* outcome;                     // the body read back, or Close's reason
    } cases[] = {
        {"to the end from the start", {{0, 4}}, "abcde"},
        {"to the end from the end", {{1, 0}}, "abcde"},
        {"to where it is", {{2, 0}}, "abcde"},
        {"back, overwriting inside", {{0, 1}}, "aecd"},
        {"back, overwriting past the end", {{0, 3}}, "abce"},
        {"back, then to the end again", {{0, 0}, {1, 0}}, "abcde"},
        {"past the end", {{0, 5}}, "a seek went outside the 17 bytes written"},
        {"past the end from the end", {{2, 1}}, "a seek went outside the 17 bytes written"},
        {"before the start", {{1, 18}}, "a seek went outside the 17 bytes written"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Save("scores.hsf", "previous");
        const Bytes previous = ReadNative(temp.Native("scores.hsf"));
        VersionedFile file("GFHSF", 101);
        file.Open("scores.hsf", true);
        FileBinary& body = *file.GetFile();
        body.Write("abcd", 4);
        for (const auto& [origin, offset] : c.seeks) {
            // The body starts after the 13-byte header.
            body.Seek(origin, origin == 0 ? 13 + offset : offset);
        }
        body.Write("e", 1);
        const std::string closing = ErrorText([&] { file.Close(); });
        if (closing == "no error") {
            std::string loaded;
            EXPECT_EQ(ErrorText([&] { loaded = Load("scores.hsf"); }), "no error");
            EXPECT_EQ(loaded, c.outcome);
        } else {
            EXPECT_EQ(closing, "Failed to save \"" + temp.Native("scores.hsf").string() +
                                   "\" file (" + c.outcome + ")");
            EXPECT_EQ(ReadNative(temp.Native("scores.hsf")), previous);
        }
    }
}

TEST_F(VersionedFileTest, DiscardingASaveKeepsThePreviousFileWithoutALogLine) {
    Save("scores.hsf", "the good scores");
    const Bytes previous = ReadNative(temp.Native("scores.hsf"));
    FreshLog();
    VersionedFile file("GFHSF", 101);
    file.Open("scores.hsf", true);
    file.GetFile()->Write("abandoned", 9);
    file.Discard();
    EXPECT_EQ(file.GetFile(), nullptr);
    file.Close();
    EXPECT_EQ(ReadNative(temp.Native("scores.hsf")), previous);
    EXPECT_EQ(LogText(), "");
    for (const auto& entry : fs::directory_iterator(temp.Native())) {
        EXPECT_EQ(entry.path().filename(), "scores.hsf");
    }
    file.Open("scores.hsf", false);
    file.Discard();
    EXPECT_EQ(file.GetFile(), nullptr);
}

}  // namespace
}  // namespace GameTools
