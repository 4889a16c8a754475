/*
 * Tests the menu queue, in which one active slot holds the shown menu window. A window whose show
 * arrives while another holds the slot waits, and a hidden window keeps the slot until its panel
 * has faded out. Each test drives whole frames through the bench's RunFrames, RunSeconds and
 * RunUntil. It then reads the window's IsShown, IsShowPending and root visibility and compares
 * them with Menus().GetActiveWindow(). The last two tests check how publisher logos set the logo
 * controls and which cull flags the panel model ends up with.
 */
#include <gtest/gtest.h>

#include "engine/graphics/Model.h"
#include "engine/graphics/ShaderUser.h"
#include "engine/gui/GUIWindow.h"
#include "game/windows/GUIMenuWindow.h"
#include "game/windows/GameSoundIds.h"
#include "guitools/GUIWindowControl.h"
#include "tests/game/support/ScreenBench.h"

namespace Mirabon::Testing {
namespace {

using MenuWindowTest = ScreenBench;

// The root window stays visible while a hidden window fades out, even though IsShown is already
// false, so this tells when a window has really left the screen.
bool RootVisible(const GUIMenuWindow& window) {
    return window.GetRootWindow()->visible;
}

class MenuQueueTest : public ScreenBench {
protected:
    // Shows the screen and runs until it has appeared and its panel is steady.
    void Appear(PlainMenuScreen& screen) {
        screen.Show(GameFramework::ScreenMainMenu);
        ASSERT_TRUE(RunUntil([&] { return screen.IsShown(); }, 1.0));
        // Waiting the whole fade plus a 0.1 s margin means later frame counts start from a panel
        // that has finished appearing.
        RunSeconds(kPanelFadeSeconds + 0.1);
    }
};

TEST_F(MenuQueueTest, AScreenChangeBringsTheNewWindowInTheFrameTheOldOneHasGone) {
    PlainMenuScreen& menu = AddPlain(kPlainWindowA);
    PlainMenuScreen& profiles = AddPlain(kPlainWindowB);
    Appear(menu);
    EXPECT_EQ(Menus().GetActiveWindow(), &menu);

    menu.Hide();
    profiles.Show(GameFramework::ScreenMainMenu);
    EXPECT_FALSE(menu.IsShown()) << "hiding counts as not shown at once";
    int menuGone = 0;
    int profilesIn = 0;
    // Frames are counted from 1, and the loop ends on the first frame that profiles' root is
    // visible, or after 60 frames.
    for (int frame = 1; frame <= 60 && profilesIn == 0; ++frame) {
        RunFrames(1);
        if (menuGone == 0 && !RootVisible(menu)) {
            menuGone = frame;
        }
        if (RootVisible(profiles)) {
            profilesIn = frame;
        }
        // Checked on every frame: profiles may report shown only once menu's root has gone.
        EXPECT_FALSE(profiles.IsShown() && menuGone == 0);
    }
    // A value above 1 means the old root was still visible after the first frame, so the hand-over
    // really waited on the fade.
    ASSERT_GT(menuGone, 1) << "the panel's fade-out holds the old window";
    EXPECT_EQ(profilesIn, menuGone);
    EXPECT_EQ(Menus().GetActiveWindow(), &profiles);
}

// second's Show is called first, yet first takes the slot, so the order the windows were added
// decides, not the order of the Show calls.
TEST_F(MenuQueueTest, OfTwoWindowsShownInOneFrameTheOneMadeFirstComesIn) {
    PlainMenuScreen& first = AddPlain(kPlainWindowA);
    PlainMenuScreen& second = AddPlain(kPlainWindowB);
    second.Show(GameFramework::ScreenMainMenu);
    first.Show(GameFramework::ScreenMainMenu);
    RunSeconds(1.0);
    EXPECT_TRUE(first.IsShown());
    EXPECT_FALSE(second.IsShown()) << "waits while the slot is taken";
    EXPECT_FALSE(RootVisible(second));
    // The refused show is kept as a pending request rather than dropped, which is why hiding first
    // is enough to bring second in.
    EXPECT_TRUE(second.IsShowPending());

    first.Hide();
    ASSERT_TRUE(RunUntil([&] { return second.IsShown(); }, 1.0));
    EXPECT_FALSE(RootVisible(first));
    EXPECT_EQ(Menus().GetActiveWindow(), &second);
}

TEST_F(MenuQueueTest, AShowTakenBackInTheSameFrameNeverTakesTheSlot) {
    PlainMenuScreen& fleeting = AddPlain(kPlainWindowA);
    PlainMenuScreen& next = AddPlain(kPlainWindowB);
    fleeting.Show(GameFramework::ScreenMainMenu);
    fleeting.Hide();
    next.Show(GameFramework::ScreenMainMenu);
    RunFrames(1);
    // Because fleeting's Show and Hide fell in the same frame, next takes the slot in the very
    // first frame.
    EXPECT_EQ(Menus().GetActiveWindow(), &next);
    RunSeconds(0.5);
    EXPECT_TRUE(next.IsShown());
    // ActiveByFrame holds the active window of every frame run so far, so this proves fleeting
    // never held the slot even briefly.
    for (const GUIMenuWindow* active : ActiveByFrame()) {
        EXPECT_NE(active, &fleeting);
    }
    EXPECT_FALSE(RootVisible(fleeting));
}

TEST_F(MenuQueueTest, IsShownIsFalseWhileWaitingAndWhileHiding) {
    PlainMenuScreen& menu = AddPlain(kPlainWindowA);
    PlainMenuScreen& waiting = AddPlain(kPlainWindowB);
    Appear(menu);
    waiting.Show(GameFramework::ScreenMainMenu);
    RunFrames(3);
    // The show stays requested across frames while the slot is taken.
    EXPECT_TRUE(waiting.IsShowRequested());
    EXPECT_FALSE(waiting.IsShown());

    menu.Hide();
    RunFrames(1);
    EXPECT_TRUE(RootVisible(menu)) << "still fading out";
    EXPECT_FALSE(menu.IsShown());
}

TEST_F(MenuQueueTest, AWindowWithoutPanelOrTitleReleasesTheSlotInTheFirstPassAfterItsHide) {
    // kBareWindow has no panel, title or animated panel, so nothing has to fade and its hide can
    // free the slot at once.
    PlainMenuScreen& bare = AddPlain(kBareWindow);
    EXPECT_EQ(bare.GetPanel(), nullptr);
    EXPECT_EQ(bare.GetTitle(), nullptr);
    EXPECT_EQ(bare.GetAnimatedPanel(), nullptr);
    bare.Show(GameFramework::ScreenMainMenu);
    RunFrames(2);
    EXPECT_TRUE(bare.IsShown());
    EXPECT_TRUE(Sounds().PlayedSounds().empty()) << "no panel, no appear sound";
    bare.Hide();
    RunFrames(1);
    // One frame after Hide the queue is already idle.
    EXPECT_TRUE(Menus().IsIdle());
    EXPECT_FALSE(RootVisible(bare));
}

TEST_F(MenuQueueTest, ShowingAShownWindowAgainReplaysItsShowInPlace) {
    PlainMenuScreen& menu = AddPlain(kPlainWindowA);
    Appear(menu);
    EXPECT_EQ(Sounds().PlayedSounds(), std::vector<int>{SoundWindowAppear});
    // Showing the active, shown window again replays its show rather than queueing a second entry.
    menu.Show(GameFramework::ScreenMainMenu);
    RunSeconds(0.5);
    EXPECT_EQ(Sounds().PlayedSounds(), (std::vector<int>{SoundWindowAppear, SoundWindowAppear}))
        << "a second show of a shown window plays the sound again";
    menu.Hide();
    RunFrames(2);
    // After two frames the hidden window is still fading and still holds the slot, so the new show
    // is pending only until the next pass.
    menu.Show(GameFramework::ScreenMainMenu);
    EXPECT_TRUE(menu.IsShowPending());
    RunFrames(1);
    EXPECT_FALSE(menu.IsShowPending()) << "still the active one: no wait";
    EXPECT_TRUE(menu.IsShown());
    RunSeconds(1.0);
    EXPECT_TRUE(menu.GetPanel()->IsShown());
    EXPECT_EQ(Menus().GetActiveWindow(), &menu);
}

TEST_F(MenuWindowTest, OnlyTheSecondLogoShowsAndTheFirstIsDisabled) {
    QuenzaEngine::ShaderUser* logo = Data().GetShaderUser("ui/characters/owner_hello");
    // A null entry disables its logo control, while a set entry is enabled and takes that logo's
    // shader.
    Data().publisherLogos[0] = nullptr;
    Data().publisherLogos[1] = logo;
    PlainMenuScreen& menu = AddPlain(kPlainWindowA);
    const std::string name = kPlainWindowA;
    EXPECT_FALSE(menu.IsControlEnabled(name + "/logo_additional_0"));
    EXPECT_TRUE(menu.IsControlEnabled(name + "/logo_additional_1"));
    const QuenzaEngine::ShaderUser* shown =
        menu.GetWindowControl(name + "/logo_additional_1")->GetWindow()->GetShaderUser();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetShader(), logo->GetShader());
    menu.Show(GameFramework::ScreenMainMenu);
    RunSeconds(0.5);
    EXPECT_FALSE(menu.GetWindowControl(name + "/logo_additional_0")->GetWindow()->visible);
    EXPECT_TRUE(menu.GetWindowControl(name + "/logo_additional_1")->GetWindow()->visible);
}

TEST_F(MenuWindowTest, ThePanelIsDrawnWithFaceCullingOff) {
    // The cull flag is set on the data's panel model before the window is made, so this shows the
    // window clears it.
    Data().GetModel("ui/menu/panel")->SetFlags(QuenzaEngine::ModelCullCounterClockwise);
    PlainMenuScreen& menu = AddPlain(kPlainWindowA);
    const std::uint32_t flags = menu.GetPanel()->GetWindow()->model->GetFlags();
    // The cull flags and the two-pass flag must all be clear on the window's panel model.
    EXPECT_EQ(flags & (QuenzaEngine::ModelCullClockwise | QuenzaEngine::ModelCullCounterClockwise |
                       QuenzaEngine::ModelTwoPass),
              0u);
}

}  // namespace
}  // namespace Mirabon::Testing
