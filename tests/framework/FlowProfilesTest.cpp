// The routes between the profile screens: each result hides its screen and
// shows or opens the next with its own opener id and the name or start the
// next screen needs.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/ProfileBase.h"
#include "framework/ProfileManagerBase.h"
#include "framework/testgame/TestGame.h"

namespace GameFramework::TestGame {
namespace {

// Drives the profile screens in a running test game: a result is posted on the shown screen,
// frames run until the next screen shows, and the screen events logged since the post are
// compared. Walk checks that each step's screen is shown before it posts, so a route that ends on
// the wrong screen fails at the next step. Between walks, As casts a named screen to its window
// class so a test can read what the route handed over. This covers whether the new profile screen
// starts afresh and which name the rename and delete screens hold.
struct Step {
    const char* screen;
    int result;
    const char* next;       // the screen shown or opened
    const char* shownWith;  // "show next 10" or "open next 10"
};

class FlowProfilesTest : public ::testing::Test {
protected:
    // Walks the steps from the screen shown now; each step's events must be
    // the hide of its screen and then the next screen's show or open.
    void Walk(const std::vector<Step>& steps) {
        for (const Step& step : steps) {
            // Puts the screen and result into every failure message, so a failure inside the loop
            // shows which step of the route broke.
            SCOPED_TRACE(std::string(step.screen) + " " + std::to_string(step.result));
            ASSERT_TRUE(run.Game().Screen(step.screen).IsShown());
            // The log length is marked before the post so that only this step's events are
            // compared; the next screen then has three frames to show.
            const std::size_t from = run.Log().events.size();
            run.Game().Screen(step.screen).PostOnUpdate(step.result);
            ASSERT_TRUE(run.RunUntilShown(step.next, 3));
            EXPECT_EQ(
                run.Log().Texts(from),
                (std::vector<std::string>{"hide " + std::string(step.screen), step.shownWith}));
        }
    }
    template <class Screen>
    Screen& As(const std::string& name) {
        // A reference cast throws std::bad_cast when the screen is not of that class, so a wrong
        // screen type fails the test instead of yielding a null pointer.
        return dynamic_cast<Screen&>(run.Game().Screen(name));
    }

    GameRun run;
};

TEST_F(FlowProfilesTest, FromTheProfileListToEveryProfileScreenAndBack) {
    ASSERT_NO_FATAL_FAILURE(run.CreateProfile(L"Anna"));
    ASSERT_NO_FATAL_FAILURE(Walk({
        {"main_menu", ResultToProfiles, "profiles", "show profiles 6"},
        {"profiles", ResultToNewProfile, "new_profile", "open new_profile 10"},
    }));
    EXPECT_TRUE(As<GUINewProfileWindowBase>("new_profile").IsStartAfresh());
    ASSERT_NO_FATAL_FAILURE(Walk({
        {"new_profile", ResultToNameConflict, "name_conflict", "show name_conflict 11"},
        {"name_conflict", ResultToNewProfile, "new_profile", "open new_profile 14"},
    }));
    EXPECT_FALSE(As<GUINewProfileWindowBase>("new_profile").IsStartAfresh())
        << "back from the conflict the typed name stays";

    // The rename and delete screens take their name from the profile list's selection, so the
    // selection is set before the routes that open them.
    As<GUIProfilesWindowBase>("profiles").SetSelectedName(L"Anna");
    ASSERT_NO_FATAL_FAILURE(Walk({
        {"new_profile", ResultToProfiles, "profiles", "show profiles 11"},
        {"profiles", ResultToRenameProfile, "rename_profile", "open rename_profile 10"},
    }));
    EXPECT_EQ(As<GUIRenameProfileWindowBase>("rename_profile").GetOldName(), L"Anna");
    // The rename screen is already open with "Anna", so changing the selection here tests that the
    // conflict route does not reread it.
    As<GUIProfilesWindowBase>("profiles").SetSelectedName(L"Other");
    ASSERT_NO_FATAL_FAILURE(Walk({
        {"rename_profile", ResultToNameConflict, "name_conflict", "show name_conflict 12"},
        {"name_conflict", ResultToRenameProfile, "rename_profile", "open rename_profile 14"},
    }));
    EXPECT_EQ(As<GUIRenameProfileWindowBase>("rename_profile").GetOldName(), L"Anna")
        << "back from the conflict the profile to rename stays";

    ASSERT_NO_FATAL_FAILURE(Walk({
        {"rename_profile", ResultToProfiles, "profiles", "show profiles 12"},
        {"profiles", ResultToDeleteProfile, "delete_profile", "open delete_profile 10"},
    }));
    EXPECT_EQ(As<GUIDeleteProfileWindowBase>("delete_profile").GetName(), L"Other");
    // The delete screen opens twice with the same number from the profile list, while leaving it
    // for a new profile shows that route's own number.
    ASSERT_NO_FATAL_FAILURE(Walk({
        {"delete_profile", ResultToProfiles, "profiles", "show profiles 13"},
        {"profiles", ResultToDeleteProfile, "delete_profile", "open delete_profile 10"},
        {"delete_profile", ResultToNewProfile, "new_profile", "open new_profile 13"},
    }));
    EXPECT_TRUE(As<GUINewProfileWindowBase>("new_profile").IsStartAfresh());
    // Arriving from the exit question, the new profile screen does not start afresh, unlike when
    // it is opened from the profile list.
    ASSERT_NO_FATAL_FAILURE(Walk({
        {"new_profile", ResultToExit, "exit", "show exit 11"},
        {"exit", ResultToNewProfile, "new_profile", "open new_profile 5"},
    }));
    EXPECT_FALSE(As<GUINewProfileWindowBase>("new_profile").IsStartAfresh());
    ASSERT_NO_FATAL_FAILURE(Walk({
        {"new_profile", ResultToProfiles, "profiles", "show profiles 11"},
        {"profiles", ResultToMainMenu, "main_menu", "show main_menu 10"},
    }));
}

TEST_F(FlowProfilesTest, TheWelcomeScreenLeadsToTheExitQuestionAndBack) {
    // No profile is created in this test, so a fresh start reaches the welcome screen; the
    // helper's default frame count is used.
    ASSERT_TRUE(run.RunUntilShown("welcome"));
    ASSERT_NO_FATAL_FAILURE(Walk({
        {"welcome", ResultToExit, "exit", "show exit 4"},
        {"exit", ResultToWelcome, "welcome", "show welcome 5"},
        {"welcome", ResultToExit, "exit", "show exit 4"},
        {"exit", ResultToMainMenu, "main_menu", "show main_menu 5"},
    }));
}

}  // namespace
}  // namespace GameFramework::TestGame
