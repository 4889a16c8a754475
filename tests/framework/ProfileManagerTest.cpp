/*
 * Tests TestProfileManager over a save folder holding the list file profiles.pmf and one .prf file
 * per profile under profiles. Open builds a new manager on each call, and that manager reads what
 * earlier managers wrote; round trips are checked by closing one scope and opening again. The
 * tests cover first start, case-blind and trimmed name lookups, sorted order and which profile
 * becomes current. They also cover best level times and how damaged files and temporary files of
 * killed saves are set aside, reported through FileNotices or skipped.
 */
#include <gtest/gtest.h>

#include "FrameworkTestSupport.h"
#include "engine/core/FileNotices.h"
#include "engine/core/Paths.h"
#include "framework/LevelManagerBase.h"

namespace GameFramework {
namespace {

using namespace Testing;

class ProfileManagerTest : public ::testing::Test {
protected:
    // Each call reads the list and profiles from disk afresh; no state is shared with managers
    // opened before.
    std::unique_ptr<TestProfileManager> Open() {
        return std::make_unique<TestProfileManager>(files.SaveFolder());
    }
    // The raw bytes of the list file as last written.
    Bytes List() const { return ReadNative(files.Saved("profiles.pmf")); }

    FrameworkFiles files;
};

TEST_F(ProfileManagerTest, FirstStartWritesTheEmptyList) {
    auto manager = Open();
    EXPECT_TRUE(manager->IsFirstStart());
    EXPECT_EQ(manager->GetCurrentProfile(), nullptr);
    // Opening a save folder with no list writes this fixed image of an empty list at once, so the
    // next open is not a first start.
    EXPECT_EQ(List(),
              (Bytes{0x14, 0, 0, 0, 'R', 'K', 'P', 'M', 'F', 0x64, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0}));
    auto again = Open();
    EXPECT_FALSE(again->IsFirstStart());
    EXPECT_EQ(again->GetCurrentProfile(), nullptr);
    EXPECT_TRUE(again->levelTimes.empty());
}

TEST_F(ProfileManagerTest, CreateFindRenameAndSortIgnoreCase) {
    auto manager = Open();
    ProfileBase* bob = manager->CreateProfile(L"bob");
    // A name that differs only in case gives back the existing profile, not a new one.
    EXPECT_EQ(manager->CreateProfile(L"BOB"), bob);
    ProfileBase* ann = manager->CreateProfile(L"Ann");
    manager->CreateProfile(L"carl");
    // Profiles are kept sorted without regard to case, so Ann comes before bob.
    EXPECT_EQ(manager->profiles.front().get(), ann);
    EXPECT_EQ(manager->GetCurrentProfile(), nullptr) << "creating does not select";
    EXPECT_EQ(manager->FindProfile(L"aNN"), ann);
    // The new name already belongs to carl: RenameProfile returns that profile and bob keeps its
    // name.
    EXPECT_EQ(manager->RenameProfile(L"bob", L"CARL"), manager->FindProfile(L"carl"));
    EXPECT_EQ(bob->name, L"bob");
    // A free new name renames bob to Aaron and returns nullptr, and bob moves to the front. An
    // unknown old name also gives nullptr.
    EXPECT_EQ(manager->RenameProfile(L"bob", L"Aaron"), nullptr);
    EXPECT_EQ(manager->profiles.front().get(), bob);
    EXPECT_EQ(manager->RenameProfile(L"nobody", L"x"), nullptr);
}

// A name typed with blanks around it is the profile of the bare name: no
// second "Bob" is made, and no rename takes a name another profile has.
TEST_F(ProfileManagerTest, CreateAndRenameLookUpTheTrimmedName) {
    auto manager = Open();
    ProfileBase* bob = manager->CreateProfile(L"Bob");
    ProfileBase* ann = manager->CreateProfile(L"Ann");
    // Blanks are trimmed before lookup, so the existing Bob comes back and no profile is added.
    EXPECT_EQ(manager->CreateProfile(L" Bob"), bob);
    EXPECT_EQ(manager->profiles.size(), 2u);
    // Trimmed and without case, " bob " clashes with Bob, so Bob is returned and Ann is not
    // renamed.
    EXPECT_EQ(manager->RenameProfile(L"Ann", L" bob "), bob);
    EXPECT_EQ(ann->name, L"Ann");
    EXPECT_EQ(manager->FindProfile(L"Ann"), ann);
    EXPECT_EQ(manager->profiles.size(), 2u);
}

TEST_F(ProfileManagerTest, TheListRoundTripsWithCurrentProfileAndTimes) {
    {
        auto manager = Open();
        manager->SelectProfile(manager->CreateProfile(L"Bob"), true);
        manager->CreateProfile(L"Ann");
        LevelRecord level;
        level.stageIndex = 1;
        level.levelIndex = 2;
        // Each stage, level and key holds one best time with the name of the profile that set it,
        // so Ann's 20 replaces Bob's 30.
        EXPECT_TRUE(manager->RecordLevelTime(level, L"Bob", 0, 30.0f));
        EXPECT_TRUE(manager->RecordLevelTime(level, L"Ann", 0, 20.0f));
        const Bytes before = List();
        // A time equal to the one held is not better: the call returns false and the list is not
        // saved again.
        EXPECT_FALSE(manager->RecordLevelTime(level, L"Bob", 0, 20.0f));
        EXPECT_EQ(List(), before);
        // Key 5 is a separate record, so Bob's 40 is stored even though it is slower.
        EXPECT_TRUE(manager->RecordLevelTime(level, L"Bob", 5, 40.0f)) << "another key";
    }
    // Expected list contents: the current profile's name, then a count of two. Each record then
    // gives stage 1, level 2, the holder's name, the key and the time, all wrapped by File with
    // "RKPMF" and 100.
    const Bytes expected = BodyBytes{}
                               .WString(L"Bob")
                               .U32(2)
                               .U32(1)
                               .U32(2)
                               .WString(L"Ann")
                               .U32(0)
                               .F32(20.0f)
                               .U32(1)
                               .U32(2)
                               .WString(L"Bob")
                               .U32(5)
                               .F32(40.0f)
                               .File("RKPMF", 100);
    EXPECT_EQ(List(), expected);
    auto manager = Open();
    EXPECT_FALSE(manager->IsFirstStart());
    ASSERT_NE(manager->GetCurrentProfile(), nullptr);
    EXPECT_EQ(manager->GetCurrentProfile()->name, L"Bob");
    ASSERT_EQ(manager->levelTimes.size(), 2u);
    EXPECT_EQ(manager->levelTimes[0]->name, L"Ann");
    // Loading leaves the list byte for byte as it was.
    EXPECT_EQ(List(), expected);
}

TEST_F(ProfileManagerTest, AListNamingAMissingProfileSelectsTheFirst) {
    {
        auto manager = Open();
        manager->CreateProfile(L"Carl");
        manager->CreateProfile(L"Ann");
    }
    // Replaces the list with one naming a profile that has no file and holding no times.
    WriteNative(files.Saved("profiles.pmf"),
                BodyBytes{}.WString(L"Gone").U32(0).File("RKPMF", 100));
    auto manager = Open();
    ASSERT_NE(manager->GetCurrentProfile(), nullptr);
    // The current profile falls back to the first in sorted order, Ann rather than Carl who was
    // created first, and the list is rewritten to name her.
    EXPECT_EQ(manager->GetCurrentProfile()->name, L"Ann");
    EXPECT_EQ(List(), BodyBytes{}.WString(L"Ann").U32(0).File("RKPMF", 100));
}

TEST_F(ProfileManagerTest, DeletingTheCurrentProfileSelectsTheFirstRemaining) {
    auto manager = Open();
    ProfileBase* bob = manager->CreateProfile(L"Bob");
    manager->CreateProfile(L"Ann");
    manager->SelectProfile(bob, true);
    const std::string bobFile = bob->fileName;
    // Deletion matches the name without case and removes the profile's file.
    manager->DeleteProfile(L"BOB");
    EXPECT_FALSE(std::filesystem::exists(files.Saved("profiles/" + bobFile)));
    ASSERT_NE(manager->GetCurrentProfile(), nullptr);
    EXPECT_EQ(manager->GetCurrentProfile()->name, L"Ann");
    // An unknown name changes nothing.
    manager->DeleteProfile(L"nobody");
    manager->DeleteProfile(L"ann");
    EXPECT_EQ(manager->GetCurrentProfile(), nullptr);
    EXPECT_TRUE(manager->profiles.empty());
    // With no profiles left, the list stores an empty current name and no times.
    EXPECT_EQ(List(), BodyBytes{}.WString(L"").U32(0).File("RKPMF", 100));
}

TEST_F(ProfileManagerTest, DamagedFilesFallBackWithoutLosingTheGoodOnes) {
    {
        auto manager = Open();
        manager->SelectProfile(manager->CreateProfile(L"Good"), true);
    }
    // A profile file cut short by five bytes.
    Bytes torn = NewProfileBody(L"Torn").File("MBPRF", 108);
    torn.resize(torn.size() - 5);
    WriteNative(files.Saved("profiles/torn.prf"), torn);
    // A list whose count of times is 0xFFFFFFFF cannot be read.
    const Bytes badList = BodyBytes{}.WString(L"Good").U32(0xFFFFFFFFu).File("RKPMF", 100);
    WriteNative(files.Saved("profiles.pmf"), badList);
    FreshLog();
    QuenzaEngine::FileNotices::Reset();
    auto manager = Open();
    // Only the intact profile loads. An unreadable list counts as a first start, and the first
    // profile becomes current.
    ASSERT_EQ(manager->profiles.size(), 1u);
    EXPECT_EQ(manager->profiles[0]->name, L"Good");
    EXPECT_TRUE(manager->IsFirstStart());
    EXPECT_EQ(manager->GetCurrentProfile(), manager->profiles[0].get()) << "the first is selected";
    // Each damaged file is renamed with a .bad ending and keeps its bytes, and a fresh list is
    // written in its place.
    EXPECT_EQ(ReadNative(files.Saved("profiles.pmf.bad")), badList);
    EXPECT_EQ(ReadNative(files.Saved("profiles/torn.prf.bad")), torn) << "set aside";
    EXPECT_FALSE(std::filesystem::exists(files.Saved("profiles/torn.prf")));
    EXPECT_EQ(List(), BodyBytes{}.WString(L"Good").U32(0).File("RKPMF", 100));
    std::vector<std::string> told;
    // One SetAside notice is raised per file, the profile's before the list's.
    for (const QuenzaEngine::FileNotice& notice : QuenzaEngine::FileNotices::Take()) {
        EXPECT_EQ(notice.kind, QuenzaEngine::FileNotice::Kind::SetAside);
        told.push_back(QuenzaEngine::GetFileName(notice.keptPath));
    }
    EXPECT_EQ(told, (std::vector<std::string>{"torn.prf.bad", "profiles.pmf.bad"}));

    // Damaged again: the file set aside before stays as it was.
    WriteNative(files.Saved("profiles/torn.prf"), {1, 2, 3});
    Open();
    EXPECT_EQ(ReadNative(files.Saved("profiles/torn.prf.bad")), torn);
    // The newly damaged torn.prf takes the numbered name torn.prf.2.bad, so the copy kept first is
    // untouched.
    EXPECT_EQ(ReadNative(files.Saved("profiles/torn.prf.2.bad")), (Bytes{1, 2, 3}));
}

// A damaged list that cannot be moved aside (every kept name is taken) is
// named as such and never written over, whatever the run saves; the files
// kept before stay too.
TEST_F(ProfileManagerTest, ADamagedListThatCannotBeMovedIsNeverWrittenOver) {
    const Bytes damaged{1, 2, 3, 4, 5};
    WriteNative(files.Saved("profiles.pmf"), damaged);
    const Bytes keptBefore{9};
    WriteNative(files.Saved("profiles.pmf.bad"), keptBefore);
    // Fills .bad and every numbered name from .2.bad to .1000.bad, so no kept name is free.
    for (int number = 2; number <= 1000; ++number) {
        WriteNative(files.Saved("profiles.pmf." + std::to_string(number) + ".bad"), keptBefore);
    }
    QuenzaEngine::FileNotices::Reset();
    auto manager = Open();
    EXPECT_TRUE(manager->IsFirstStart());
    const std::vector<QuenzaEngine::FileNotice> notices = QuenzaEngine::FileNotices::Take();
    ASSERT_EQ(notices.size(), 1u);
    // The list is reported once as Unreadable instead of being set aside.
    EXPECT_EQ(notices[0].kind, QuenzaEngine::FileNotice::Kind::Unreadable);
    EXPECT_EQ(notices[0].path, manager->GetListPath());
    EXPECT_NE(LogText().find("is left as it is, not written over"), std::string::npos) << LogText();
    manager->SelectProfile(manager->CreateProfile(L"Bob"), true);
    // Saving after a change fails rather than write over the damaged list, and raises no second
    // notice.
    EXPECT_FALSE(manager->SaveProfileList());
    EXPECT_FALSE(QuenzaEngine::FileNotices::HasPending()) << "told once, not as a failed save";
    EXPECT_EQ(List(), damaged);
    EXPECT_EQ(ReadNative(files.Saved("profiles.pmf.bad")), keptBefore);
    EXPECT_EQ(ReadNative(files.Saved("profiles.pmf.1000.bad")), keptBefore);
    // The move does not try any number past 1000.
    EXPECT_FALSE(std::filesystem::exists(files.Saved("profiles.pmf.1001.bad")));
}

TEST_F(ProfileManagerTest, LongNamesRoundTripThroughProfileAndList) {
    // A name of 255 characters.
    const std::wstring name(255, L'n');
    {
        auto manager = Open();
        ProfileBase* profile = manager->CreateProfile(name);
        ASSERT_NE(profile, nullptr);
        manager->SelectProfile(profile, true);
        LevelRecord level;
        manager->RecordLevelTime(level, profile->name, 0, 1.0f);
    }
    auto manager = Open();
    EXPECT_FALSE(manager->IsFirstStart());
    ASSERT_NE(manager->GetCurrentProfile(), nullptr);
    // The stored name is cut to 254 characters, both in the profile and in the list's time record.
    EXPECT_EQ(manager->GetCurrentProfile()->name, name.substr(0, 254));
    // Looking up the full 255-character name still finds the cut profile.
    EXPECT_EQ(manager->FindProfile(name), manager->GetCurrentProfile());
    EXPECT_EQ(manager->levelTimes[0]->name, name.substr(0, 254));
}

TEST_F(ProfileManagerTest, ProfilesInDataFoldersAreNotLoadedTwice) {
    {
        auto manager = Open();
        ProfileBase* bob = manager->CreateProfile(L"Bob");
        // The file name without ".prf", which also names the profile's data folder.
        const std::string stem = bob->fileName.substr(0, bob->fileName.size() - 4);
        std::filesystem::create_directories(files.Saved("profiles/" + stem));
        std::filesystem::copy(files.Saved("profiles/" + bob->fileName),
                              files.Saved("profiles/" + stem + "/copy.prf"));
        std::filesystem::copy(files.Saved("profiles/" + bob->fileName),
                              files.Saved("profiles/" + stem + "/" + bob->fileName));
    }
    // Copies inside the data folder, under any name, are not loaded as extra profiles.
    EXPECT_EQ(Open()->profiles.size(), 1u);
}

// A save killed before its end leaves a torn temporary file beside the one
// it was replacing: it is never read as a profile or a list, and the next
// save of the same file takes it away.
TEST_F(ProfileManagerTest, TemporaryFilesOfKilledSavesAreNotReadAndGoWithTheNextSave) {
    std::string fileName;
    {
        auto manager = Open();
        manager->SelectProfile(manager->CreateProfile(L"Bob"), true);
        fileName = manager->GetCurrentProfile()->fileName;
    }
    Bytes torn = NewProfileBody(L"Torn").File("MBPRF", 108);
    torn.resize(torn.size() - 5);
    // A temporary file carries a leading dot and a ".k1LLed" ending and sits beside the file it
    // was replacing.
    const std::string profileTemp = "profiles/." + fileName + ".k1LLed";
    WriteNative(files.Saved(profileTemp), torn);
    WriteNative(files.Saved(".profiles.pmf.k1LLed"), Bytes{0x14, 0, 0});
    FreshLog();
    auto manager = Open();
    ASSERT_EQ(manager->profiles.size(), 1u);
    EXPECT_EQ(manager->profiles[0]->name, L"Bob");
    EXPECT_FALSE(manager->IsFirstStart());
    // Temporary files are skipped without any log line, unlike damaged files.
    EXPECT_EQ(LogText(), "");
    ASSERT_TRUE(manager->GetCurrentProfile()->Save());
    // Saving the profile removes only its own temporary file; the list's stays until the list is
    // saved.
    EXPECT_FALSE(std::filesystem::exists(files.Saved(profileTemp)));
    EXPECT_TRUE(std::filesystem::exists(files.Saved(".profiles.pmf.k1LLed")));
    ASSERT_TRUE(manager->SaveProfileList());
    EXPECT_FALSE(std::filesystem::exists(files.Saved(".profiles.pmf.k1LLed")));
}

}  // namespace
}  // namespace GameFramework
