// The frame around the window's focus, video-mode changes and a lost device.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Config.h"
#include "engine/core/Window.h"
#include "engine/input/Controls.h"
#include "engine/render/RenderSystem.h"
#include "engine/sound/SoundTestSupport.h"
#include "framework/AudioManager.h"
#include "framework/MusicTrack.h"
#include "framework/Tutorial.h"
#include "framework/testgame/TestGame.h"
#include "platform/Clock.h"
#include "platform/DirectInput.h"
#include "platform/Win32TestHooks.h"
#include "platform/d3d7/D3D7Backend.h"
#include "tests/engine/gui/FrameActions.h"

namespace GameFramework::TestGame {
namespace {

using QuenzaEngine::Config;

using QuenzaEngine::TestSupport::SetFocus;

class AppFocusTest : public ::testing::Test {
protected:
    void SetUp() override { run.CreateProfile(L"Anna"); }

    GameRun run;
};

TEST_F(AppFocusTest, FocusLostDuringADayPausesItAndOpensThePause) {
    ASSERT_NO_FATAL_FAILURE(run.StartDay());
    FakeLogic* logic = run.Game().GetLogic();
    ASSERT_EQ(logic->GetState(), GameLogicBase::Running);
    SetFocus(false);
    const int updates = logic->updates;
    ASSERT_TRUE(run.Run());
    // That frame runs in full.
    EXPECT_EQ(logic->updates, updates + 1);
    EXPECT_EQ(logic->GetState(), GameLogicBase::Paused);
    EXPECT_FALSE(run.Game().GetHud()->IsEnabled());
    EXPECT_EQ(run.Log().Count("show pause 1"), 1);

    // Then reduced frames that sleep 100 ms and update nothing.
    const DWORD before = timeGetTime();
    ASSERT_TRUE(run.Run());
    EXPECT_NEAR(timeGetTime() - before, 100.0 + 1000.0 / 60.0, 1.0);
    EXPECT_EQ(logic->updates, updates + 1);

    SetFocus(true);
    ASSERT_TRUE(run.Run());
    EXPECT_EQ(logic->updates, updates + 2);
    EXPECT_TRUE(logic->IsTimerPaused());
    EXPECT_TRUE(run.Game().Screen("pause").IsShown());
    EXPECT_FALSE(run.Game().IsFocusLost());
}

// The frames after a focus loss during a day: whether each ran in full (a
// frame's step of the test clock) or slept as a reduced one.
std::vector<bool> FullFramesAfterFocusLoss(GameRun& run, int frames) {
    std::vector<bool> full;
    for (int i = 0; i < frames; ++i) {
        const DWORD before = timeGetTime();
        EXPECT_TRUE(run.Run());
        full.push_back(timeGetTime() - before < 100);
    }
    return full;
}

TEST_F(AppFocusTest, ThePauseOfAFocusLossDrawsInFullUntilItHasComeIn) {
    ASSERT_NO_FATAL_FAILURE(run.StartDay());
    auto& pause = dynamic_cast<PauseScreen&>(run.Game().Screen("pause"));
    pause.SetComingInUpdates(4);
    SetFocus(false);
    // The frame that opens the pause (its first update too), the three more
    // in which it comes in, then reduced frames that leave it as it is.
    const std::vector<bool> full = FullFramesAfterFocusLoss(run, 8);
    EXPECT_EQ(full, (std::vector<bool>{true, true, true, true, false, false, false, false}));
    EXPECT_EQ(pause.GetUpdatesShown(), 4);
    EXPECT_EQ(run.Game().GetLogic()->GetState(), GameLogicBase::Paused);

    // Back in focus and out again with the pause up: it has come in.
    SetFocus(true);
    ASSERT_TRUE(run.Run());
    SetFocus(false);
    EXPECT_EQ(FullFramesAfterFocusLoss(run, 2), (std::vector<bool>{false, false}));
}

TEST_F(AppFocusTest, APauseOpenedJustBeforeAFocusLossAlsoComesInInFull) {
    ASSERT_NO_FATAL_FAILURE(run.StartDay());
    auto& pause = dynamic_cast<PauseScreen&>(run.Game().Screen("pause"));
    pause.SetComingInUpdates(3);
    run.Game().Screen("hud").PostOnUpdate(ResultPause);
    ASSERT_TRUE(run.RunUntilShown("pause", 3));
    const int comingIn = 3 - pause.GetUpdatesShown();
    ASSERT_GT(comingIn, 0);
    SetFocus(false);
    std::vector<bool> expected(5, false);
    std::fill_n(expected.begin(), comingIn, true);
    EXPECT_EQ(FullFramesAfterFocusLoss(run, 5), expected);
    EXPECT_EQ(pause.GetUpdatesShown(), 3);
}

TEST_F(AppFocusTest, APauseThatNeverComesInStopsDrawingAfterThreeSeconds) {
    ASSERT_NO_FATAL_FAILURE(run.StartDay());
    dynamic_cast<PauseScreen&>(run.Game().Screen("pause")).SetComingInUpdates(1 << 30);
    SetFocus(false);
    const std::vector<bool> full = FullFramesAfterFocusLoss(run, 200);
    const auto fullCount = std::count(full.begin(), full.end(), true);
    // Three seconds of frames a sixtieth of a second apart, all first.
    EXPECT_GE(fullCount, 179);
    EXPECT_LE(fullCount, 181);
    EXPECT_TRUE(std::all_of(full.begin(), full.begin() + fullCount, [](bool f) { return f; }));
}

TEST_F(AppFocusTest, FocusLostOnTheMenuOnlyRunsTheReducedFrame) {
    const int updates = run.Game().Screen("main_menu").GetUpdates();
    SetFocus(false);
    for (int i = 0; i < 3; ++i) {
        const DWORD before = timeGetTime();
        ASSERT_TRUE(run.Run());
        EXPECT_NEAR(timeGetTime() - before, 100.0 + 1000.0 / 60.0, 1.0);
    }
    EXPECT_EQ(run.Game().Screen("main_menu").GetUpdates(), updates);
    SetFocus(true);
    ASSERT_TRUE(run.Run());
    EXPECT_EQ(run.Game().Screen("main_menu").GetUpdates(), updates + 1);
}

TEST_F(AppFocusTest, FocusLostWithATipShowingKeepsTheTimerState) {
    ASSERT_NO_FATAL_FAILURE(run.StartDay());
    FakeLogic* logic = run.Game().GetLogic();
    logic->PauseTimer(false);
    run.Game().GetTutorial()->StartTip(1, 0.0f);
    SetFocus(false);
    ASSERT_TRUE(run.Run());
    EXPECT_EQ(run.Log().Count("show pause 1"), 0);
    EXPECT_TRUE(logic->IsTimerPaused());
    EXPECT_EQ(logic->GetState(), GameLogicBase::Running);
    SetFocus(true);
    ASSERT_TRUE(run.Run());
    EXPECT_FALSE(logic->IsTimerPaused());
}

TEST_F(AppFocusTest, TheHudMinimisesTheMainWindow) {
    ASSERT_NO_FATAL_FAILURE(run.StartDay());
    EXPECT_FALSE(QuenzaEngine::Window::GetInstance()->IsMinimized());
    run.Game().GetHud()->MinimizeMainWindow();
    ASSERT_TRUE(run.Run());
    EXPECT_TRUE(QuenzaEngine::Window::GetInstance()->IsMinimized());
}

TEST_F(AppFocusTest, WindowModeChangeIsAppliedTwoFramesLater) {
    Config* config = Config::GetInstance();
    config->SetCommandIdle("v_window_change_mode", false);
    ASSERT_TRUE(run.Run());
    EXPECT_TRUE(config->IsCommandIdle("g_update_video_mode"));
    EXPECT_FALSE(config->IsCommandIdle("v_window_change_mode"));
    ASSERT_TRUE(run.Run());
    EXPECT_FALSE(config->IsCommandIdle("g_update_video_mode"));
    EXPECT_TRUE(config->IsCommandIdle("v_window_change_mode"));
    ASSERT_TRUE(run.Run());
    EXPECT_TRUE(config->IsCommandIdle("g_update_video_mode"));
}

TEST_F(AppFocusTest, AltEnterTogglesFullScreenAndTheModeFollowsTwoFramesLater) {
    Config* config = Config::GetInstance();
    const bool before = config->engineVariables.v_fullscreen;
    QuenzaEngine::TestSupport::FrameDriver::Press(DIK_LMENU);
    run.Driver().Tap(DIK_RETURN);
    ASSERT_TRUE(run.Run());
    QuenzaEngine::TestSupport::FrameDriver::Release(DIK_LMENU);
    EXPECT_NE(config->engineVariables.v_fullscreen, before);
    EXPECT_FALSE(config->IsCommandIdle("v_window_change_mode"));
    EXPECT_TRUE(config->IsCommandIdle("g_update_video_mode"));
    ASSERT_TRUE(run.Run());
    EXPECT_FALSE(config->IsCommandIdle("g_update_video_mode"));
    ASSERT_TRUE(run.Run());
    EXPECT_TRUE(config->IsCommandIdle("g_update_video_mode"));
}

// The window events of a switch under a window manager, in the order it
// sends them: the focus comes back from another window as gained, lost and
// gained again in one go, and the switch's new size and place follow. The
// game is active after them and every frame runs in full.
TEST_F(AppFocusTest, AWindowManagersEventsAroundASwitchLeaveTheGameActive) {
    const HWND handle = QuenzaEngine::Window::GetInstance()->GetHandle();
    SetFocus(false);
    ASSERT_TRUE(run.Run());
    ASSERT_TRUE(run.Game().IsFocusLost());
    SetFocus(true);
    SetFocus(false);
    SetFocus(true);
    QuenzaEngine::TestSupport::FrameDriver::Press(DIK_LMENU);
    run.Driver().Tap(DIK_RETURN);
    ASSERT_TRUE(run.Run());
    QuenzaEngine::TestSupport::FrameDriver::Release(DIK_LMENU);
    ASSERT_TRUE(run.Run());
    ASSERT_TRUE(run.Run());
    using ::Platform::TestWindowing::PushWindowMoved;
    using ::Platform::TestWindowing::PushWindowResized;
    ASSERT_TRUE(PushWindowResized(handle, 1280, 1024));
    ASSERT_TRUE(PushWindowMoved(handle, 0, 0));
    const int updates = run.Game().Screen("main_menu").GetUpdates();
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(run.Run());
    }
    EXPECT_FALSE(run.Game().IsFocusLost());
    EXPECT_EQ(run.Game().Screen("main_menu").GetUpdates(), updates + 3);
}

TEST_F(AppFocusTest, LostDeviceIsRestoredAndLocksInputUntilKeysAreReleased) {
    QuenzaEngine::TestSupport::FrameDriver::Press(DIK_A);
    ASSERT_TRUE(run.Run());
    EXPECT_FALSE(QuenzaEngine::Controls::GetInstance()->IsInputLocked());
    // A loss whose surfaces cannot be restored asks for a reset.
    ::Platform::LoseD3D7Device(DDERR_NOEXCLUSIVEMODE, 1);
    ::Platform::D3D7Recorder::FailCall("IDirectDraw7::RestoreAllSurfaces", DDERR_WRONGMODE);
    ASSERT_TRUE(run.Run(2));
    ASSERT_TRUE(QuenzaEngine::RenderSystem::GetInstance()->IsResetNeeded());
    ASSERT_TRUE(run.Run());
    EXPECT_FALSE(QuenzaEngine::RenderSystem::GetInstance()->IsResetNeeded());
    EXPECT_TRUE(QuenzaEngine::Controls::GetInstance()->IsInputLocked());
    QuenzaEngine::TestSupport::FrameDriver::Release(DIK_A);
    ASSERT_TRUE(run.Run(2));
    EXPECT_FALSE(QuenzaEngine::Controls::GetInstance()->IsInputLocked());
}

}  // namespace
}  // namespace GameFramework::TestGame

namespace GameFramework::TestGame {
namespace {

// With sound: the music stops at once when the focus goes and fades in when
// it comes back; a device reset pauses it and fades it in again.
class AppFocusMusicTest : public ::testing::Test {
protected:
    static QuenzaEngine::TestSupport::FrameDriverOptions WithSound() {
        QuenzaEngine::TestSupport::FrameDriverOptions options;
        options.sound = QuenzaEngine::TestSupport::FrameDriverOptions::Sound::Loopback;
        return options;
    }
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(run.RunToMenu());
        const QuenzaEngine::TestSupport::Bytes wav = QuenzaEngine::SoundTesting::PcmWav(
            2, 16, 44100, QuenzaEngine::SoundTesting::Samples16(std::vector<int>(2 * 44100, 900)));
        std::filesystem::create_directories(run.Platform().Native("game/data/audio/music"));
        QuenzaEngine::TestSupport::WriteNative(
            run.Platform().Native("game/data/audio/music/day.wav"), wav);
        AudioManager* audio = run.Game().GetAudio();
        audio->AddMusic(1, run.Game().GetSoundFileName("music", "day"), true);
        audio->PlayMusic(0, 1, false, 0.0f);
        ASSERT_TRUE(run.Run());
        track = audio->GetChannelTrack(0);
        ASSERT_NE(track, nullptr);
        ASSERT_EQ(track->GetStatus(), 0);
    }

    GameRun run{{}, WithSound()};
    MusicTrack* track = nullptr;
};

TEST_F(AppFocusMusicTest, FocusLossStopsTheMusicAtOnceAndItFadesInOnReturn) {
    SetFocus(false);
    ASSERT_TRUE(run.Run());
    EXPECT_EQ(track->GetStatus(), 1);
    SetFocus(true);
    ASSERT_TRUE(run.Run());
    EXPECT_EQ(track->GetStatus(), 0);
    EXPECT_EQ(track->GetFadeMode(), MusicTrack::FadeIn);
    EXPECT_FLOAT_EQ(track->GetFadeSpeed(), 0.5f);
}

TEST_F(AppFocusMusicTest, DeviceResetPausesTheMusicAndFadesItIn) {
    EXPECT_EQ(track->GetFadeMode(), MusicTrack::FadeNone);
    ::Platform::LoseD3D7Device(DDERR_NOEXCLUSIVEMODE, 1);
    ::Platform::D3D7Recorder::FailCall("IDirectDraw7::RestoreAllSurfaces", DDERR_WRONGMODE);
    ASSERT_TRUE(run.Run(3));
    EXPECT_EQ(track->GetStatus(), 0);
    EXPECT_EQ(track->GetFadeMode(), MusicTrack::FadeIn);
    EXPECT_FLOAT_EQ(track->GetFadeSpeed(), 0.5f);
}

}  // namespace
}  // namespace GameFramework::TestGame

namespace GameFramework::TestGame {
namespace {

// The left channel less the right of rendered output, in 16-bit units.
std::vector<double> LeftLessRight(const std::vector<float>& rendered) {
    std::vector<double> difference;
    for (std::size_t i = 0; i + 1 < rendered.size(); i += 2) {
        difference.push_back((rendered[i] - rendered[i + 1]) * 32768.0);
    }
    return difference;
}

// While the game is inactive the sound device rests: a looping effect (its
// left samples counting up, the music centred) falls silent where it is and
// plays on from that sample once the focus is back, as the music fades in.
TEST_F(AppFocusMusicTest, TheSoundDeviceRestsWhileInactiveAndPlaysOnFromWhereItStopped) {
    constexpr int kRampFrames = 8000;
    std::vector<int> ramp;
    for (int n = 0; n < kRampFrames; ++n) {
        ramp.push_back(4 * n);
        ramp.push_back(0);
    }
    std::filesystem::create_directories(run.Platform().Native("game/data/audio/effects"));
    QuenzaEngine::TestSupport::WriteNative(
        run.Platform().Native("game/data/audio/effects/ramp.wav"),
        QuenzaEngine::SoundTesting::PcmWav(2, 16, 44100,
                                           QuenzaEngine::SoundTesting::Samples16(ramp)));
    AudioManager* audio = run.Game().GetAudio();
    audio->AddSound(5, run.Game().GetSoundFileName("effects", "ramp"), true, 1, true);
    audio->PlaySound(5);
    ASSERT_TRUE(run.Run());
    using ::Platform::DirectSoundTest::RenderSamples;
    const std::vector<double> before = LeftLessRight(RenderSamples(400));
    const double step = (before.back() - before.front()) / 399.0;
    ASSERT_GT(step, 1.0);

    SetFocus(false);
    ASSERT_TRUE(run.Run(3));
    const std::vector<float> inactive = RenderSamples(2000);
    EXPECT_TRUE(std::all_of(inactive.begin(), inactive.end(), [](float s) { return s == 0.0f; }));

    SetFocus(true);
    ASSERT_TRUE(run.Run());
    EXPECT_EQ(track->GetFadeMode(), MusicTrack::FadeIn);
    const std::vector<double> after = LeftLessRight(RenderSamples(400));
    EXPECT_NEAR(after.front(), before.back() + step, 3.0 * step);
    const std::vector<float> music = RenderSamples(44100);
    EXPECT_GT(music.back(), 0.0f);
}

}  // namespace
}  // namespace GameFramework::TestGame
