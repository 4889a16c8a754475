/*
 * Tests TestProfile, built either from a display name or from an existing file name. A display
 * name picks a free file name under profiles and writes a new file; a file name loads that file.
 * Most tests write through one object and read back through another, comparing bytes against
 * NewProfileBody built the same way. Also covered are the file-name schemes and refusal when none
 * is free, rename, best level results and total time, and forward-only reached levels. So are
 * rejected files, deletion of the file and data folder, and clamping stored levels against a
 * LevelManagerBase.
 */
#include <gtest/gtest.h>

#include <limits>
#include <regex>

#include "FrameworkTestSupport.h"
#include "engine/core/Error.h"
#include "engine/core/Random.h"

namespace GameFramework {
namespace {

using namespace Testing;

class ProfileTest : public ::testing::Test {
protected:
    // Creating writes the new profile file at once.
    std::unique_ptr<TestProfile> Create(const std::wstring& name) {
        return std::make_unique<TestProfile>(name, files.SaveFolder());
    }
    // Loading throws QuenzaEngine::Error when the file cannot be read, as the unreadable-file test
    // shows.
    std::unique_ptr<TestProfile> Load(const std::string& fileName) {
        return std::make_unique<TestProfile>(fileName, files.SaveFolder());
    }
    Bytes Stored(const ProfileBase& profile) const {
        return ReadNative(files.Saved("profiles/" + profile.fileName));
    }

    FrameworkFiles files;
};

TEST_F(ProfileTest, ANewProfileIsWrittenByteForByteAndReadBack) {
    auto bob = Create(L"  Bob ");
    // Blanks are trimmed and the letters give "bob"; "_" and 12 random digits then fill the stem
    // to 16 characters.
    EXPECT_TRUE(std::regex_match(bob->fileName, std::regex("bob_[0-9]{12}\\.prf")));
    EXPECT_EQ(Stored(*bob), NewProfileBody(L"Bob").File("MBPRF", 108));
    // A new profile named Bob takes 68 bytes.
    EXPECT_EQ(Stored(*bob).size(), 68u);

    auto result = std::make_unique<LevelResult>();
    result->resultKey = 2;
    result->stage = 1;
    result->time = 3.5f;
    bob->results.push_back(std::move(result));
    bob->tutorialBits = 0x8001;
    bob->gameInProgress = true;
    bob->volumes->musicVolume = 0.25f;
    bob->Save();
    auto again = Load(bob->fileName);
    EXPECT_EQ(again->name, L"Bob");
    EXPECT_EQ(again->carriedValue, 3);
    ASSERT_EQ(again->results.size(), 1u);
    EXPECT_EQ(again->results[0]->resultKey, 2);
    EXPECT_EQ(again->results[0]->stage, 1);
    // totalTime is not stored as such but rebuilt from the results, here from the single 3.5.
    EXPECT_FLOAT_EQ(again->totalTime, 3.5f);
    EXPECT_EQ(again->tutorialBits, 0x8001u);
    EXPECT_TRUE(again->gameInProgress);
    EXPECT_FLOAT_EQ(again->volumes->musicVolume, 0.25f);
    // A value left unset keeps its default through the round trip.
    EXPECT_FLOAT_EQ(again->volumes->soundVolume, 1.0f);
    // Both read the same file, so this checks that loading did not rewrite it differently.
    EXPECT_EQ(Stored(*again), Stored(*bob));
}

TEST_F(ProfileTest, FileNamesFollowTheLettersOfTheName) {
    // Letters are kept in lower case and everything else is dropped. Under 15 letters, "_" and
    // random digits bring the stem to 16, so "O'Neil 2" gives "oneil", "_" and 10 digits. Exactly
    // 15 letters fit as they are, and no kept letter gives "_" and 15 digits. A 70-letter name
    // takes the short scheme: ten letters, "_" and five digits.
    const struct {
        std::wstring name;
        const char* pattern;
    } cases[] = {
        {L"Abcdefghijklmn", "abcdefghijklmn_[0-9]\\.prf"},
        {L"Abcdefghijklmno", "abcdefghijklmno\\.prf"},
        {L"12 34", "_[0-9]{15}\\.prf"},
        {L"\x0416\x0443\x043A", "_[0-9]{15}\\.prf"},
        {L"O'Neil 2", "oneil_[0-9]{10}\\.prf"},
        {std::wstring(70, L'z'), "zzzzzzzzzz_[0-9]{5}\\.prf"},
    };
    for (const auto& c : cases) {
        auto profile = Create(c.name);
        EXPECT_TRUE(std::regex_match(profile->fileName, std::regex(c.pattern)))
            << profile->fileName;
    }
}

TEST_F(ProfileTest, NoExistingFileIsOverwritten) {
    auto first = Create(L"Abcdefghijklmnop");
    auto second = Create(L"abcdefghijklmnop");
    EXPECT_EQ(first->fileName, "abcdefghijklmnop.prf");
    // The long name is taken by the first profile, so the second falls to the short scheme.
    EXPECT_TRUE(std::regex_match(second->fileName, std::regex("abcdefghij_[0-9]{5}\\.prf")));
    // Every name of a 14-letter scheme taken: the short scheme takes over.
    for (char d = '0'; d <= '9'; ++d) {
        // The 14-letter scheme has one digit after "_", so these ten files fill it.
        WriteNative(files.Saved(std::string("profiles/abcdefghijklmn_") + d + ".prf"), {1});
    }
    auto third = Create(L"abcdefghijklmn");
    EXPECT_TRUE(std::regex_match(third->fileName, std::regex("abcdefghij_[0-9]{5}\\.prf")));
    // A file that already exists is never written over.
    EXPECT_EQ(ReadNative(files.Saved("profiles/abcdefghijklmn_0.prf")), Bytes{1});
}

TEST_F(ProfileTest, CreationIsRefusedWhenNoFreeNameIsLeft) {
    // The long name's file exists, and so does every name the short scheme
    // will try with this seed.
    WriteNative(files.Saved("profiles/abcdefghijklmnop.prf"), {1});
    QuenzaEngine::SetRandomSeed(7);
    // Draws five digits per name, just as the short scheme fills "abcdefghij_" from 11 characters
    // to 16.
    for (int i = 0; i < 1024; ++i) {
        std::string name = "abcdefghij_";
        while (name.size() < 16) {
            name += static_cast<char>(QuenzaEngine::RandomIntRange('0', '9'));
        }
        WriteNative(files.Saved("profiles/" + name + ".prf"), {2});
    }
    // Resetting the seed makes Create draw the same names, all of which are now taken.
    QuenzaEngine::SetRandomSeed(7);
    FreshLog();
    // Create throws Error and logs the failure, leaving the existing long-name file as it was.
    EXPECT_THROW(Create(L"Abcdefghijklmnop"), QuenzaEngine::Error);
    EXPECT_NE(LogText().find("Failed to find a free file name"), std::string::npos);
    EXPECT_EQ(ReadNative(files.Saved("profiles/abcdefghijklmnop.prf")), Bytes{1});
}

TEST_F(ProfileTest, RenameKeepsTheFileAndCutsLongNames) {
    auto profile = Create(L"Bob");
    const std::string fileName = profile->fileName;
    // The new name is trimmed and cut to 254 characters; the file name does not change.
    profile->Rename(L" " + std::wstring(300, L'x') + L" ");
    EXPECT_EQ(profile->fileName, fileName);
    auto again = Load(fileName);
    EXPECT_EQ(again->name, std::wstring(254, L'x'));
}

TEST_F(ProfileTest, LevelResultsKeepTheBestTimeAndCountEveryTime) {
    auto profile = Create(L"Bob");
    const auto add = [&](int stage, int level, float time) {
        auto result = std::make_unique<LevelResult>();
        result->stage = stage;
        result->level = level;
        result->time = time;
        profile->AddLevelResult(std::move(result));
    };
    add(0, 1, 30.0f);
    add(0, 1, 20.0f);
    add(0, 1, 25.0f);
    add(1, 0, 5.0f);
    ASSERT_EQ(profile->results.size(), 2u);
    EXPECT_FLOAT_EQ(profile->results[0]->time, 20.0f);
    // totalTime adds every time, 30 + 20 + 25 + 5 = 80, while the stage 0 level 1 result keeps
    // only its best, 20.
    EXPECT_FLOAT_EQ(profile->totalTime, 80.0f);
    auto again = Load(profile->fileName);
    // Reloaded, the total is the sum of the kept best results, 20 + 5 = 25.
    EXPECT_FLOAT_EQ(again->totalTime, 25.0f) << "rebuilt from the stored results";
}

TEST_F(ProfileTest, ReachedLevelOnlyMovesForward) {
    auto profile = Create(L"Bob");
    profile->SetReachedLevel({0, 2}, false);
    EXPECT_EQ(profile->reachedLevel, 2);
    const Bytes before = Stored(*profile);
    // An earlier level, or the same level not completed, changes nothing and writes nothing.
    profile->SetReachedLevel({0, 1}, true);
    profile->SetReachedLevel({0, 2}, false);
    EXPECT_EQ(profile->reachedLevel, 2);
    EXPECT_FALSE(profile->reachedLevelCompleted);
    EXPECT_EQ(Stored(*profile), before);
    // Completing the level already reached sets the flag.
    profile->SetReachedLevel({0, 2}, true);
    EXPECT_TRUE(profile->reachedLevelCompleted);
    // A later stage moves the stage on and resets the level to 0.
    profile->SetReachedLevel({1, 0}, false);
    EXPECT_EQ(profile->reachedStage, 1);
    EXPECT_EQ(profile->reachedLevel, 0);
}

TEST_F(ProfileTest, UnreadableFilesAreLoggedErrorsAndAnEmptyError) {
    auto good = Create(L"Bob");
    Bytes other = NewProfileBody(L"Old").File("MBPRF", 107);
    BodyBytes huge;
    // A profile body whose last value is 0xFFFFFFFF.
    huge.WString(L"Huge").U32(0).U32(3).U32(0).U32(0).U32(0).U32(0).U32(0).U8(0).U32(0xFFFFFFFFu);
    const struct {
        const char* name;
        Bytes bytes;
        const char* logged;
    } cases[] = {
        {"old.prf", other, "format version (107), current is 108"},
        {"huge.prf", huge.File("MBPRF", 108), "file format"},
        {"torn.prf",
         [] {
             Bytes b = NewProfileBody(L"Torn").File("MBPRF", 108);
             // Zeroes the first four bytes of the file.
             b[0] = b[1] = b[2] = b[3] = 0;
             return b;
         }(),
         "file format"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteNative(files.Saved(std::string("profiles/") + c.name), c.bytes);
        FreshLog();
        // A failed load logs the cause and throws a plain Error with empty text; a FileError must
        // not escape.
        try {
            Load(c.name);
            ADD_FAILURE() << "loaded";
        } catch (const QuenzaEngine::FileError&) {
            ADD_FAILURE() << "a file error escaped";
        } catch (const QuenzaEngine::Error& error) {
            EXPECT_EQ(error.GetText(), "");
        }
        EXPECT_NE(LogText().find(c.logged), std::string::npos) << LogText();
        EXPECT_NE(LogText().find("Error"), std::string::npos);
    }
}

TEST_F(ProfileTest, DeletingRemovesTheFileAndDataFolderOnly) {
    auto bob = Create(L"Bob");
    auto ann = Create(L"Ann");
    std::string stem = bob->fileName.substr(0, bob->fileName.size() - 4);
    WriteNative(files.Saved("profiles/" + stem + "/data.bin"), {1});
    // Removes the file and the folder named after its stem, contents included; other profiles
    // stay.
    bob->DeleteFiles();
    EXPECT_FALSE(std::filesystem::exists(files.Saved("profiles/" + bob->fileName)));
    EXPECT_FALSE(std::filesystem::exists(files.Saved("profiles/" + stem)));
    EXPECT_TRUE(std::filesystem::exists(files.Saved("profiles/" + ann->fileName)));
}

TEST_F(ProfileTest, AProfileFileWithoutStemNeverDeletesTheProfilesFolder) {
    auto ann = Create(L"Ann");
    WriteNative(files.Saved("profiles/.prf"), NewProfileBody(L"Dot").File("MBPRF", 108));
    // The stem of ".prf" is empty, so no data path is set and deleting removes the file alone.
    auto dot = Load(".prf");
    EXPECT_EQ(dot->name, L"Dot");
    EXPECT_EQ(dot->dataPath, "");
    dot->DeleteFiles();
    EXPECT_FALSE(std::filesystem::exists(files.Saved("profiles/.prf")));
    EXPECT_TRUE(std::filesystem::exists(files.Saved("profiles/" + ann->fileName)));
}

TEST_F(ProfileTest, DeletingRefusesPathsNotStrictlyBelowTheProfilesFolder) {
    auto ann = Create(L"Ann");
    auto bob = Create(L"Bob");
    // The profiles folder itself, the same with a trailing backslash, the save folder above it,
    // and a path through "..".
    for (const std::string& path : {bob->GetProfilesFolder(), bob->GetProfilesFolder() + "\\",
                                    files.SaveFolder(), bob->GetFilePath("..")}) {
        SCOPED_TRACE(path);
        bob->dataPath = path;
        FreshLog();
        // Each path is refused with "is not deleted" in the log, and nothing else is removed.
        bob->DeleteFiles();
        EXPECT_TRUE(std::filesystem::exists(files.Saved("profiles/" + ann->fileName)));
        EXPECT_NE(LogText().find("is not deleted"), std::string::npos);
    }
}

// Two stages of one level each.
class TwoLevels : public LevelManagerBase {
public:
    // Builds the stages and levels directly, so no level list file is read.
    TwoLevels() {
        for (int s = 0; s < 2; ++s) {
            stages.push_back(std::make_unique<StageRecord>());
            levels.emplace_back();
            levels.back().push_back(std::make_unique<LevelRecord>());
        }
    }
    StageRecord* CreateStage() override { return new StageRecord; }
    LevelRecord* CreateLevel() override { return new LevelRecord; }
};

TEST_F(ProfileTest, LevelsOutsideTheListAreClampedToTheFirstLevel) {
    TwoLevels levels;
    auto profile = Create(L"Bob");
    // A new profile's levels lie inside the list, so nothing is clamped.
    EXPECT_FALSE(profile->ClampLevels(levels));
    // Stage 99 lies outside the two stages, while reached stage 1 lies inside.
    profile->currentStage = 99;
    profile->reachedStage = 1;
    profile->Save();
    FreshLog();
    auto again = Load(profile->fileName);
    // The current stage is clamped to 0 and reached stage 1 is kept. The warning numbers from one,
    // so 99-0 appears as "100-1".
    EXPECT_TRUE(again->ClampLevels(levels));
    EXPECT_EQ(again->currentStage, 0);
    EXPECT_EQ(again->reachedStage, 1);
    EXPECT_NE(LogText().find("100-1"), std::string::npos);
    // ClampLevels saved the clamped values.
    EXPECT_EQ(Load(profile->fileName)->currentStage, 0) << "saved";
}

TEST_F(ProfileTest, TheLargestStoredLevelIsNamedFromOneInTheWarning) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    // Numbered from one, a stored 2147483647 appears as 2147483648, above the int32 range, so the
    // number must not wrap to a negative.
    const struct {
        std::int32_t stage, level;
        const char* named;
    } cases[] = {{kMax, 0, "level 2147483648-1 "}, {0, kMax, "level 1-2147483648 "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        auto profile = Create(L"Bob");
        profile->currentStage = c.stage;
        profile->currentLevel = c.level;
        FreshLog();
        EXPECT_TRUE(profile->ClampLevels(TwoLevels()));
        EXPECT_EQ(profile->currentStage, 0);
        EXPECT_EQ(profile->currentLevel, 0);
        EXPECT_NE(LogText().find(c.named), std::string::npos) << LogText();
        // Removes this case's file before the next case creates Bob again.
        profile->DeleteFiles();
    }
}

}  // namespace
}  // namespace GameFramework
