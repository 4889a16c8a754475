/*
 * Checks the high score table's saved file in the save folder. This covers what a first start
 * writes, how entries are ranked and trimmed per key, how serials are handed out, and what becomes
 * of unreadable files and failed saves. Each test works in a fresh temporary folder, reads the
 * stored bytes back with Stored and compares them with files built by BodyBytes. As the expected
 * bodies show, a body holds the next serial and the entry count, then each entry's name, key,
 * score and serial in rank order.
 */
#include <gtest/gtest.h>

#include "FrameworkTestSupport.h"
#include "engine/core/FileNotices.h"
#include "framework/HighScoresTable.h"

namespace GameFramework {
namespace {

using namespace Testing;

class HighScoresTableTest : public ::testing::Test {
protected:
    // The maximum bounds how many entries a single key keeps. Tests open several tables on the
    // same folder to reread what an earlier table saved.
    std::unique_ptr<HighScoresTable> Open(unsigned maximum = 10) {
        return std::make_unique<HighScoresTable>(maximum, files.SaveFolder());
    }
    Bytes Stored() const { return ReadNative(files.Saved("high_scores.hsf")); }

    FrameworkFiles files;
};

TEST_F(HighScoresTableTest, FirstStartWritesTheEmptyTable) {
    auto table = Open();
    EXPECT_EQ(Stored(), (Bytes{0x15, 0, 0, 0, 'G', 'F', 'H', 'S', 'F', 0x65, 0,
                               0,    0, 0, 0, 0,   0,   0,   0,   0,   0}));
    EXPECT_EQ(table->GetEntryCount(0), 0);
    EXPECT_FALSE(std::filesystem::exists(files.Saved("high_scores.hsf.bad")));
}

TEST_F(HighScoresTableTest, RanksByScoreThenInsertionAndRoundTrips) {
    {
        auto table = Open();
        table->AddScore(L"first", 1, 50);
        table->AddScore(L"second", 1, 70);
        table->AddScore(L"third", 1, 50);
        table->AddScore(L"big", 1, 0x80000000u);  // ranks as unsigned
    }
    const Bytes bytes = Stored();
    // Serials 0 to 3 went out in order of addition, so the next serial is 4. "first" and "third"
    // both scored 50 and rank by serial, 0 before 2.
    const Bytes expected = BodyBytes{}
                               .U32(4)
                               .U32(4)
                               .WString(L"big")
                               .U32(1)
                               .U32(0x80000000u)
                               .U32(3)
                               .WString(L"second")
                               .U32(1)
                               .U32(70)
                               .U32(1)
                               .WString(L"first")
                               .U32(1)
                               .U32(50)
                               .U32(0)
                               .WString(L"third")
                               .U32(1)
                               .U32(50)
                               .U32(2)
                               .File("GFHSF", 101);
    EXPECT_EQ(bytes, expected);
    auto table = Open();
    ASSERT_EQ(table->GetEntryCount(1), 4);
    EXPECT_EQ(table->GetEntry(1, 0)->name, L"big");
    EXPECT_EQ(table->GetEntry(1, 2)->name, L"first");
    EXPECT_EQ(table->GetEntry(1, 3)->name, L"third");
    // Index 4 is past the four entries, so no entry is returned.
    EXPECT_EQ(table->GetEntry(1, 4), nullptr);
    EXPECT_EQ(table->GetNextSerial(), 4u);
}

TEST_F(HighScoresTableTest, TrimsOnlyTheKeyOfTheNewEntry) {
    // Key 1 fills its maximum of 3 with serials 0 to 2, and key 2's entry takes serial 3.
    auto table = Open(3);
    for (unsigned score : {10u, 20u, 30u}) {
        table->AddScore(L"a", 1, score);
    }
    table->AddScore(L"other", 2, 5);
    // A score of 5 ranks below all three key 1 entries, so it is dropped and null is returned.
    EXPECT_EQ(table->AddScore(L"low", 1, 5), nullptr);
    EXPECT_EQ(table->AddScore(L"tie", 1, 10), nullptr) << "a tie ranks after the older entry";
    // 25 ranks second, so the lowest entry, 10, leaves and index 2 now holds 20.
    HighScoreEntry* high = table->AddScore(L"high", 1, 25);
    ASSERT_NE(high, nullptr);
    EXPECT_EQ(table->GetEntryCount(1), 3);
    EXPECT_EQ(table->GetEntry(1, 2)->score, 20u);
    EXPECT_EQ(table->GetEntryCount(2), 1);
    EXPECT_EQ(high->serial, 6u) << "rejected entries still used serials";
    auto reread = Open(3);
    // The trim was saved: a fresh table reads back the same three key 1 entries.
    EXPECT_EQ(reread->GetEntryCount(1), 3);
}

TEST_F(HighScoresTableTest, ResetStartsSerialsAgain) {
    auto table = Open();
    table->AddScore(L"a", 0, 1);
    // Reset empties every key and sets the next serial back to 0.
    table->Reset();
    EXPECT_EQ(table->GetEntryCount(0), 0);
    EXPECT_EQ(table->AddScore(L"b", 0, 1)->serial, 0u);
}

TEST_F(HighScoresTableTest, KeepsFileOrderUntilTheNextAddition) {
    // The file lists the lower score first; loading keeps that order, and only an addition
    // re-sorts the key's entries by score.
    WriteNative(files.Saved("high_scores.hsf"), BodyBytes{}
                                                    .U32(2)
                                                    .U32(2)
                                                    .WString(L"low")
                                                    .U32(0)
                                                    .U32(1)
                                                    .U32(0)
                                                    .WString(L"high")
                                                    .U32(0)
                                                    .U32(9)
                                                    .U32(1)
                                                    .File("GFHSF", 101));
    auto table = Open();
    EXPECT_EQ(table->GetEntry(0, 0)->name, L"low");
    table->AddScore(L"mid", 0, 5);
    EXPECT_EQ(table->GetEntry(0, 0)->name, L"high");
    EXPECT_EQ(table->GetEntry(0, 1)->name, L"mid");
}

// Each damaged file is kept under a name of its own: an earlier one is
// never replaced.
TEST_F(HighScoresTableTest, UnreadableFilesAreKeptAsideAndReplacedByAnEmptyTable) {
    // Each case writes a file the table refuses and names the side file it should be kept under.
    // The numbers climb because earlier cases leave their side files in place.
    const struct {
        const char* what;
        Bytes bytes;
        const char* kept;
    } cases[] = {
        {"another version", BodyBytes{}.U32(0).U32(0).File("GFHSF", 100), "high_scores.hsf.bad"},
        {"wrong length",
         [] {
             // A valid file with one extra byte at the end, so its length disagrees with the
             // header.
             Bytes b = BodyBytes{}.U32(0).U32(0).File("GFHSF", 101);
             b.push_back(0);
             return b;
         }(),
         "high_scores.hsf.2.bad"},
        {"huge count", BodyBytes{}.U32(0).U32(0xFFFFFFFFu).File("GFHSF", 101),
         "high_scores.hsf.3.bad"},
        {"cut short", BodyBytes{}.U32(0).U32(1).WString(L"x").U32(0).File("GFHSF", 101),
         "high_scores.hsf.4.bad"},
    };
    // Clears notices left by earlier tests so each case can expect exactly one.
    QuenzaEngine::FileNotices::Reset();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteNative(files.Saved("high_scores.hsf"), c.bytes);
        FreshLog();
        auto table = Open();
        EXPECT_EQ(table->GetEntryCount(0), 0);
        // 21 bytes is the size of the empty table a first start writes, and it replaces the
        // damaged file.
        EXPECT_EQ(Stored().size(), 21u);
        EXPECT_EQ(ReadNative(files.Saved(c.kept)), c.bytes);
        // The log names the side file, and the single SetAside notice carries its path.
        EXPECT_NE(LogText().find(c.kept), std::string::npos);
        const auto notices = QuenzaEngine::FileNotices::Take();
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0].kind, QuenzaEngine::FileNotice::Kind::SetAside);
        EXPECT_TRUE(notices[0].keptPath.ends_with(c.kept)) << notices[0].keptPath;
    }
    // After all the cases, the first side file still holds the first damaged bytes.
    EXPECT_EQ(ReadNative(files.Saved("high_scores.hsf.bad")), cases[0].bytes);
    Open();
    EXPECT_TRUE(QuenzaEngine::FileNotices::Take().empty()) << "a whole file is not told of";
}

TEST_F(HighScoresTableTest, LongNamesAreCutTo254Characters) {
    // 255 characters would need a count byte of 256 in the counted string format, one more than a
    // byte holds.
    const std::wstring name(255, L'n');
    {
        auto table = Open();
        EXPECT_EQ(table->AddScore(name, 0, 1)->name.size(), 254u);
    }
    auto table = Open();
    ASSERT_EQ(table->GetEntryCount(0), 1);
    // Saved and reread, the name is the first 254 characters.
    EXPECT_EQ(table->GetEntry(0, 0)->name, name.substr(0, 254));
}

TEST_F(HighScoresTableTest, AFailedSaveIsLoggedAndKeepsThePreviousFile) {
    auto table = Open();
    table->AddScore(L"kept", 0, 1);
    const Bytes before = Stored();
    FreshLog();
    // The test hook makes later writes fail, so the save that follows the next addition breaks
    // partway.
    Platform::TestHooks::FailWritesAfter(20);
    table->AddScore(L"lost", 0, 2);
    // The stored file still holds only the "kept" entry, byte for byte.
    EXPECT_EQ(Stored(), before);
    // The file layer's text and the line around it spell the path alike, as the system does.
    const std::string path = files.Saved("high_scores.hsf").string();
    EXPECT_EQ(LogText(), "\nError: Failed to write 4 bytes from \"" + path + "\" file, \"" + path +
                             "\" is not saved!\n\n");
}

}  // namespace
}  // namespace GameFramework
