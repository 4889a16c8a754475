// The game's side of the screen flow: its own screens' update,
// acknowledgement and handlers, and the music, menu background and cursor
// changes it adds before or after the framework's handlers.

#include "engine/core/Error.h"
#include "engine/core/FileNotices.h"
#include "framework/AudioManager.h"
#include "framework/GameBaseScreens.h"
#include "framework/HighScoresTable.h"
#include "framework/ProfileManagerBase.h"
#include "game/app/GUIBackground.h"
#include "game/app/GUINoticeWindow.h"
#include "game/app/GUIResetProfileWindow.h"
#include "game/app/Game.h"
#include "game/gameplay/GameLogic.h"
#include "game/gameplay/GameLogicData.h"
#include "game/gameplay/Profile.h"
#include "game/windows/GUIDayCompleteWindow.h"
#include "game/windows/GUIFinalWindow.h"
#include "game/windows/GUIGameCursor.h"
#include "game/windows/GUIHouseWindow.h"
#include "game/windows/GUIIntroductionWindow.h"
#include "game/windows/GUIMechanicWindow.h"
#include "game/windows/GUIMeetingWindow.h"
#include "game/windows/GUIMenuWindowManager.h"
#include "game/windows/GUIUpgradeWindow.h"
#include "game/windows/GameScreenIds.h"

namespace Mirabon {

using namespace GameFramework;

namespace {

constexpr float kMenuMusicSpeed = 1.0f;
constexpr float kStartMusicSpeed = 0.5f;
constexpr float kDayMusicSpeed = 1.0f;
constexpr float kBackgroundFadeSpeed = 1.0f;

int ResultOf(const GUIFrameworkWindow* screen) {
    return screen != nullptr ? screen->GetResultCode() : ResultNone;
}

}  // namespace

// The profile's data path, which the factory is also given, is read by
// nothing of the day, so it is not passed on.
GameLogicBase* Game::CreateGameLogic(StageRecord* stage, LevelRecord* level, int carriedValue) {
    return new GameLogic(profileManager, audioManager, GetGameData(),
                         static_cast<GameLogicData*>(levelDataKeeper), tutorial, guiToolManager,
                         stage, level, carriedValue);
}

void Game::PlayMusic(int track, float speed) {
    audioManager->StopAllMusic(true, 1.0f);
    audioManager->PlayMusic(track, track, true, speed);
}

void Game::SetCursorTrail(bool enabled) const {
    GetGameCursor()->SetTrailEnabled(enabled);
}

void Game::ShowMenuBackground(bool fade) {
    background->Show(true, fade, kBackgroundFadeSpeed);
}

void Game::DeleteIntroduction() {
    delete introductionWindow;
    introductionWindow = nullptr;
}

std::vector<GUIFrameworkWindow*> Game::OwnScreens() const {
    std::vector<GUIFrameworkWindow*> screens;
    for (GUIFrameworkWindow* screen : {static_cast<GUIFrameworkWindow*>(houseWindow),
                                       static_cast<GUIFrameworkWindow*>(introductionWindow),
                                       static_cast<GUIFrameworkWindow*>(upgradeWindow),
                                       static_cast<GUIFrameworkWindow*>(dayCompleteWindow),
                                       static_cast<GUIFrameworkWindow*>(meetingWindow),
                                       static_cast<GUIFrameworkWindow*>(mechanicWindow),
                                       static_cast<GUIFrameworkWindow*>(finalWindow),
                                       static_cast<GUIFrameworkWindow*>(resetProfileWindow)}) {
        if (screen != nullptr) {
            screens.push_back(screen);
        }
    }
    return screens;
}

// A notice of the files waits for the end of a running day: it would take
// the mouse from the player while the customers wait. It opens once the
// screens are made, or on a first start before the comic, which waits for it.
void Game::UpdateWindows() {
    background->Update();
    if (noticeWindow != nullptr) {
        noticeWindow->Add(QuenzaEngine::FileNotices::Take());
        noticeWindow->Update(gameLogic == nullptr &&
                             (introductionWaits || mainMenuWindow != nullptr));
    }
    if (introductionWaits &&
        (noticeWindow == nullptr || (!noticeWindow->IsOpen() && !noticeWindow->HasWaiting()))) {
        introductionWaits = false;
        introductionWindow->Start();
    }
    menuWindowManager->BeginUpdate();
    GameBase::UpdateWindows();
    for (GUIFrameworkWindow* screen : OwnScreens()) {
        screen->Update();
    }
    menuWindowManager->UpdateWindows();
}

void Game::AcknowledgeWindowResults() {
    GameBase::AcknowledgeWindowResults();
    for (GUIFrameworkWindow* screen : OwnScreens()) {
        screen->AcknowledgeResult();
    }
}

// Each handler looks again whether its screen exists: an earlier one may
// delete a screen (the loading's end deletes the introduction).
void Game::DispatchWindowResults() {
    GameBase::DispatchWindowResults();
    if (houseWindow != nullptr) {
        HandleHouseWindow();
    }
    if (introductionWindow != nullptr) {
        HandleIntroductionWindow();
    }
    if (upgradeWindow != nullptr) {
        HandleUpgradeWindow();
    }
    if (dayCompleteWindow != nullptr) {
        HandleDayCompleteWindow();
    }
    if (meetingWindow != nullptr) {
        HandleMeetingWindow();
    }
    if (mechanicWindow != nullptr) {
        HandleMechanicWindow();
    }
    if (finalWindow != nullptr) {
        HandleFinalWindow();
    }
    if (resetProfileWindow != nullptr) {
        HandleResetProfileWindow();
    }
}

// On a first start the introduction comic comes between the logos and the
// loading: the logos' result is taken here, so the framework's handler sees
// none. The comic starts at the next update, after any notice of the files.
void Game::HandleLogosWindow() {
    if (ResultOf(logosWindow) == ResultDone) {
        if (introductionWindow != nullptr) {
            PlayMusic(MusicIntroduction, kStartMusicSpeed);
            logosWindow->SetResultCode(ResultNone);
            logosWindow->Hide();
            introductionWaits = true;
            gameCursor->Show(true);
        } else {
            PlayMusic(MusicMenu, kStartMusicSpeed);
        }
    }
    GameBase::HandleLogosWindow();
}

void Game::HandleIntroductionWindow() {
    if (ResultOf(introductionWindow) == ResultDone) {
        introductionWindow->Hide();
        loadingWindow->Open(ScreenIntroduction, dataKeeper);
        PlayMusic(MusicMenu, kMenuMusicSpeed);
        gameCursor->Show(false);
    }
}

void Game::HandleLoadingWindow() {
    if (ResultOf(loadingWindow) == ResultDone) {
        DeleteIntroduction();
    }
    GameBase::HandleLoadingWindow();
}

void Game::HandleStartGameLogicWindow() {
    switch (ResultOf(startGameLogicWindow)) {
        case ResultPlay:
            gameCursor->Show(false);
            break;
        case ResultToHouse:
            startGameLogicWindow->Hide();
            houseWindow->Show(ScreenStartGameLogic);
            PlayMusic(MusicHouse, kMenuMusicSpeed);
            break;
        case ResultToUpgrade:
            startGameLogicWindow->Hide();
            upgradeWindow->Show(ScreenStartGameLogic);
            PlayMusic(MusicUpgrade, kMenuMusicSpeed);
            break;
        case ResultToDayComplete:
            startGameLogicWindow->Hide();
            dayCompleteWindow->Show(ScreenStartGameLogic);
            break;
        case ResultToMeeting:
            startGameLogicWindow->Hide();
            meetingWindow->Show(ScreenStartGameLogic);
            break;
        case ResultToMechanic:
            startGameLogicWindow->Hide();
            mechanicWindow->Show(ScreenStartGameLogic);
            break;
        case ResultToFinal:
            startGameLogicWindow->Hide();
            finalWindow->Show(ScreenStartGameLogic);
            PlayMusic(MusicFinal, kMenuMusicSpeed);
            break;
        case ResultToResetProfile:
            startGameLogicWindow->Hide();
            resetProfileWindow->Show(ScreenStartGameLogic);
            break;
    }
    GameBase::HandleStartGameLogicWindow();
}

void Game::HandleHouseWindow() {
    if (ResultOf(houseWindow) == ResultToStart) {
        houseWindow->Hide();
        startGameLogicWindow->Show(ScreenHouse);
        PlayMusic(MusicMenu, kMenuMusicSpeed);
    }
}

void Game::HandleUpgradeWindow() {
    if (ResultOf(upgradeWindow) == ResultToStart) {
        upgradeWindow->Hide();
        startGameLogicWindow->Show(ScreenUpgrade);
        PlayMusic(MusicMenu, kMenuMusicSpeed);
    }
}

void Game::HandleDayCompleteWindow() {
    if (ResultOf(dayCompleteWindow) == ResultToStart) {
        dayCompleteWindow->Hide();
        startGameLogicWindow->Show(ScreenDayComplete);
    }
}

// The credits' end enters the days worked plus one as a high score; the
// table may drop it, and the high-score screen then highlights nothing.
void Game::HandleFinalWindow() {
    if (ResultOf(finalWindow) != ResultToHighScores) {
        return;
    }
    finalWindow->Hide();
    auto* profile = static_cast<Profile*>(profileManager->GetCurrentProfile());
    HighScoreEntry* entry = nullptr;
    if (profile != nullptr) {
        entry = highScoresTable->AddScore(profile->name, profile->resultKey,
                                          profile->daysCompleted + 1);
    }
    highScoresWindow->Open(ScreenFinal, entry);
    PlayMusic(MusicMenu, kMenuMusicSpeed);
}

void Game::HandleMeetingWindow() {
    if (ResultOf(meetingWindow) == ResultToStart) {
        meetingWindow->Hide();
        startGameLogicWindow->Show(ScreenMeeting);
    }
}

void Game::HandleMechanicWindow() {
    if (ResultOf(mechanicWindow) == ResultToStart) {
        mechanicWindow->Hide();
        startGameLogicWindow->Show(ScreenMechanic);
    }
}

// Either answer returns to the start-of-day screen.
void Game::HandleResetProfileWindow() {
    if (ResultOf(resetProfileWindow) == ResultToStart) {
        resetProfileWindow->Hide();
        startGameLogicWindow->Show(ScreenResetProfile);
    }
}

// The day starts in the frame its data has loaded: the menu background
// fades out and the day's track alternates between the two.
void Game::HandleGameLogicLoadingWindow() {
    const bool loaded = ResultOf(gameLogicLoadingWindow) == ResultDone;
    GameBase::HandleGameLogicLoadingWindow();
    if (loaded) {
        background->Show(false, true, kBackgroundFadeSpeed);
        PlayMusic(MusicDayFirst + inGameMusicToggle, kDayMusicSpeed);
        inGameMusicToggle = 1 - inGameMusicToggle;
        SetCursorTrail(false);
    }
}

void Game::HandleGameLogicWindow() {
    switch (ResultOf(gameLogicWindow)) {
        case ResultToGameLogicMenu:
        case ResultPause:
        case ResultToExit:
            gameCursor->SetCursorKind(0);
            SetCursorTrail(true);
            break;
    }
    GameBase::HandleGameLogicWindow();
}

void Game::HandleGameLogicPauseWindow() {
    const bool resumed = ResultOf(gameLogicPauseWindow) == ResultResume;
    GameBase::HandleGameLogicPauseWindow();
    if (resumed) {
        SetCursorTrail(false);
    }
}

void Game::HandleGameLogicMenuWindow() {
    const bool resumed = ResultOf(gameLogicMenuWindow) == ResultResume;
    GameBase::HandleGameLogicMenuWindow();
    if (resumed) {
        SetCursorTrail(false);
    }
}

void Game::HandleGameLogicGameExitWindow() {
    const bool resumed = ResultOf(gameLogicGameExitWindow) == ResultResume;
    GameBase::HandleGameLogicGameExitWindow();
    if (resumed) {
        SetCursorTrail(false);
    }
}

void Game::HandleGameLogicMenuExitWindow() {
    const bool left = ResultOf(gameLogicMenuExitWindow) == ResultToMainMenu;
    GameBase::HandleGameLogicMenuExitWindow();
    if (left) {
        PlayMusic(MusicMenu, kStartMusicSpeed);
        ShowMenuBackground(false);
    }
}

// Restarting keeps the day's music until the next day loads.
void Game::HandleGameLogicRestartWindow() {
    const bool restarted = ResultOf(gameLogicRestartWindow) == ResultToStart;
    GameBase::HandleGameLogicRestartWindow();
    if (restarted) {
        ShowMenuBackground(false);
    }
}

void Game::OnLevelWon() {
    GameBase::OnLevelWon();
    gameCursor->SetCursorKind(0);
    SetCursorTrail(true);
}

void Game::OnLevelLost() {
    GameBase::OnLevelLost();
    SetCursorTrail(true);
}

void Game::HandleLevelCompleteWindow() {
    if (ResultOf(levelCompleteWindow) == ResultToStart) {
        PlayMusic(MusicMenu, kMenuMusicSpeed);
        ShowMenuBackground(false);
    }
    GameBase::HandleLevelCompleteWindow();
}

void Game::HandleStageCompleteWindow() {
    const int result = ResultOf(stageCompleteWindow);
    if (result == ResultToStart || result == ResultToGameComplete) {
        PlayMusic(MusicMenu, kMenuMusicSpeed);
        ShowMenuBackground(false);
    }
    GameBase::HandleStageCompleteWindow();
}

void Game::HandleGameOverWindow() {
    const bool over = ResultOf(gameOverWindow) == ResultDone;
    GameBase::HandleGameOverWindow();
    if (over) {
        PlayMusic(MusicMenu, kMenuMusicSpeed);
        ShowMenuBackground(true);
    }
}

}  // namespace Mirabon
