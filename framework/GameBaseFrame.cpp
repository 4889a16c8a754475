// One frame of the application object: focus, video-mode changes, a lost
// device, the engine's input pass, the cheat phrase, console commands, the
// screens' results, every screen and the day's logic, and the drawing pass.

#include "engine/core/Config.h"
#include "engine/core/TimerManager.h"
#include "engine/core/Window.h"
#include "engine/gui/Console.h"
#include "engine/gui/Engine.h"
#include "engine/input/Controls.h"
#include "engine/render/RenderSystem.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/SoundSystem.h"
#include "framework/AudioManager.h"
#include "framework/GUIGameCursorBase.h"
#include "framework/GameBase.h"
#include "framework/GameBaseScreens.h"
#include "framework/GameLogicBase.h"
#include "framework/Tutorial.h"
#include "platform/Clock.h"
#include "platform/WindowTrace.h"

namespace GameFramework {

using namespace QuenzaEngine;

namespace {

constexpr char kUpdateVideoMode[] = "g_update_video_mode";
constexpr char kWindowChangeMode[] = "v_window_change_mode";
constexpr float kMusicFadeSpeed = 0.5f;
constexpr DWORD kUnfocusedSleepMilliseconds = 100;
// The longest a pause coming in draws after a focus loss.
constexpr DWORD kPauseComingInMilliseconds = 3000;
constexpr int kDispatchPasses = 3;
constexpr int kVideoModeChangeFrames = 2;

}  // namespace

void GameBase::Update() {
    if (HandleFocus()) {
        return;
    }
    Config* config = Config::GetInstance();
    RenderSystem* renderSystem = RenderSystem::GetInstance();
    if (!config->IsCommandIdle(kUpdateVideoMode)) {
        renderSystem->UpdateVideoMode();
        config->SetCommandIdle(kUpdateVideoMode, true);
    }
    if (renderSystem->IsResetNeeded()) {
        audioManager->PauseAllMusic(true, false, kMusicFadeSpeed);
        RestoreRenderDevice();
        audioManager->PauseAllMusic(false, true, kMusicFadeSpeed);
        Controls::GetInstance()->LockInput();
    }
    engine->BeginFrame();
    Console* console = Console::GetInstance();
    if (console != nullptr && !console->IsEnabled()) {
        WatchCheatPhrase();
    }
    ProcessConsoleCommands();
    audioManager->Update();
    for (int pass = 0; pass < kDispatchPasses; ++pass) {
        DispatchWindowResults();
        AcknowledgeWindowResults();
    }
    UpdateWindows();
    gameCursor->Update();
    engine->EndFrame(0);
    if (!config->IsCommandIdle(kWindowChangeMode)) {
        ++videoModeChangeFrameCount;
        if (videoModeChangeFrameCount >= kVideoModeChangeFrames) {
            videoModeChangeFrameCount = 0;
            config->SetCommandIdle(kWindowChangeMode, true);
            config->SetCommandIdle(kUpdateVideoMode, false);
        }
    }
}

bool GameBase::HandleFocus() {
    Window* window = Window::GetInstance();
    if (window->HasFocus()) {
        if (focusLost) {
            RestSoundDevice(false);
            audioManager->PauseAllMusic(false, true, kMusicFadeSpeed);
            if (gameLogic != nullptr) {
                gameLogic->PauseTimer(timerPausedBeforeFocusLoss);
            }
            focusLost = false;
            Platform::WindowTrace::Line("game: active again");
        }
        return false;
    }
    if (!focusLost) {
        focusLostAt = timeGetTime();
    }
    // The first frame without focus during a running day pauses the day and
    // opens the pause screen; that frame still runs in full.
    if (gameLogic != nullptr && !focusLost && gameLogic->GetState() == GameLogicBase::Running &&
        !tutorial->IsActive()) {
        gameLogic->SetPaused(true);
        gameLogicWindow->SetEnabled(false);
        gameLogicPauseWindow->Show(ScreenApplication);
        timerPausedBeforeFocusLoss = true;
        audioManager->PauseAllMusic(true, false, kMusicFadeSpeed);
        focusLost = true;
        Platform::WindowTrace::Line("game: inactive, the day paused");
        return false;
    }
    if (gameLogic != nullptr && !focusLost) {
        timerPausedBeforeFocusLoss = gameLogic->IsTimerPaused();
        gameLogic->PauseTimer(true);
    }
    if (!focusLost) {
        audioManager->PauseAllMusic(true, false, kMusicFadeSpeed);
        focusLost = true;
        Platform::WindowTrace::Line("game: inactive");
    }
    // A pause still coming in goes on drawing in full, for a few seconds of
    // the focus loss at most, so that the picture left beside the other
    // programs is whole; then the frames idle.
    if (gameLogicPauseWindow != nullptr && gameLogicPauseWindow->IsComingIn() &&
        timeGetTime() - focusLostAt < kPauseComingInMilliseconds) {
        return false;
    }
    window->Update();
    RenderSystem::GetInstance()->Refresh();
    TimerManager::GetInstance()->Update();
    if (SoundManager* sounds = SoundManager::GetInstance()) {
        sounds->Update(true);
    }
    // The music stopped with the focus: the sound device rests until it
    // comes back.
    RestSoundDevice(true);
    Sleep(kUnfocusedSleepMilliseconds);
    return true;
}

void GameBase::RestSoundDevice(bool rest) {
    SoundSystem* system = SoundSystem::GetInstance();
    if (system == nullptr || rest == soundDeviceResting) {
        return;
    }
    // A device that cannot pause is asked once a wait, not on every idle frame.
    system->PauseDevice(rest);
    soundDeviceResting = rest;
}

void GameBase::RestoreRenderDevice() {
    RenderSystem::GetInstance()->Reset(ResetDevice);
}

}  // namespace GameFramework
