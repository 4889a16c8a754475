// The dialogs over a running day on the real application and the sample
// data's café: the in-game menu, the pause (asked for by the HUD and by a
// lost focus) and the quit question hold the day's clock while they are up;
// restart and leave go behind their cover to the start-of-day screen or the
// main menu; a won day passes through the level-complete screen. The HUD is
// asked through its own keys and buttons, and everything after that goes
// through the mouse and the application's handlers.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Config.h"
#include "engine/core/FileNotices.h"
#include "engine/core/Timer.h"
#include "engine/core/Window.h"
#include "engine/gui/GUIManager.h"
#include "framework/AudioManager.h"
#include "framework/GUIGameLogicWindowBase.h"
#include "framework/MusicTrack.h"
#include "framework/Tutorial.h"
#include "game/app/GUIBackground.h"
#include "game/app/GUINoticeWindow.h"
#include "game/app/GameLogicBackdrop.h"
#include "game/gameplay/AutomaticMachine.h"
#include "game/gameplay/Clock.h"
#include "game/gameplay/CustomerManager.h"
#include "game/gameplay/Distributor.h"
#include "game/gameplay/GameLogic.h"
#include "game/gameplay/Profile.h"
#include "game/windows/GUIGameCursor.h"
#include "game/windows/GUIMenuWindow.h"
#include "guitools/GUIControl.h"
#include "guitools/GUIWindowBase.h"
#include "platform/DirectInput.h"
#include "platform/Win32TestHooks.h"
#include "tests/engine/gui/FrameDriver.h"
#include "tests/game/support/AppHarness.h"

namespace Mirabon::Testing {
namespace {

using GameFramework::AudioRequest;
using GameFramework::GameLogicBase;

// Frames of 0.05 s.
constexpr int kOneSecond = 20;

class DayMenusPathsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(app.RunUntilShown("main_menu"));
        ASSERT_NO_FATAL_FAILURE(app.StartDay());
    }

    // A way the player asks the HUD for a dialog: a key (SPACE or P for the
    // pause, ESCAPE for the in-game menu) or, without a key, a click on one
    // of the HUD's buttons ("menu", "close").
    struct Ask {
        const char* what;
        BYTE key;
        const char* button;
    };
    static constexpr Ask kMenuKey{"ESCAPE", DIK_ESCAPE, nullptr};
    static constexpr Ask kMenuButton{"the menu button", 0, "menu"};

    // Asks through the real input path and runs the frame in which the HUD
    // reads the key or the click and the dialog is shown.
    void AskHud(const Ask& ask) {
        if (ask.key != 0) {
            app.Key(ask.key);
        } else {
            app.Click(std::string("window_game_logic/") + ask.button);
        }
        app.Run();
    }

    // Runs until the dialog's panel has come in.
    void ComeIn(const std::string& screen) {
        auto* window = dynamic_cast<GUIMenuWindow*>(app.Game().Screen(screen));
        ASSERT_NE(window, nullptr) << screen;
        ASSERT_TRUE(app.RunUntil([&] { return window->IsShown(); }, 3 * kOneSecond)) << screen;
        app.Run(2 * kOneSecond);
    }

    // The fader value of the screen's dimmed café picture (the lowest of its
    // controls of that name).
    float Backdrop(const std::string& screen) {
        auto* window = dynamic_cast<GUITools::GUIWindowBase*>(app.Game().Screen(screen));
        float lowest = 2.0f;
        ForEachControlNamed(*window, kGameLogicBackdrop, [&](GUITools::GUIControl& control) {
            lowest = std::min(lowest, control.GetFaderValue());
        });
        EXPECT_LT(lowest, 2.0f) << screen << " has no café picture";
        return lowest;
    }
    GameLogic* Day() { return dynamic_cast<GameLogic*>(app.Game().Logic()); }
    Profile& Player() { return static_cast<Profile&>(*app.Game().Profiles()->GetCurrentProfile()); }
    GameFramework::GUIGameLogicWindowBase& Hud() {
        return static_cast<GameFramework::GUIGameLogicWindowBase&>(*app.Game().Screen("hud"));
    }
    GUIGameCursor& Cursor() { return static_cast<GUIGameCursor&>(*app.Game().Cursor()); }
    // The screens shown since the trace held the count, "name opener" each.
    std::vector<std::string> ShownSince(std::size_t count) const {
        std::vector<std::string> shown;
        for (std::size_t i = count; i < app.Trace().size(); ++i) {
            shown.push_back(app.Trace()[i].shown + " " + std::to_string(app.Trace()[i].opener));
        }
        return shown;
    }
    // The music requests since the recorder held the count.
    std::vector<std::string> MusicSince(std::size_t count) {
        std::vector<std::string> music;
        const auto& entries = app.Audio().entries;
        for (std::size_t i = count; i < entries.size(); ++i) {
            const AudioRequest& request = entries[i].request;
            if (request.kind == AudioRequest::Kind::StopAllMusic) {
                music.push_back(request.fade ? "stop all fading" : "stop all");
            } else if (request.kind == AudioRequest::Kind::PlayMusic) {
                music.push_back("play " + std::to_string(request.id) + " at " +
                                std::to_string(request.speed).substr(0, 3));
            }
        }
        return music;
    }

    // The day's clock stands still over the frames, and so does the day's timer.
    void ExpectClockHeld(int frames, const std::string& what) {
        const float fraction = Day()->GetClock()->GetFraction();
        const float timer = Day()->GetLevelTimer()->GetTime();
        app.Run(frames);
        EXPECT_FLOAT_EQ(Day()->GetClock()->GetFraction(), fraction) << what;
        EXPECT_FLOAT_EQ(Day()->GetLevelTimer()->GetTime(), timer) << what;
    }
    // The day's timer, which the clock reads, runs with the frames.
    void ExpectClockRuns(const std::string& what) {
        const float timer = Day()->GetLevelTimer()->GetTime();
        app.Run(kOneSecond);
        EXPECT_NEAR(Day()->GetLevelTimer()->GetTime() - timer, 1.0f, 0.06f) << what;
    }

    AppHarness app{{.returningPlayer = true, .sound = true, .sampleDay = true}};
};

TEST_F(DayMenusPathsTest, EachDialogHoldsTheClockUntilItsResumeButton) {
    const struct {
        Ask ask;
        int hudResult;
        const char* screen;
        const char* resume;
    } dialogs[] = {
        {kMenuButton, GameFramework::ResultToGameLogicMenu, "level_menu",
         "window_game_logic_menu/window/button_2"},
        {kMenuKey, GameFramework::ResultToGameLogicMenu, "level_menu",
         "window_game_logic_menu/window/button_2"},
        {{"SPACE", DIK_SPACE, nullptr},
         GameFramework::ResultPause,
         "pause",
         "window_game_logic_pause/window/button_0"},
        {{"P", DIK_P, nullptr},
         GameFramework::ResultPause,
         "pause",
         "window_game_logic_pause/window/button_0"},
        {{"the close button", 0, "close"},
         GameFramework::ResultToExit,
         "game_exit",
         "window_game_logic_game_exit/window/button_0"},
    };
    for (const auto& dialog : dialogs) {
        SCOPED_TRACE(dialog.ask.what);
        ExpectClockRuns(std::string("before ") + dialog.screen);
        const std::size_t traced = app.Trace().size();
        AskHud(dialog.ask);
        EXPECT_EQ(ShownSince(traced), std::vector<std::string>{std::string(dialog.screen) + " 17"});
        EXPECT_EQ(app.Trace().back().handler, "hud");
        EXPECT_EQ(app.Trace().back().result, dialog.hudResult);
        EXPECT_FALSE(Hud().IsEnabled()) << dialog.screen;
        EXPECT_TRUE(Cursor().IsTrailEnabled()) << dialog.screen;
        ASSERT_NO_FATAL_FAILURE(ComeIn(dialog.screen));
        ExpectClockHeld(3 * kOneSecond, dialog.screen);
        EXPECT_EQ(Day()->GetState(), GameLogicBase::Paused) << dialog.screen;

        app.Click(dialog.resume);
        app.Run(2);
        EXPECT_EQ(Day()->GetState(), GameLogicBase::Running) << dialog.screen;
        EXPECT_TRUE(Hud().IsEnabled()) << dialog.screen;
        EXPECT_FALSE(Cursor().IsTrailEnabled()) << dialog.screen;
        ExpectClockRuns(std::string("after ") + dialog.screen);
    }
}

TEST_F(DayMenusPathsTest, APauseAfterAFocusLossWaitsForItsButton) {
    const HWND window = QuenzaEngine::Window::GetInstance()->GetHandle();
    const std::size_t traced = app.Trace().size();
    ASSERT_TRUE(::Platform::TestWindowing::PushFocus(window, false));
    app.Run(3);
    EXPECT_EQ(ShownSince(traced), std::vector<std::string>{"pause 1"});
    EXPECT_EQ(Day()->GetState(), GameLogicBase::Paused);
    ASSERT_TRUE(::Platform::TestWindowing::PushFocus(window, true));
    ASSERT_NO_FATAL_FAILURE(ComeIn("pause"));
    for (BYTE key : {DIK_RETURN, DIK_ESCAPE, DIK_SPACE}) {
        app.Key(key);
    }
    ExpectClockHeld(3 * kOneSecond, "focus back, pause up");
    EXPECT_TRUE(dynamic_cast<GUIMenuWindow*>(app.Game().Screen("pause"))->IsShown());

    app.Click("window_game_logic_pause/window/button_0");
    app.Run(2);
    EXPECT_EQ(Day()->GetState(), GameLogicBase::Running);
    EXPECT_FALSE(Cursor().IsTrailEnabled());
    ExpectClockRuns("resumed");
}

// A tip holding the mouse (here the empty entry of its delay) must not leave
// the pause's button dead: the pause takes the mouse while it is up and
// gives the tip its hold back when it closes.
TEST_F(DayMenusPathsTest, APauseDuringATipsHoldStillTakesItsButton) {
    std::vector<QuenzaEngine::GUIWindow*>& modal =
        QuenzaEngine::GUIManager::GetInstance()->modalList;
    modal.push_back(nullptr);
    app.Run(2);
    const std::vector<QuenzaEngine::GUIWindow*> held = modal;
    const HWND window = QuenzaEngine::Window::GetInstance()->GetHandle();
    ASSERT_TRUE(::Platform::TestWindowing::PushFocus(window, false));
    app.Run(3);
    ASSERT_TRUE(::Platform::TestWindowing::PushFocus(window, true));
    ASSERT_NO_FATAL_FAILURE(ComeIn("pause"));
    app.Click("window_game_logic_pause/window/button_0");
    app.Run(2);
    EXPECT_EQ(Day()->GetState(), GameLogicBase::Running);
    EXPECT_EQ(modal, held) << "the tip's hold is back";
}

// The day's objects that a tip makes clickable, and the HUD's menu button
// beside them, join the tip's list even while a window (a notice, a dialog)
// holds the mouse over it: the holder's list stays its own, and the tip's
// comes back with every one of them when the holder lets go.
TEST_F(DayMenusPathsTest, TheDaysObjectsJoinTheTipsListUnderAHold) {
    QuenzaEngine::GUIManager& gui = *QuenzaEngine::GUIManager::GetInstance();
    ASSERT_TRUE(
        app.RunUntil([&] { return Day()->GetCustomers()->CountWaiting() > 0; }, 10 * kOneSecond));
    // The empty entry of a tip's delay, under a window's hold.
    gui.modalList.push_back(nullptr);
    const int holder = 0;
    gui.HoldMouse(&holder, {nullptr});
    app.Run(2);
    const std::vector<QuenzaEngine::GUIWindow*> own{nullptr};
    EXPECT_EQ(gui.modalList, own) << "the menu button";
    EXPECT_EQ(gui.GetScreensModalList().size(), 2u) << "the menu button";
    const struct {
        const char* what;
        std::function<void()> add;
    } ways[] = {
        {"the stands and the foods on them",
         [&] {
             for (Distributor* stand : Day()->GetDistributors()) {
                 stand->AddToModalList();
             }
         }},
        {"the machines",
         [&] {
             for (AutomaticMachine* machine : Day()->GetMachines()) {
                 machine->AddToModalList();
             }
         }},
        {"the customers", [&] { Day()->GetCustomers()->AddCustomersToModalList(); }},
    };
    for (const auto& way : ways) {
        const std::size_t before = gui.GetScreensModalList().size();
        way.add();
        EXPECT_EQ(gui.modalList, own) << way.what;
        EXPECT_GT(gui.GetScreensModalList().size(), before) << way.what;
    }
    const std::vector<QuenzaEngine::GUIWindow*> tipList = gui.GetScreensModalList();
    gui.ReleaseMouse(&holder);
    EXPECT_EQ(gui.modalList, tipList);
    gui.modalList.clear();
}

// While a tip holds the mouse (here a stand, as in tip 2) the keys do
// nothing, but the menu button opens the in-level menu, whose buttons work,
// through its leave question and back; resumed, the same tip holds the mouse.
TEST_F(DayMenusPathsTest, TheMenuButtonOpensTheMenuDuringATip) {
    GameFramework::Tutorial& tutorial = *app.Game().GetTutorial();
    tutorial.StartTip(2, 0.0f);
    Day()->GetDistributors().front()->AddToModalList();
    app.Run(3);
    const std::vector<QuenzaEngine::GUIWindow*>& modal =
        QuenzaEngine::GUIManager::GetInstance()->modalList;
    const std::vector<QuenzaEngine::GUIWindow*> tipHold = modal;
    const std::size_t traced = app.Trace().size();
    for (BYTE key : {DIK_ESCAPE, DIK_SPACE, DIK_P}) {
        app.Key(key);
    }
    app.Run(2);
    EXPECT_EQ(ShownSince(traced), std::vector<std::string>{});

    AskHud(kMenuButton);
    EXPECT_EQ(ShownSince(traced), std::vector<std::string>{"level_menu 17"});
    ASSERT_NO_FATAL_FAILURE(ComeIn("level_menu"));
    app.Click("window_game_logic_menu/window/button_0");
    ASSERT_TRUE(app.RunUntilShown("menu_exit", kOneSecond));
    ASSERT_NO_FATAL_FAILURE(ComeIn("menu_exit"));
    app.Click("window_game_logic_menu_exit/window/button_0");
    ASSERT_TRUE(app.RunUntilShown("level_menu", kOneSecond));
    ASSERT_NO_FATAL_FAILURE(ComeIn("level_menu"));
    app.Click("window_game_logic_menu/window/button_2");
    app.Run(2);
    EXPECT_EQ(Day()->GetState(), GameLogicBase::Running);
    EXPECT_TRUE(tutorial.IsActive());
    EXPECT_EQ(tutorial.GetTip(), 2);
    EXPECT_EQ(modal, tipHold) << "the tip holds the mouse again";
    tutorial.FinishTip();
}

// A save that failed during a tip is told once the day is left or
// restarted from the menu opened over the tip: the notice comes up while the
// tip still holds the mouse and the tip ends under it. Once it is closed,
// every screen that follows takes clicks, up to the HUD of the next day.
TEST_F(DayMenusPathsTest, AfterANoticeOverAnEndingTipEveryScreenTakesClicks) {
    GameFramework::Tutorial& tutorial = *app.Game().GetTutorial();
    const GUINoticeWindow& notice = *app.Game().GetNoticeWindow();
    const std::vector<QuenzaEngine::GUIWindow*>& modal =
        QuenzaEngine::GUIManager::GetInstance()->modalList;
    const struct {
        const char* what;
        const char* menuButton;
        const char* question;
        const char* yes;
        const char* after;
        const char* failedFile;
    } ways[] = {
        {"leave", "window_game_logic_menu/window/button_0", "menu_exit",
         "window_game_logic_menu_exit/window/button_1", "main_menu", "profiles/a.prf"},
        {"restart", "window_game_logic_menu/window/button_1", "restart",
         "window_game_logic_restart/window/button_1", "start", "Mirabon.ini"},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        tutorial.StartTip(2, 0.0f);
        Day()->GetDistributors().front()->AddToModalList();
        ASSERT_TRUE(QuenzaEngine::FileNotices::ReportSaveFailure(
            (app.PerUserFolder() / way.failedFile).string()));
        app.Run(3);
        AskHud(kMenuButton);
        ASSERT_NO_FATAL_FAILURE(ComeIn("level_menu"));
        app.Click(way.menuButton);
        ASSERT_TRUE(app.RunUntilShown(way.question, kOneSecond));
        ASSERT_NO_FATAL_FAILURE(ComeIn(way.question));
        app.Click(way.yes);
        ASSERT_TRUE(app.RunUntilShown(way.after, 2 * kOneSecond));
        ASSERT_TRUE(app.RunUntil([&] { return notice.IsOpen(); }, kOneSecond));
        app.Run(kOneSecond);
        EXPECT_FALSE(tutorial.IsActive());
        app.Click("window_notice/window/button_0");
        app.Run(2);
        ASSERT_FALSE(notice.IsOpen());
        EXPECT_EQ(modal, std::vector<QuenzaEngine::GUIWindow*>{}) << "nothing holds the mouse";

        if (std::string(way.after) == "main_menu") {
            app.Run(kOneSecond);
            app.Click("window_main_menu/window/start");
            ASSERT_TRUE(app.RunUntilShown("start", 2 * kOneSecond)) << app.Shown();
        }
        app.Run(2 * kOneSecond);
        app.Click("window_start_game/window/play");
        ASSERT_TRUE(app.RunUntilShown("hud", 10 * kOneSecond)) << app.Shown();
        app.Run(kOneSecond);
        AskHud(kMenuButton);
        ASSERT_EQ(app.Shown(), "level_menu") << "the next day's HUD takes clicks";
        ASSERT_NO_FATAL_FAILURE(ComeIn("level_menu"));
        app.Click("window_game_logic_menu/window/button_2");
        app.Run(2);
        ASSERT_EQ(Day()->GetState(), GameLogicBase::Running);
    }
}

// The tips that end on any key (here without a delay, so that no empty
// entry holds the mouse) end on P, SPACE, ESCAPE or Alt+Enter alone: the
// pause, the menu and the switch of the screen mode wait for the next press.
TEST_F(DayMenusPathsTest, AKeyThatEndsATipDoesNothingElse) {
    GameFramework::Tutorial& tutorial = *app.Game().GetTutorial();
    QuenzaEngine::Config& config = *QuenzaEngine::Config::GetInstance();
    using QuenzaEngine::TestSupport::FrameDriver;
    const struct {
        const char* what;
        std::vector<BYTE> keys;
        const char* screen;
    } presses[] = {
        {"P", {DIK_P}, "pause"},
        {"SPACE", {DIK_SPACE}, "pause"},
        {"ESCAPE", {DIK_ESCAPE}, "level_menu"},
        {"Alt+Enter", {DIK_LMENU, DIK_RETURN}, nullptr},
    };
    const auto press = [&](const std::vector<BYTE>& keys) {
        for (BYTE key : keys) {
            FrameDriver::Press(key);
        }
        app.Run(3);
        for (BYTE key : keys) {
            FrameDriver::Release(key);
        }
        app.Run(2);
    };
    for (const int tip : {1, 9, 10, 22}) {
        for (const auto& keys : presses) {
            SCOPED_TRACE(std::to_string(tip) + " " + keys.what);
            tutorial.StartTip(tip, 0.0f);
            app.Run(kOneSecond);
            ASSERT_TRUE(tutorial.IsActive());
            const bool fullScreen = config.engineVariables.v_fullscreen;
            const std::size_t traced = app.Trace().size();
            press(keys.keys);
            EXPECT_FALSE(tutorial.IsActive()) << "the key ends the tip";
            EXPECT_EQ(ShownSince(traced), std::vector<std::string>{});
            EXPECT_EQ(Day()->GetState(), GameLogicBase::Running);
            EXPECT_EQ(config.engineVariables.v_fullscreen, fullScreen);
            EXPECT_TRUE(config.IsCommandIdle("v_window_change_mode"));

            // The next press acts.
            press(keys.keys);
            if (keys.screen == nullptr) {
                EXPECT_NE(config.engineVariables.v_fullscreen, fullScreen);
                app.Run(kOneSecond);
                continue;
            }
            ASSERT_EQ(app.Shown(), keys.screen);
            ASSERT_NO_FATAL_FAILURE(ComeIn(keys.screen));
            app.Click(std::string(keys.screen) == "pause"
                          ? "window_game_logic_pause/window/button_0"
                          : "window_game_logic_menu/window/button_2");
            app.Run(2);
            ASSERT_EQ(Day()->GetState(), GameLogicBase::Running);
        }
    }
}

// Alt+Enter is the tip's only while a press would end it: during the tip's
// delay and its first half second shown it switches the screen mode and the
// tip stays; after that it ends the tip and switches nothing.
TEST_F(DayMenusPathsTest, AltEnterSwitchesUntilAKeyWouldEndTheTip) {
    GameFramework::Tutorial& tutorial = *app.Game().GetTutorial();
    QuenzaEngine::Config& config = *QuenzaEngine::Config::GetInstance();
    using QuenzaEngine::TestSupport::FrameDriver;
    // Alt+Enter pressed for 3 frames; then the frames of the mode's change.
    const auto altEnter = [&] {
        FrameDriver::Press(DIK_LMENU);
        FrameDriver::Press(DIK_RETURN);
        app.Run(3);
        FrameDriver::Release(DIK_RETURN);
        FrameDriver::Release(DIK_LMENU);
        app.Run(2);
    };
    for (const int tip : {1, 9, 10, 22}) {
        SCOPED_TRACE(tip);
        tutorial.StartTip(tip, 1.0f);
        app.Run(2);
        bool fullScreen = config.engineVariables.v_fullscreen;
        altEnter();
        ASSERT_GT(tutorial.GetDelay(), 0.0f);
        EXPECT_NE(config.engineVariables.v_fullscreen, fullScreen) << "switched in the delay";
        ASSERT_TRUE(app.RunUntil([&] { return tutorial.GetDelay() <= 0.0f; }, 2 * kOneSecond));
        ASSERT_TRUE(tutorial.IsActive());
        fullScreen = config.engineVariables.v_fullscreen;
        altEnter();
        EXPECT_NE(config.engineVariables.v_fullscreen, fullScreen) << "switched at first";
        EXPECT_TRUE(tutorial.IsActive()) << "too early to end the tip";
        app.Run(kOneSecond);
        ASSERT_TRUE(tutorial.IsActive());
        fullScreen = config.engineVariables.v_fullscreen;
        altEnter();
        EXPECT_FALSE(tutorial.IsActive()) << "the press ends the tip";
        EXPECT_EQ(config.engineVariables.v_fullscreen, fullScreen) << "and switches nothing";
        app.Run(kOneSecond);
    }
}

TEST_F(DayMenusPathsTest, RestartReturnsToTheStartOfDayWithTheDaysMusic) {
    AskHud(kMenuKey);
    ASSERT_EQ(app.Shown(), "level_menu");
    // From the HUD the café picture fades in at 1.5 a second.
    app.Run(6);
    EXPECT_NEAR(Backdrop("level_menu"), 0.45f, 0.1f);
    ASSERT_NO_FATAL_FAILURE(ComeIn("level_menu"));
    // Backing out of the restart question first: the menu comes back.
    app.Click("window_game_logic_menu/window/button_1");
    ASSERT_TRUE(app.RunUntilShown("restart", kOneSecond));
    ASSERT_NO_FATAL_FAILURE(ComeIn("restart"));
    app.Click("window_game_logic_restart/window/button_0");
    ASSERT_TRUE(app.RunUntilShown("level_menu", kOneSecond));
    EXPECT_EQ(app.Trace().back().opener, 19);
    // Back from the question the picture is there at once, as the question showed it.
    for (int frame = 0; frame < 6; ++frame) {
        EXPECT_FLOAT_EQ(Backdrop("restart"), 1.0f) << frame;
        EXPECT_FLOAT_EQ(Backdrop("level_menu"), 1.0f) << frame;
        app.Run();
    }
    ASSERT_NO_FATAL_FAILURE(ComeIn("level_menu"));
    app.Click("window_game_logic_menu/window/button_1");
    ASSERT_TRUE(app.RunUntilShown("restart", kOneSecond));
    ASSERT_NO_FATAL_FAILURE(ComeIn("restart"));
    ExpectClockHeld(2 * kOneSecond, "restart question up");

    const std::size_t traced = app.Trace().size();
    const std::size_t heard = app.Audio().entries.size();
    const double clicked = app.Seconds();
    app.Click("window_game_logic_restart/window/button_1");
    ASSERT_TRUE(app.RunUntilShown("start", 2 * kOneSecond));
    // The click is the last of the three frames of Click.
    EXPECT_GE(app.Seconds() - clicked, 0.5 + 0.1);
    EXPECT_EQ(ShownSince(traced), std::vector<std::string>{"start 19"});
    EXPECT_EQ(app.Game().Logic(), nullptr);
    EXPECT_EQ(Hud().GetGameLogic(), nullptr) << "the HUD is hidden";
    EXPECT_TRUE(app.Game().Background()->IsShowing());
    // The day's music plays on...
    EXPECT_EQ(MusicSince(heard), std::vector<std::string>{});
    const GameFramework::MusicTrack* playing = app.Game().Audio()->GetChannelTrack(5);
    ASSERT_NE(playing, nullptr);
    EXPECT_EQ(playing->GetTrackId(), 5);
    EXPECT_NE(playing->GetFadeMode(), GameFramework::MusicTrack::FadeOutStop);
    // ...until the start-of-day screen plays the day again, with the next track.
    ASSERT_TRUE(app.RunUntilShown("hud", 2 * kOneSecond));
    EXPECT_EQ(ShownSince(traced),
              (std::vector<std::string>{"start 19", "level_loading 15", "hud 16"}));
    EXPECT_EQ(MusicSince(heard), (std::vector<std::string>{"stop all fading", "play 6 at 1.0"}));
    ASSERT_NE(Day(), nullptr);
    EXPECT_LT(Day()->GetLevelTimer()->GetTime(), 0.2f);
}

TEST_F(DayMenusPathsTest, LeavingReachesTheMainMenuAndKeepsTheDaysCount) {
    const std::uint32_t days = Player().daysCompleted;
    AskHud(kMenuButton);
    ASSERT_NO_FATAL_FAILURE(ComeIn("level_menu"));
    app.Click("window_game_logic_menu/window/button_0");
    ASSERT_TRUE(app.RunUntilShown("menu_exit", kOneSecond));
    ASSERT_NO_FATAL_FAILURE(ComeIn("menu_exit"));
    ExpectClockHeld(2 * kOneSecond, "leave question up");

    const std::size_t traced = app.Trace().size();
    const std::size_t heard = app.Audio().entries.size();
    app.Click("window_game_logic_menu_exit/window/button_1");
    ASSERT_TRUE(app.RunUntilShown("main_menu", 2 * kOneSecond));
    app.Run(2 * kOneSecond);
    EXPECT_EQ(ShownSince(traced), std::vector<std::string>{"main_menu 20"});
    EXPECT_EQ(MusicSince(heard), (std::vector<std::string>{"stop all fading", "play 0 at 0.5"}));
    EXPECT_EQ(app.Game().Logic(), nullptr);
    EXPECT_EQ(Hud().GetGameLogic(), nullptr) << "the HUD is hidden";
    EXPECT_TRUE(app.Game().Background()->IsShowing());
    EXPECT_EQ(Player().daysCompleted, days);
}

TEST_F(DayMenusPathsTest, AWonDayPassesThroughTheLevelCompleteScreen) {
    const std::size_t traced = app.Trace().size();
    Day()->SetState(GameLogicBase::Won);
    ASSERT_TRUE(app.RunUntilShown("level_complete", 2));
    EXPECT_FALSE(Hud().IsEnabled());
    const std::size_t heard = app.Audio().entries.size();
    ASSERT_TRUE(app.RunUntilShown("start", 10 * kOneSecond));
    EXPECT_EQ(ShownSince(traced), (std::vector<std::string>{"level_complete 17", "start 22"}));
    EXPECT_EQ(app.Trace().back().result, 13);
    EXPECT_EQ(MusicSince(heard), (std::vector<std::string>{"stop all fading", "play 0 at 1.0"}));
    EXPECT_EQ(app.Game().Logic(), nullptr);
    EXPECT_EQ(Hud().GetGameLogic(), nullptr) << "the HUD is hidden";
    EXPECT_TRUE(app.Game().Background()->IsShowing());
}

}  // namespace
}  // namespace Mirabon::Testing
