// The in-game menu and the dialogs over a day (pause, quit, restart, leave)
// on the sample data's descriptions, with the cover they change the scene behind.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/Config.h"
#include "engine/graphics/Model.h"
#include "engine/gui/GUICheckBox.h"
#include "engine/gui/GUIScroll.h"
#include "engine/gui/GUIWindow.h"
#include "game/app/GUIGameLogicGameExitWindow.h"
#include "game/app/GUIGameLogicMenuExitWindow.h"
#include "game/app/GUIGameLogicMenuWindow.h"
#include "game/app/GUIGameLogicPauseWindow.h"
#include "game/app/GUIGameLogicRestartWindow.h"
#include "game/app/GUIScreenCover.h"
#include "game/app/GameLogicBackdrop.h"
#include "guitools/GUIWindowControl.h"
#include "platform/DirectInput.h"
#include "tests/game/app/MenuBench.h"

namespace Mirabon::Testing {
namespace {

using GameFramework::ScreenGameLogic;
using QuenzaEngine::Config;
using QuenzaEngine::GUIButton;
using QuenzaEngine::TestSupport::FrameDriverOptions;

// The backdrop controls of a window.
std::vector<GUITools::GUIControl*> Backdrops(const GUITools::GUIWindowBase& window) {
    // ForEachControlNamed hands over each control carrying the backdrop name, so the count tells
    // the tests whether a window's description holds one backdrop, none or several; the menu test
    // asserts exactly one before it uses front().
    std::vector<GUITools::GUIControl*> found;
    ForEachControlNamed(window, kGameLogicBackdrop,
                        [&](GUITools::GUIControl& control) { found.push_back(&control); });
    return found;
}

// True when the panel model's flags include ModelCullCounterClockwise; the menu is expected to
// cull when opened from the day and not when it is reopened from the restart or leave dialog.
bool Culls(const GUIMenuWindow& window) {
    return (window.GetPanel()->GetWindow()->model->GetFlags() &
            QuenzaEngine::ModelCullCounterClockwise) != 0;
}

// The own name is what follows the last slash, and the whole string when there is none:
// "w/background_game_logic_animated/frame" gives "frame".
TEST(ControlOwnName, IsTheLastSegmentOfTheFullName) {
    EXPECT_EQ(OwnControlName("w/window/background_game_logic_animated"),
              "background_game_logic_animated");
    EXPECT_EQ(OwnControlName("background_game_logic_animated"), "background_game_logic_animated");
    EXPECT_EQ(OwnControlName("w/background_game_logic_animated/frame"), "frame");
}

class DayDialogsTest : public MenuBench {
protected:
    // Set in the constructor so the loopback sound option is already in place when
    // MenuBench::SetUp runs.
    DayDialogsTest() { driverOptions.sound = FrameDriverOptions::Sound::Loopback; }
    void SetUp() override {
        MenuBench::SetUp();
        // Every test starts with no mode change waiting; the Alt+Enter test reads this flag
        // turning to not idle as the sign that the box raised a change.
        Config::GetInstance()->SetCommandIdle("v_window_change_mode", true);
    }
    // Builds a dialog on the bench's audio, data, tools and menus under its parent; the unique_ptr
    // goes to Add, and the returned reference stays valid for the rest of the test.
    template <class Screen>
    Screen& Make() {
        return Add(std::make_unique<Screen>(Audio(), &Data(), &Tools(), &Menus(), Parent()));
    }
    // The in-game menu also takes the profiles, which it needs to store the volumes it changes.
    GUIGameLogicMenuWindow& Menu() {
        return Add(std::make_unique<GUIGameLogicMenuWindow>(Audio(), &Profiles(), &Data(), &Tools(),
                                                            &Menus(), Parent()));
    }
    // Finds a button by its full name, "<window name>/window/button_<index>", so index 1 on the
    // menu is the control named by the window's name followed by "/window/button_1".
    static GUIButton* Button(GUIMenuWindow& window, int index) {
        return window.GetButton(window.GetWindowName() + "/window/button_" + std::to_string(index));
    }
};

TEST_F(DayDialogsTest, TheMenuFromTheHudFadesTheCafeInAndAtFullStrengthWhenReopened) {
    GUIGameLogicMenuWindow& menu = Menu();
    ASSERT_EQ(Backdrops(menu).size(), 1u);
    GUITools::GUIControl& backdrop = *Backdrops(menu).front();
    menu.Show(ScreenGameLogic);
    // A show speed of 1.5 fills the fader in about two thirds of a second, so after 0.3 s it
    // should be near 0.45, inside the bounds checked below, and after 0.8 s in all it is held at
    // full.
    EXPECT_EQ(backdrop.GetShowSpeed(), 1.5f);
    EXPECT_EQ(menu.GetTitle()->GetFadeOffset(), 0.0f);
    EXPECT_TRUE(Culls(menu));
    RunSeconds(0.3);
    EXPECT_GT(backdrop.GetFaderValue(), 0.2f);
    EXPECT_LT(backdrop.GetFaderValue(), 0.6f);
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(backdrop.GetFaderValue(), 1.0f);
    // Every control in the description must be one the window knows.
    EXPECT_TRUE(UnknownControls().empty());

    for (int opener :
         {GameFramework::ScreenGameLogicRestart, GameFramework::ScreenGameLogicMenuExit}) {
        // Button 1 is clicked before the hide so the hide follows its result, which keeps the
        // café's backdrop up for the dialog that comes next.
        ClickTogether({Button(menu, 1)});
        menu.Hide();
        RunSeconds(1.0);
        menu.Show(opener);
        // Reopened by one of these dialogs the panel no longer culls, and the backdrop is already
        // at full strength once visible instead of fading in again.
        EXPECT_FALSE(Culls(menu));
        RunUntil([&] { return backdrop.GetWindow()->visible; }, 2.0);
        EXPECT_FLOAT_EQ(backdrop.GetFaderValue(), 1.0f) << opener;
    }
}

// The menu and the restart and leave dialogs keep a leaving title up while
// the next window comes in; every window that shows again after that shows
// its own title at once, not ten seconds later.
TEST_F(DayDialogsTest, TitlesComeBackAtOnceAfterBackingOutOfADialog) {
    GUIGameLogicMenuWindow& menu = Menu();
    auto& restart = Make<GUIGameLogicRestartWindow>();
    auto& leave = Make<GUIGameLogicMenuExitWindow>();
    // A title counts as in sight only when its window is visible and its fader is above 0.9, so a
    // title still waiting out a long fade offset fails the check.
    const auto inSight = [](const GUIMenuWindow& window) {
        const GUITools::GUITextControl* title = window.GetTitle();
        return title != nullptr && title->GetWindow()->visible && title->GetFaderValue() > 0.9f;
    };
    menu.Show(ScreenGameLogic);
    ASSERT_TRUE(ComeIn(menu));
    // dialog and screen point to the same object through two types: the menu type gives the title
    // and buttons, the framework type gives Show and Hide.
    const struct {
        GUIMenuWindow* dialog;
        GameFramework::GUIFrameworkWindow* screen;
        int menuButton;
        int opener;
    } dialogs[] = {{&restart, &restart, 1, GameFramework::ScreenGameLogicRestart},
                   {&leave, &leave, 0, GameFramework::ScreenGameLogicMenuExit}};
    // Each dialog twice: its own title comes back too.
    for (int round = 0; round < 2; ++round) {
        for (const auto& d : dialogs) {
            SCOPED_TRACE(d.dialog->GetWindowName() + " round " + std::to_string(round));
            ClickTogether({Button(menu, d.menuButton)});
            menu.Hide();
            d.screen->Show(GameFramework::ScreenGameLogicMenu);
            // Three seconds is far less than the ten-second title offset a leaving window keeps,
            // so a title held back by that offset makes this wait fail.
            EXPECT_TRUE(RunUntil([&] { return inSight(*d.dialog); }, 3.0));
            // Button 0 backs out of the dialog; the menu is then shown with that dialog as its
            // opener.
            ClickTogether({Button(*d.dialog, 0)});
            d.screen->Hide();
            menu.Show(d.opener);
            EXPECT_TRUE(RunUntil([&] { return inSight(menu); }, 3.0));
        }
    }
}

TEST_F(DayDialogsTest, TheMenuButtonsPostInOrderAndTheHideFollowsTheResult) {
    GUIGameLogicMenuWindow& menu = Menu();
    GUITools::GUIControl& backdrop = *Backdrops(menu).front();
    menu.Show(ScreenGameLogic);
    ASSERT_TRUE(ComeIn(menu));
    const struct {
        std::vector<int> clicked;
        int result;
    } cases[] = {{{0}, 18}, {{1}, 17}, {{2}, 19}, {{0, 1}, 17}, {{0, 1, 2}, 19}};
    for (const auto& c : cases) {
        std::vector<GUIButton*> buttons;
        for (int index : c.clicked) {
            buttons.push_back(Button(menu, index));
        }
        ClickTogether(buttons);
        EXPECT_EQ(menu.GetResultCode(), c.result);
    }
    // Resume: the café fades out with the menu.
    menu.Hide();
    EXPECT_EQ(backdrop.GetFaderMin(), 0.0f);
    EXPECT_EQ(backdrop.GetHideSpeed(), 1.2f);
    EXPECT_EQ(backdrop.GetHideOffset(), 0.0f);
    EXPECT_EQ(menu.GetPanel()->GetHideSpeed(), 0.01f);
    EXPECT_EQ(menu.GetPanel()->GetFaderMin(), 1.0f);
    // Restart: the café stays for the dialog that follows.
    menu.Show(ScreenGameLogic);
    ASSERT_TRUE(ComeIn(menu));
    ClickTogether({Button(menu, 1)});
    menu.Hide();
    // After the restart button the backdrop keeps a minimum of 1 and waits ten seconds before
    // hiding, the title lingers with the same offset, and the panel vanishes at once with its
    // enormous hide speed.
    EXPECT_EQ(backdrop.GetFaderMin(), 1.0f);
    EXPECT_EQ(backdrop.GetHideOffset(), 10.0f);
    EXPECT_EQ(menu.GetTitle()->GetFadeOffset(), 10.0f);
    EXPECT_EQ(menu.GetTitle()->GetHideSpeed(), 0.1f);
    EXPECT_EQ(menu.GetPanel()->GetHideSpeed(), 1000000.0f);
}

TEST_F(DayDialogsTest, VolumesReachTheProfileAndTheIniOnlyWhenTheMenuHides) {
    // A starting volume of 0.32 makes the slider's later 0.6 a real change.
    Audio()->SetMusicVolume(0.32f);
    GUIGameLogicMenuWindow& menu = Menu();
    menu.Show(ScreenGameLogic);
    ASSERT_TRUE(ComeIn(menu));
    const std::filesystem::path ini = UserFolder() / "Driver.ini";
    std::filesystem::remove(ini);
    const float stored = CurrentProfile().volumes->musicVolume;
    // Position 600 gives a music volume of 0.6, as the next check shows; the audio follows within
    // two frames.
    menu.GetSliders().GetMusic()->SetPosition(600);
    RunFrames(2);
    EXPECT_FLOAT_EQ(Audio()->GetMusicVolume(), 0.6f);
    // The profile and the ini are left untouched until the hide, which is why the ini was removed
    // first: its existence afterwards proves the hide wrote it.
    EXPECT_EQ(CurrentProfile().volumes->musicVolume, stored);
    EXPECT_FALSE(std::filesystem::exists(ini));
    ClickTogether({Button(menu, 0)});
    menu.Hide();
    EXPECT_FLOAT_EQ(CurrentProfile().volumes->musicVolume, 0.6f);
    EXPECT_TRUE(std::filesystem::exists(ini));
}

TEST_F(DayDialogsTest, AltEnterAfterTheBoxLeavesTheBoxShowingTheFinalSetting) {
    GUIGameLogicMenuWindow& menu = Menu();
    Config::GetInstance()->engineVariables.v_fullscreen = false;
    menu.Show(ScreenGameLogic);
    ASSERT_TRUE(ComeIn(menu));
    QuenzaEngine::GUICheckBox* box = menu.GetFullScreenBox();
    // Runs before the screens in the next frame and marks the box checked and clicked, as a mouse
    // click would.
    beforeScreens = [box] {
        box->checked = true;
        box->clicked = true;
    };
    RunFrames(1);
    // Cleared at once so the following frame does not click the box a second time.
    beforeScreens = nullptr;
    EXPECT_TRUE(Config::GetInstance()->engineVariables.v_fullscreen);
    EXPECT_FALSE(Config::GetInstance()->IsCommandIdle("v_window_change_mode"));
    // Alt+Enter switches back before the change is carried out.
    Config::GetInstance()->engineVariables.v_fullscreen = false;
    RunFrames(1);
    // The box follows the engine's final setting in the next frame, and the menu's stored choice
    // follows with it.
    EXPECT_FALSE(box->checked);
    EXPECT_FALSE(menu.GetFullScreenChoice());
}

TEST_F(DayDialogsTest, APauseAfterAFocusLossClosesOnlyByItsButton) {
    auto& pause = Make<GUIGameLogicPauseWindow>();
    GUITools::GUIControl& backdrop = *Backdrops(pause).front();
    // Opened by the application, as after a focus loss; the backdrop fades in at the same 1.5
    // speed as the day's menu.
    pause.Show(GameFramework::ScreenApplication);
    EXPECT_EQ(backdrop.GetShowSpeed(), 1.5f);
    EXPECT_TRUE(Culls(pause));
    ASSERT_TRUE(ComeIn(pause));
    // Each key gets its own two frames, then two seconds pass, and none of it may post a result.
    for (BYTE key : {DIK_RETURN, DIK_ESCAPE, DIK_SPACE}) {
        driver->Tap(key);
        RunFrames(2);
    }
    RunSeconds(2.0);
    EXPECT_TRUE(ResultsOf(&pause).empty());
    Click(Button(pause, 0));
    EXPECT_EQ(Codes(&pause), std::vector<int>{GameFramework::ResultResume});
    pause.Hide();
    EXPECT_EQ(backdrop.GetHideSpeed(), 1.2f);
    EXPECT_EQ(pause.GetPanel()->GetHideSpeed(), 0.01f);
    EXPECT_TRUE(UnknownControls().empty());
}

TEST_F(DayDialogsTest, TheQuitDialogResumesWhenBothButtonsAreClicked) {
    auto& quit = Make<GUIGameLogicGameExitWindow>();
    quit.Show(ScreenGameLogic);
    ASSERT_TRUE(ComeIn(quit));
    ClickTogether({Button(quit, 1)});
    EXPECT_EQ(quit.GetResultCode(), GameFramework::ResultQuit);
    // Button 1 is listed first in this click, yet the result left standing is resume.
    ClickTogether({Button(quit, 1), Button(quit, 0)});
    EXPECT_EQ(quit.GetResultCode(), GameFramework::ResultResume);
    EXPECT_TRUE(UnknownControls().empty());
}

TEST(ScreenCover, AlphaByPhaseAndTheResultOnce) {
    // Each step: the seconds, whether the cover is shown after it in each
    // kind of uncovering (alpha at or above 0; -1 hidden; the alpha itself
    // needs a picture with vertex colours, so the dialogs' tests check it),
    // whether the result is due.
    const struct {
        float step;
        float hold;
        float fade;
        bool due;
    } steps[] = {{0.1f, 0.2f, 0.2f, false},  {0.3f, 0.8f, 0.8f, false}, {0.2f, 1.0f, 1.0f, true},
                 {0.1f, 1.0f, 0.8f, false},  {0.2f, 1.0f, 0.4f, false}, {0.2f, -1.0f, -1.0f, false},
                 {5.0f, -1.0f, -1.0f, false}};
    QuenzaEngine::TestSupport::FrameDriver driver;
    for (const GUIScreenCover::Uncover uncover :
         {GUIScreenCover::Uncover::Hold, GUIScreenCover::Uncover::FadeOut}) {
        GUIScreenCover cover(nullptr, nullptr, uncover);
        QuenzaEngine::GUIWindow* window = cover.GetWindow();
        // An idle cover reports nothing due and stays hidden, though it already sits on its own
        // layer.
        EXPECT_FALSE(cover.Update(0.6f)) << "idle: nothing due";
        EXPECT_EQ(window->flags & QuenzaEngine::GUIWindowShown, 0u);
        EXPECT_EQ(window->layer, GUIScreenCover::kLayer);
        cover.Start();
        for (const auto& s : steps) {
            const float alpha = uncover == GUIScreenCover::Uncover::Hold ? s.hold : s.fade;
            EXPECT_EQ(cover.Update(s.step), s.due) << cover.GetFadeTime();
            const bool shown = (window->flags & QuenzaEngine::GUIWindowShown) != 0;
            EXPECT_EQ(shown, alpha >= 0.0f) << cover.GetFadeTime();
        }
    }
}

class ConfirmDialogsTest : public DayDialogsTest {
protected:
    // Per frame after the click: the fade time, the cover's alpha (-1 hidden)
    // and the dialog's result.
    struct Frame {
        float time;
        float alpha;
        int result;
    };
    template <class Dialog>
    std::vector<Frame> Confirm(Dialog& dialog, double seconds) {
        dialog.Show(GameFramework::ScreenGameLogicMenu);
        EXPECT_TRUE(ComeIn(dialog));
        RunFrames(2);
        std::vector<Frame> frames;
        eachFrame = [&] {
            const QuenzaEngine::GUIWindow* cover = dialog.GetCover().GetWindow();
            const bool shown = (cover->flags & QuenzaEngine::GUIWindowShown) != 0;
            // A hidden cover is recorded as alpha -1 so that hidden and fully transparent frames
            // stay distinct.
            frames.push_back({dialog.GetCover().GetFadeTime(), shown ? cover->GetAlpha() : -1.0f,
                              dialog.GetResultCode()});
        };
        Click(Button(dialog, 1));
        RunSeconds(seconds);
        eachFrame = nullptr;
        return frames;
    }
    // The frames from the click's on (its fade time below 1).
    static std::vector<Frame> Fading(const std::vector<Frame>& frames) {
        std::vector<Frame> fading;
        for (const Frame& frame : frames) {
            // Keeps only frames whose fade time is below 100; the restart test expects the first
            // kept frame to be the click's, with no result yet.
            if (frame.time < 100.0f) {
                fading.push_back(frame);
            }
        }
        return fading;
    }
};

TEST_F(ConfirmDialogsTest, RestartPostsOnceAtHalfASecondBehindAnOpaqueCover) {
    auto& restart = Make<GUIGameLogicRestartWindow>();
    const std::vector<Frame> frames = Fading(Confirm(restart, 1.5));
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames.front().result, 0) << "nothing in the frame of the click";
    int posted = 0;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const Frame& f = frames[i];
        if (f.result != 0) {
            ++posted;
            EXPECT_EQ(f.result, GameFramework::ResultToStart);
            EXPECT_GE(f.time, 0.5f);
            // frames[i - 1] exists here because the first kept frame carries result 0.
            EXPECT_LT(frames[i - 1].time, 0.5f) << "the first frame at or after 0.5 s";
        }
        if (f.time == 0.0f) {
            continue;  // the click's frame: the cover starts after its update
        }
        if (f.time < 0.5f) {
            // The cover fades in at twice the fade time: at 0.25 s its alpha is 0.5, reaching 1 at
            // 0.5 s, where it holds until 1 s.
            EXPECT_NEAR(f.alpha, 2.0f * f.time, 0.003f);
        } else if (f.time < 1.0f) {
            EXPECT_EQ(f.alpha, 1.0f) << f.time;
        } else {
            EXPECT_EQ(f.alpha, -1.0f) << f.time;
        }
    }
    EXPECT_EQ(posted, 1);
    EXPECT_FALSE(restart.IsShowRequested()) << "the dialog hid at the click";
    EXPECT_TRUE(UnknownControls().empty());
}

TEST_F(ConfirmDialogsTest, LeavingPostsOnceAndUncoversByFading) {
    auto& leave = Make<GUIGameLogicMenuExitWindow>();
    const std::vector<Frame> frames = Fading(Confirm(leave, 1.5));
    int posted = 0;
    for (const Frame& f : frames) {
        posted += f.result == GameFramework::ResultToMainMenu ? 1 : 0;
        // The frame that posts is left out; in the others between 0.5 and 1 s the cover fades out
        // as 2 × (1 − time), so 0.75 s gives 0.5.
        if (f.time >= 0.5f && f.time < 1.0f && f.result == 0) {
            EXPECT_NEAR(f.alpha, 2.0f * (1.0f - f.time), 0.003f);
        }
    }
    EXPECT_EQ(posted, 1);
    // A second hide after the confirm changes nothing; back posts 16.
    leave.Hide();
    leave.Show(GameFramework::ScreenGameLogicMenu);
    ASSERT_TRUE(ComeIn(leave));
    GUITools::GUIControl& backdrop = *Backdrops(leave).front();
    // Reopened from the menu, the backdrop starts at full strength instead of fading in.
    EXPECT_EQ(backdrop.GetFaderMin(), 1.0f);
    ClickTogether({Button(leave, 0)});
    EXPECT_EQ(leave.GetResultCode(), GameFramework::ResultToGameLogicMenu);
    leave.Hide();
    // Backing out holds the backdrop ten seconds before it hides, as the menu's restart path does,
    // so the café stays behind the returning menu.
    EXPECT_EQ(backdrop.GetHideOffset(), 10.0f);
    EXPECT_TRUE(UnknownControls().empty());
}

}  // namespace
}  // namespace Mirabon::Testing
