// The profile name screens, the profile list and the delete question on the
// sample data's descriptions, with names typed through the real input path.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/gui/GUIEditBox.h"
#include "engine/gui/GUIScroll.h"
#include "game/app/GUIDeleteProfileWindow.h"
#include "game/app/GUIMainMenuWindow.h"
#include "game/app/GUINewProfileWindow.h"
#include "game/app/GUIProfileNameConflictWindow.h"
#include "game/app/GUIProfilesWindow.h"
#include "game/app/GUIRenameProfileWindow.h"
#include "game/app/GUIWelcomeWindow.h"
#include "game/app/ProfileNameInput.h"
#include "platform/DirectInput.h"
#include "tests/game/app/MenuBench.h"

namespace Mirabon::Testing {
namespace {

using QuenzaEngine::GUIButton;

// Fixture that builds the profile screens on the menu bench and types into them through the
// driver, the way a player would.
class ProfileScreensTest : public MenuBench {
protected:
    // Because of if constexpr, only the matching branch is compiled for each Screen type. A screen
    // whose constructor takes yet another argument order would need a branch of its own.
    template <class Screen>
    Screen& Make() {
        // The list takes the audio first, the name screens the profiles.
        if constexpr (std::is_same_v<Screen, GUIProfilesWindow>) {
            return Add(std::make_unique<Screen>(Audio(), &Profiles(), &Data(), &Tools(), &Menus(),
                                                Parent()));
        } else {
            return Add(std::make_unique<Screen>(&Profiles(), Audio(), &Data(), &Tools(), &Menus(),
                                                Parent()));
        }
    }
    // Types the text one character a frame, then presses ENTER.
    void TypeAndEnter(const std::string& text) {
        driver->Type(text);
        // One frame per character, plus one, lets every queued character reach the edit box before
        // RETURN is tapped. For example, " Ann " takes six frames.
        RunFrames(static_cast<int>(text.size()) + 1);
        driver->Tap(DIK_RETURN);
        // Two frames after the tap give the screen time to act on ENTER before the test reads its
        // results.
        RunFrames(2);
    }
    std::vector<std::wstring> ProfileNames() {
        std::vector<std::wstring> names;
        // Names are taken in the manager's own order, so comparing the vectors also checks the
        // order the profiles are kept in.
        for (const auto& profile : Profiles().profiles) {
            names.push_back(profile->name);
        }
        return names;
    }
    std::wstring CurrentName() {
        const GameFramework::ProfileBase* current = Profiles().GetCurrentProfile();
        // "(none)" stands in for a missing current profile, so comparisons never dereference null
        // and failures print a readable value.
        return current != nullptr ? current->name : L"(none)";
    }
};

// Leading and trailing spaces, tabs and newlines are dropped, and inner runs such as the double
// space in "Ann  Lee" are kept. An all-blank name and an empty name both give an empty name.
TEST(ProfileNameTrim, DropsWhiteSpaceAtBothEndsOnly) {
    EXPECT_EQ(TrimName(L" Ann "), L"Ann");
    EXPECT_EQ(TrimName(L"\t Ann  Lee\n"), L"Ann  Lee");
    EXPECT_EQ(TrimName(L"   "), L"");
    EXPECT_EQ(TrimName(L""), L"");
}

TEST_F(ProfileScreensTest, WelcomeStoresTheTypedNameTrimmed) {
    // The sample data starts with the single profile "Anna". Deleting it makes the typed name the
    // only profile.
    Profiles().DeleteProfile(L"Anna");
    auto& welcome = Make<GUIWelcomeWindow>();
    welcome.Show(GameFramework::ScreenLoading);
    ASSERT_TRUE(ComeIn(welcome));
    TypeAndEnter(" Ann ");
    EXPECT_EQ(Codes(&welcome), std::vector<int>{GameFramework::ResultToMainMenu});
    EXPECT_EQ(ProfileNames(), std::vector<std::wstring>{L"Ann"});
    EXPECT_EQ(CurrentName(), L"Ann");
    // The cancel button is clicked after ENTER has already posted its result. The result code then
    // changes to the exit.
    ClickTogether({welcome.GetInput().GetCancel()});
    EXPECT_EQ(welcome.GetResultCode(), GameFramework::ResultToExit) << "cancel leads to the exit";
    EXPECT_TRUE(UnknownControls().empty());
}

TEST_F(ProfileScreensTest, WelcomeWithAnExistingNameSelectsThatProfile) {
    Profiles().SelectProfile(Profiles().CreateProfile(L"Bob"), true);
    auto& welcome = Make<GUIWelcomeWindow>();
    welcome.Show(GameFramework::ScreenLoading);
    ASSERT_TRUE(ComeIn(welcome));
    // "anna" matches the existing "Anna" regardless of case. The profile is selected instead of
    // created, and it keeps its stored capital letter.
    TypeAndEnter("anna");
    EXPECT_EQ(LastResult(&welcome), GameFramework::ResultToMainMenu);
    EXPECT_EQ(ProfileNames(), (std::vector<std::wstring>{L"Anna", L"Bob"}));
    EXPECT_EQ(CurrentName(), L"Anna");
}

TEST_F(ProfileScreensTest, BlanksKeepConfirmDisabledAndEnterDoesNothing) {
    auto& created = Make<GUINewProfileWindow>();
    created.Open(GameFramework::ScreenProfiles, true);
    ASSERT_TRUE(ComeIn(created));
    // Three spaces trim to nothing, so no profile can be made from them.
    TypeAndEnter("   ");
    EXPECT_EQ(created.GetInput().GetConfirm()->state, QuenzaEngine::GUIButtonDisabled);
    EXPECT_TRUE(ResultsOf(&created).empty());
    EXPECT_EQ(ProfileNames(), std::vector<std::wstring>{L"Anna"});
    // A name enables it again.
    driver->Type("x");
    // After one character and three frames the confirm button is enabled again.
    RunFrames(3);
    EXPECT_NE(created.GetInput().GetConfirm()->state, QuenzaEngine::GUIButtonDisabled);
}

TEST_F(ProfileScreensTest, TheEditBoxKeepsItsMaximumOfTwentyCharacters) {
    auto& created = Make<GUINewProfileWindow>();
    created.Open(GameFramework::ScreenProfiles, true);
    ASSERT_TRUE(ComeIn(created));
    // Of the 26 letters typed, the box keeps the first twenty, a to t, and that is the name the
    // new profile gets.
    TypeAndEnter("abcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(LastResult(&created), GameFramework::ResultToProfiles);
    EXPECT_EQ(CurrentName(), L"abcdefghijklmnopqrst");
}

TEST_F(ProfileScreensTest, ATakenNameGoesToTheNoticeAndBackWithTheTextKept) {
    auto& created = Make<GUINewProfileWindow>();
    auto& conflict = Add(std::make_unique<GUIProfileNameConflictWindow>(Audio(), &Data(), &Tools(),
                                                                        &Menus(), Parent()));
    created.Open(GameFramework::ScreenProfiles, true);
    ASSERT_TRUE(ComeIn(created));
    // "anna" clashes with "Anna", so the screen posts the conflict result and no profile is added.
    TypeAndEnter("anna");
    EXPECT_EQ(LastResult(&created), GameFramework::ResultToNameConflict);
    EXPECT_EQ(ProfileNames(), std::vector<std::wstring>{L"Anna"});

    created.Hide();
    conflict.Show(GameFramework::ScreenNewProfile);
    ASSERT_TRUE(ComeIn(conflict));
    driver->Tap(DIK_RETURN);
    RunFrames(2);
    EXPECT_EQ(LastResult(&conflict), GameFramework::ResultToNewProfile);
    // From the rename screen the notice leads back there.
    ClickTogether({});
    // The notice's button leads back to whichever screen was passed as its opener, here the rename
    // screen.
    conflict.Show(GameFramework::ScreenRenameProfile);
    ClickTogether({conflict.GetButton("window_profile_name_conflict/window/button_0")});
    EXPECT_EQ(conflict.GetResultCode(), GameFramework::ResultToRenameProfile);

    conflict.Hide();
    // Reopened with false and the conflict notice as opener, the box still holds the text typed
    // before the notice.
    created.Open(GameFramework::ScreenProfileNameConflict, false);
    ASSERT_TRUE(ComeIn(created));
    EXPECT_EQ(created.GetInput().GetEditBox()->text, L"anna");
    EXPECT_TRUE(UnknownControls().empty());
}

TEST_F(ProfileScreensTest, RenamingToTheSameNameInAnotherCaseKeepsTheName) {
    Profiles().CreateProfile(L"Bob");
    auto& rename = Make<GUIRenameProfileWindow>();
    rename.Open(GameFramework::ScreenProfiles, true, L"Anna");
    ASSERT_TRUE(ComeIn(rename));
    EXPECT_EQ(rename.GetInput().GetEditBox()->text, L"Anna");
    // END then four backspaces erase the four characters of "Anna" before "ANNA" is typed.
    driver->Tap(DIK_END);
    RunFrames(2);
    for (int i = 0; i < 4; ++i) {
        driver->Tap(DIK_BACK);
        RunFrames(2);
    }
    TypeAndEnter("ANNA");
    EXPECT_EQ(LastResult(&rename), GameFramework::ResultToProfiles);
    // Renaming a profile to its own name in another case is no conflict, and the stored name stays
    // "Anna".
    EXPECT_EQ(ProfileNames(), (std::vector<std::wstring>{L"Anna", L"Bob"}));

    // Another profile's name is refused; a new one renames.
    const struct {
        std::wstring name;
        int result;
        std::vector<std::wstring> names;
    } cases[] = {
        {L"bob", GameFramework::ResultToNameConflict, {L"Anna", L"Bob"}},
        {L"Cleo", GameFramework::ResultToProfiles, {L"Bob", L"Cleo"}},
    };
    // Each case reopens the screen on "Anna" and sets the text directly. "bob" clashes with "Bob",
    // so nothing changes. "Cleo" replaces "Anna", and the expected list then puts Cleo after Bob.
    for (const auto& c : cases) {
        rename.Open(GameFramework::ScreenProfiles, true, L"Anna");
        rename.GetInput().GetEditBox()->SetText(c.name);
        ClickTogether({rename.GetInput().GetConfirm()});
        EXPECT_EQ(rename.GetResultCode(), c.result);
        EXPECT_EQ(ProfileNames(), c.names);
    }
    EXPECT_TRUE(UnknownControls().empty());
}

TEST_F(ProfileScreensTest, CancelOfTheNewProfileScreenDependsOnTheProfiles) {
    auto& created = Make<GUINewProfileWindow>();
    created.Open(GameFramework::ScreenProfiles, true);
    ASSERT_TRUE(ComeIn(created));
    GUITools::GUITextControl* caption =
        created.GetTextControl("window_new_profile/window/button_0/title");
    // The caption is compared by its source key, not by its displayed text.
    EXPECT_EQ(caption->GetSourceText(), "common/cancel");
    ClickTogether({created.GetInput().GetCancel()});
    EXPECT_EQ(created.GetResultCode(), GameFramework::ResultToProfiles);

    Profiles().DeleteProfile(L"Anna");
    // With no profile left, reopening switches the cancel caption to the exit text, and cancel
    // then posts the exit result.
    created.Open(GameFramework::ScreenDeleteProfile, true);
    EXPECT_EQ(caption->GetSourceText(), "common/exit");
    RunFrames(2);
    Click(created.GetInput().GetCancel());
    EXPECT_EQ(LastResult(&created), GameFramework::ResultToExit);
}

TEST_F(ProfileScreensTest, CancelAndEnterInOneFrameConfirm) {
    auto& created = Make<GUINewProfileWindow>();
    created.Open(GameFramework::ScreenProfiles, true);
    ASSERT_TRUE(ComeIn(created));
    driver->Type("Zoe");
    RunFrames(4);
    driver->Tap(DIK_RETURN);
    // RETURN and cancel land in the same frame, and confirming wins: "Zoe" is created and current.
    ClickTogether({created.GetInput().GetCancel()});
    EXPECT_EQ(created.GetResultCode(), GameFramework::ResultToProfiles);
    EXPECT_EQ(CurrentName(), L"Zoe");
}

TEST_F(ProfileScreensTest, MarkupInANameNeitherCrashesNorHangs) {
    auto& welcome = Make<GUIWelcomeWindow>();
    auto& menu = Make<GUIMainMenuWindow>();
    Profiles().DeleteProfile(L"Anna");
    welcome.Show(GameFramework::ScreenLoading);
    ASSERT_TRUE(ComeIn(welcome));
    // The text looks like markup, but it is stored verbatim. Ten frames of the main menu, which
    // shows it, must run without a crash or a hang.
    TypeAndEnter("{rule color(1 0 0 1)");
    EXPECT_EQ(CurrentName(), L"{rule color(1 0 0 1)");
    welcome.Hide();
    menu.Show(GameFramework::ScreenWelcome);
    EXPECT_TRUE(ComeIn(menu));
    RunFrames(10);
}

class ProfileListTest : public ProfileScreensTest {
protected:
    // "Anna" already exists, so only count − 1 profiles are created, P1 to P(count − 1). For
    // example, AddProfiles(10) leaves Anna and P1 to P9, ten in all.
    void AddProfiles(int count) {
        for (int i = 1; i < count; ++i) {
            Profiles().CreateProfile(L"P" + std::to_wstring(i));
        }
    }
    std::vector<std::wstring> Rows(GUIProfilesWindow& list) {
        std::vector<std::wstring> rows;
        // Only visible rows are collected, in row order, so rows left empty by a short list drop
        // out.
        for (int row = 0; row < GUIProfilesWindow::kRowCount; ++row) {
            if (list.GetRowButton(row)->visible) {
                rows.push_back(DisplayOf(list.GetRowTitle(row)));
            }
        }
        return rows;
    }
};

TEST_F(ProfileListTest, OneProfileShowsOneDisabledRowAndNoScroll) {
    auto& list = Make<GUIProfilesWindow>();
    list.Show(GameFramework::ScreenMainMenu);
    ASSERT_TRUE(ComeIn(list));
    RunFrames(2);
    EXPECT_EQ(Rows(list), std::vector<std::wstring>{L"Anna"});
    // The current profile's row is disabled and uses the "common_1" font. One profile needs no
    // scrolling.
    EXPECT_EQ(list.GetRowButton(0)->state, QuenzaEngine::GUIButtonDisabled);
    EXPECT_EQ(list.GetRowTitle(0)->GetFontName(), "common_1");
    EXPECT_FALSE(list.GetProfileScroll()->IsEnabled());
    EXPECT_TRUE(UnknownControls().empty());
}

TEST_F(ProfileListTest, TenProfilesScrollThroughTheNames) {
    AddProfiles(10);
    Profiles().SelectProfile(Profiles().FindProfile(L"P5"), false);
    auto& list = Make<GUIProfilesWindow>();
    list.Show(GameFramework::ScreenMainMenu);
    ASSERT_TRUE(ComeIn(list));
    RunFrames(2);
    // The current profile first, the others in the manager's order.
    const std::vector<std::wstring> names = {L"P5", L"Anna", L"P1", L"P2", L"P3",
                                             L"P4", L"P6",   L"P7", L"P8", L"P9"};
    EXPECT_EQ(list.GetNames(), names);
    // Eight rows are visible. Ten names over eight rows give three scroll positions, 0 to 2, and
    // position 2 shows names 2 to 9.
    EXPECT_EQ(Rows(list), std::vector<std::wstring>(names.begin(), names.begin() + 8));
    EXPECT_EQ(list.GetProfileScroll()->GetValueCount(), 3u);
    EXPECT_TRUE(list.GetProfileScroll()->IsEnabled());
    list.GetProfileScroll()->SetPosition(2);
    RunFrames(1);
    EXPECT_EQ(Rows(list), std::vector<std::wstring>(names.begin() + 2, names.end()));
}

TEST_F(ProfileListTest, ARowClickSelectsAndSavesWithoutReordering) {
    AddProfiles(3);
    auto& list = Make<GUIProfilesWindow>();
    list.Show(GameFramework::ScreenMainMenu);
    ASSERT_TRUE(ComeIn(list));
    RunFrames(2);
    const std::filesystem::path listFile = driver->GetFolder().Native("save") / "profiles.pmf";
    // The list file is removed first, so its existence after the click shows that selecting saved
    // it.
    std::filesystem::remove(listFile);
    Click(list.GetRowButton(2));
    EXPECT_EQ(CurrentName(), L"P2");
    EXPECT_TRUE(std::filesystem::exists(listFile));
    RunFrames(1);
    // The rows keep the order they had when the list opened. Only the disabled row and the font
    // move to the newly selected P2.
    EXPECT_EQ(Rows(list), (std::vector<std::wstring>{L"Anna", L"P1", L"P2"}));
    EXPECT_EQ(list.GetRowButton(2)->state, QuenzaEngine::GUIButtonDisabled);
    EXPECT_EQ(list.GetRowTitle(2)->GetFontName(), "common_1");
    EXPECT_NE(list.GetRowButton(0)->state, QuenzaEngine::GUIButtonDisabled);
    EXPECT_NE(list.GetRowTitle(0)->GetFontName(), "common_1");
}

TEST_F(ProfileListTest, TheEmptyFirstRowWithoutACurrentProfileIgnoresItsClick) {
    AddProfiles(2);
    Profiles().SelectProfile(nullptr, false);
    auto& list = Make<GUIProfilesWindow>();
    list.Show(GameFramework::ScreenMainMenu);
    ASSERT_TRUE(ComeIn(list));
    RunFrames(2);
    const std::filesystem::path listFile = driver->GetFolder().Native("save") / "profiles.pmf";
    std::filesystem::remove(listFile);
    // With no current profile, row 0 selects and saves nothing, and row 1 holds "Anna".
    ClickTogether({list.GetRowButton(0)});
    EXPECT_EQ(Profiles().GetCurrentProfile(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(listFile)) << "no selection, nothing saved";
    ClickTogether({list.GetRowButton(1)});
    EXPECT_EQ(CurrentName(), L"Anna");
}

TEST_F(ProfileListTest, ButtonsPostTheirResultsAndNameTheCurrentProfile) {
    auto& list = Make<GUIProfilesWindow>();
    list.Show(GameFramework::ScreenMainMenu);
    ASSERT_TRUE(ComeIn(list));
    const auto button = [&](const char* name) {
        return list.GetButton(std::string("window_profiles/window/") + name);
    };
    const struct {
        std::vector<const char*> clicked;
        int result;
    } cases[] = {{{"create"}, 6},           {{"rename"}, 7},
                 {{"delete"}, 8},           {{"done"}, 3},
                 {{"create", "delete"}, 8}, {{"create", "rename", "delete", "done"}, 3}};
    for (const auto& c : cases) {
        std::vector<GUIButton*> buttons;
        for (const char* name : c.clicked) {
            buttons.push_back(button(name));
        }
        ClickTogether(buttons);
        EXPECT_EQ(list.GetResultCode(), c.result);
    }
    EXPECT_EQ(list.GetSelectedName(), L"Anna");
}

TEST_F(ProfileListTest, DeletingTheOnlyProfileLeadsToANewOne) {
    auto& remove = Make<GUIDeleteProfileWindow>();
    // With only "Anna" left, confirming with button_1 deletes her, the result leads to the
    // new-profile screen and the manager is empty.
    remove.Open(GameFramework::ScreenProfiles, L"Anna");
    ASSERT_TRUE(ComeIn(remove));
    EXPECT_EQ(DisplayOf(remove.GetPanelText()), L"Delete the player “Anna” for good?");
    RunFrames(2);
    Click(remove.GetButton("window_delete_profile/window/button_1"));
    EXPECT_EQ(LastResult(&remove), GameFramework::ResultToNewProfile);
    EXPECT_TRUE(Profiles().profiles.empty());
    EXPECT_TRUE(UnknownControls().empty());
}

class RussianProfileListTest : public ProfileListTest {
protected:
    // The language is set in the constructor, before any test body runs, so the screen picks up
    // the Russian texts.
    RussianProfileListTest() { language = "ru"; }
};

// The question quotes the name as the Russian texts quote.
TEST_F(RussianProfileListTest, TheDeleteQuestionQuotesTheNameInGuillemets) {
    auto& remove = Make<GUIDeleteProfileWindow>();
    remove.Open(GameFramework::ScreenProfiles, L"Clara");
    ASSERT_TRUE(ComeIn(remove));
    EXPECT_EQ(DisplayOf(remove.GetPanelText()), L"Удалить игрока «Clara» навсегда?");
}

TEST_F(ProfileListTest, DeletingOneOfTwoLeavesTheOtherCurrentAndReturnsToTheList) {
    // Two profiles, Anna and P1. After Anna is deleted, P1 is the only profile and becomes
    // current.
    AddProfiles(2);
    auto& remove = Make<GUIDeleteProfileWindow>();
    remove.Open(GameFramework::ScreenProfiles, L"Anna");
    ASSERT_TRUE(ComeIn(remove));
    RunFrames(2);
    Click(remove.GetButton("window_delete_profile/window/button_1"));
    EXPECT_EQ(LastResult(&remove), GameFramework::ResultToProfiles);
    EXPECT_EQ(ProfileNames(), std::vector<std::wstring>{L"P1"});
    EXPECT_EQ(CurrentName(), L"P1");
}

TEST_F(ProfileListTest, DeletingOneOfSeveralReturnsToTheListHeadedByTheNewCurrent) {
    AddProfiles(3);
    auto& remove = Make<GUIDeleteProfileWindow>();
    auto& list = Make<GUIProfilesWindow>();
    remove.Open(GameFramework::ScreenProfiles, L"Anna");
    ASSERT_TRUE(ComeIn(remove));
    // button_0 alone cancels and deletes nothing. Clicked together with button_1, the deletion
    // still happens.
    ClickTogether({remove.GetButton("window_delete_profile/window/button_0")});
    EXPECT_EQ(remove.GetResultCode(), GameFramework::ResultToProfiles);
    EXPECT_EQ(ProfileNames().size(), 3u) << "cancel deletes nothing";
    ClickTogether({remove.GetButton("window_delete_profile/window/button_0"),
                   remove.GetButton("window_delete_profile/window/button_1")});
    EXPECT_EQ(remove.GetResultCode(), GameFramework::ResultToProfiles);
    EXPECT_EQ(ProfileNames(), (std::vector<std::wstring>{L"P1", L"P2"}));
    remove.Hide();
    list.Show(GameFramework::ScreenDeleteProfile);
    ASSERT_TRUE(ComeIn(list));
    RunFrames(1);
    // Reopened after the deletion, the list is headed by the new current profile, P1.
    EXPECT_EQ(Rows(list), (std::vector<std::wstring>{CurrentName(), L"P2"}));
    EXPECT_EQ(CurrentName(), L"P1");
}

}  // namespace
}  // namespace Mirabon::Testing
