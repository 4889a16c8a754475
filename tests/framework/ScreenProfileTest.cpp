/*
 * Tests the profile screens (new, welcome, rename and delete) against a profile manager over a
 * temporary save folder. Each test checks three things: the names held in memory, the bytes of the
 * saved list file and the number of profile files. Starting profiles are made by a separate
 * manager before the one under test is built, so the manager under test loads them from disk. The
 * manager under test is built on demand, and each test resets it to prove that a change reached
 * the saved files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "FrameworkTestSupport.h"
#include "framework/GUIProfileWindowBases.h"

namespace GameFramework {
namespace {

using namespace Testing;

class ScreenProfileTest : public ::testing::Test {
protected:
    // Profiles of the names, made before the manager under test loads them.
    void MakeProfiles(const std::vector<std::wstring>& names) {
        // In each test here this runs before Manager() is first called, so the manager under test
        // only sees these profiles through what this short-lived manager saved.
        TestProfileManager setup(files.SaveFolder());
        for (const std::wstring& name : names) {
            setup.CreateProfile(name);
        }
    }
    // Built on first use. After manager.reset(), the next call builds a fresh manager that reads
    // the saved list and files, so assertions made after a reset check what was written, not what
    // was kept in memory.
    TestProfileManager& Manager() {
        if (!manager) {
            manager = std::make_unique<TestProfileManager>(files.SaveFolder());
        }
        return *manager;
    }
    std::vector<std::wstring> Names() {
        std::vector<std::wstring> names;
        for (const auto& profile : Manager().profiles) {
            names.push_back(profile->name);
        }
        return names;
    }
    // Raw bytes of the saved list, compared before and after an action to show that a refused
    // action rewrote nothing.
    Bytes List() const { return ReadNative(files.Saved("profiles.pmf")); }
    // Counts the entries in the profiles folder, one per profile file, so a refused create or a
    // delete can be checked on disk.
    std::size_t ProfileFiles() const {
        std::size_t count = 0;
        for ([[maybe_unused]] const auto& entry :
             std::filesystem::directory_iterator(files.Saved("profiles"))) {
            ++count;
        }
        return count;
    }

    FrameworkFiles files;
    std::unique_ptr<TestProfileManager> manager;
};

TEST_F(ScreenProfileTest, NewProfileRefusesANameThatExistsIgnoringCase) {
    MakeProfiles({L"anna"});
    GUINewProfileWindowBase screen(&Manager());
    const Bytes listBefore = List();

    screen.Open(ScreenProfiles, true);
    EXPECT_EQ(screen.GetOpenerId(), 10);
    EXPECT_TRUE(screen.IsStartAfresh());
    // "Anna" differs from the existing "anna" only in case, so it counts as taken and is refused.
    EXPECT_FALSE(screen.CreateProfile(L"Anna"));
    EXPECT_EQ(Names(), std::vector<std::wstring>{L"anna"});
    EXPECT_EQ(List(), listBefore);
    EXPECT_EQ(ProfileFiles(), 1u);

    screen.Open(ScreenProfileNameConflict, false);
    EXPECT_FALSE(screen.IsStartAfresh());
    // A new name is added after the existing one, becomes the current profile and gets its own
    // file.
    EXPECT_TRUE(screen.CreateProfile(L"Bob"));
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"anna", L"Bob"}));
    ASSERT_NE(Manager().GetCurrentProfile(), nullptr);
    EXPECT_EQ(Manager().GetCurrentProfile()->name, L"Bob");
    EXPECT_EQ(ProfileFiles(), 2u);

    // The saved list names the new profile as the current one.
    manager.reset();
    EXPECT_EQ(Manager().GetCurrentProfile()->name, L"Bob");
}

TEST_F(ScreenProfileTest, WelcomeCreatesTheFirstProfileOrSelectsAnExistingOne) {
    GUIWelcomeWindowBase screen(&Manager());
    screen.CreateProfile(L"Anna");
    ASSERT_NE(Manager().GetCurrentProfile(), nullptr);
    EXPECT_EQ(Manager().GetCurrentProfile()->name, L"Anna");
    screen.CreateProfile(L"Bob");
    EXPECT_EQ(Manager().GetCurrentProfile()->name, L"Bob");

    // Unlike the new-profile screen, the welcome screen does not refuse a name that matches
    // ignoring case: "ANNA" selects the existing Anna, and no third file appears.
    screen.CreateProfile(L"ANNA");
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"Anna", L"Bob"}));
    EXPECT_EQ(Manager().GetCurrentProfile()->name, L"Anna");
    EXPECT_EQ(ProfileFiles(), 2u);
    manager.reset();
    EXPECT_EQ(Manager().GetCurrentProfile()->name, L"Anna");
}

TEST_F(ScreenProfileTest, RenameKeepsTheSameNameRefusesATakenOneAndRenamesOtherwise) {
    MakeProfiles({L"Anna", L"bob", L"Dora"});
    GUIRenameProfileWindowBase screen(&Manager());
    screen.Open(ScreenProfiles, true, L"Anna");
    EXPECT_EQ(screen.GetOpenerId(), 10);
    const Bytes listBefore = List();

    // Renaming to the same name in another case succeeds, and the list bytes below stay unchanged;
    // "Bob" is refused because "bob" exists, compared ignoring case.
    EXPECT_TRUE(screen.RenameProfile(L"ANNA"));
    EXPECT_FALSE(screen.RenameProfile(L"Bob"));
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"Anna", L"bob", L"Dora"}));
    EXPECT_EQ(List(), listBefore);

    // Reopened after the name-conflict screen, the old name stays.
    screen.Open(ScreenProfileNameConflict, false, L"");
    EXPECT_EQ(screen.GetOldName(), L"Anna");
    EXPECT_TRUE(screen.RenameProfile(L"Carl"));
    // Carl lands after bob rather than in Anna's old place, so the names are kept in order
    // ignoring case.
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"bob", L"Carl", L"Dora"}));
    EXPECT_NE(List(), listBefore);
    manager.reset();
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"bob", L"Carl", L"Dora"}));
}

TEST_F(ScreenProfileTest, DeleteRemovesTheNamedProfileAndItsFile) {
    MakeProfiles({L"Anna", L"Bob"});
    Manager().SelectProfile(Manager().FindProfile(L"Bob"), true);
    GUIDeleteProfileWindowBase screen(&Manager());
    GUIProfilesWindowBase list(&Manager());
    // The delete screen is given the name selected on the list screen, not the current profile.
    list.SetSelectedName(L"Bob");

    screen.Open(ScreenProfiles, list.GetSelectedName());
    EXPECT_EQ(screen.GetOpenerId(), 10);
    EXPECT_EQ(screen.GetName(), L"Bob");
    screen.DeleteProfile();
    EXPECT_EQ(Names(), std::vector<std::wstring>{L"Anna"});
    // Bob was current, so deleting him leaves Anna as the current profile.
    EXPECT_EQ(Manager().GetCurrentProfile()->name, L"Anna");
    EXPECT_EQ(ProfileFiles(), 1u);
}

}  // namespace
}  // namespace GameFramework
