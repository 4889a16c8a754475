// The screen flow: for each result a handler hides its screen and opens the
// next, starts or ends a day, records the day's results or quits.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/gui/Engine.h"
#include "framework/GUIGameCursorBase.h"
#include "framework/GameBase.h"
#include "framework/GameBaseScreens.h"
#include "framework/GameLogicBase.h"
#include "framework/HighScoresTable.h"
#include "framework/LevelManagerBase.h"
#include "framework/ProfileBase.h"
#include "framework/ProfileManagerBase.h"
#include "gametools/DataKeeper.h"
#include "guitools/GUIFontTool.h"

namespace GameFramework {

namespace {

// Reads the code without clearing it. The screen must not be null; DispatchWindowResults checks
// each one before calling its handler.
int Result(const GUIFrameworkWindow* screen) {
    return screen->GetResultCode();
}

// A total plus a day's score, held at the ends of the total's range.
std::int32_t AddToTotal(std::int32_t total, int score) {
    using Limits = std::numeric_limits<std::int32_t>;
    // Widening to 64 bits keeps the sum from overflowing before the clamp. A total of 2147483000
    // plus 1000 gives 2147484000, which is held at 2147483647.
    const std::int64_t sum = std::int64_t{total} + score;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, Limits::min(), Limits::max()));
}

// A total as the high-score table keeps it: a total below 0 enters as 0.
std::uint32_t TableScore(std::int32_t total) {
    // A negative total becomes 0 before the unsigned cast. -50 enters as 0, not as a wrapped value
    // near 4294967246.
    return static_cast<std::uint32_t>(std::max(total, 0));
}

}  // namespace

// Afterwards gameLogic is null, so any value read from it must be taken first.
// HandleGameOverWindow reads the score before calling this.
void GameBase::EndDay() {
    gameLogicWindow->Hide();
    delete gameLogic;
    gameLogic = nullptr;
}

// Undoes the three steps HandleGameLogicWindow takes when it pauses the day: hides the overlay,
// re-enables the day screen and unpauses the logic.
void GameBase::ResumeDay(GUIFrameworkWindow* screen) {
    screen->Hide();
    gameLogicWindow->SetEnabled(true);
    gameLogic->SetPaused(false);
}

void GameBase::HandleLogosWindow() {
    if (Result(logosWindow) == ResultDone) {
        logosWindow->Hide();
        // The loading screen receives dataKeeper to load into.
        loadingWindow->Open(ScreenLogos, dataKeeper);
    }
}

void GameBase::HandleLoadingWindow() {
    if (Result(loadingWindow) == ResultDone) {
        loadingWindow->Hide();
        // Fonts are loaded before CreateWindows. The menu or welcome screen is shown only after
        // that call.
        fontTool->LoadAdditionalFonts();
        CreateWindows();
        // With no stored profiles, the welcome screen opens instead of the main menu.
        if (!profileManager->profiles.empty()) {
            mainMenuWindow->Show(ScreenLoading);
        } else {
            welcomeWindow->Show(ScreenLoading);
        }
        gameCursor->Show(true);
    }
}

void GameBase::HandleWelcomeWindow() {
    // Results not listed leave the screen as it is; the same holds for every switch below.
    switch (Result(welcomeWindow)) {
        case ResultToMainMenu:
            welcomeWindow->Hide();
            mainMenuWindow->Show(ScreenWelcome);
            break;
        case ResultToExit:
            welcomeWindow->Hide();
            exitWindow->Show(ScreenWelcome);
            break;
    }
}

void GameBase::HandleExitWindow() {
    switch (Result(exitWindow)) {
        case ResultToWelcome:
            exitWindow->Hide();
            welcomeWindow->Show(ScreenExit);
            break;
        case ResultToMainMenu:
            exitWindow->Hide();
            mainMenuWindow->Show(ScreenExit);
            break;
        case ResultToNewProfile:
            exitWindow->Hide();
            newProfileWindow->Open(ScreenExit, false);
            break;
        case ResultQuit:
            // Only the exit is requested here; the screen is not hidden.
            engine->RequestExit();
            break;
    }
}

void GameBase::HandleMainMenuWindow() {
    switch (Result(mainMenuWindow)) {
        case ResultToExit:
            mainMenuWindow->Hide();
            exitWindow->Show(ScreenMainMenu);
            break;
        case ResultToProfiles:
            mainMenuWindow->Hide();
            profilesWindow->Show(ScreenMainMenu);
            break;
        case ResultToHighScores:
            mainMenuWindow->Hide();
            highScoresWindow->Open(ScreenMainMenu, nullptr);
            break;
        case ResultToOptions:
            mainMenuWindow->Hide();
            optionsWindow->Show(ScreenMainMenu);
            break;
        case ResultToHelp:
            mainMenuWindow->Hide();
            helpWindow->Show(ScreenMainMenu);
            break;
        case ResultPlay: {
            // Play needs a player: without a current profile the menu stays.
            ProfileBase* profile = profileManager->GetCurrentProfile();
            if (profile == nullptr) {
                break;
            }
            mainMenuWindow->Hide();
            // A saved game leads to the continue screen. Otherwise progress is reset before the
            // start screen is shown.
            if (profile->gameInProgress) {
                continueGameLogicWindow->Show(ScreenMainMenu);
            } else {
                profile->ResetProgress();
                startGameLogicWindow->Show(ScreenMainMenu);
            }
            break;
        }
    }
}

void GameBase::HandleProfilesWindow() {
    switch (Result(profilesWindow)) {
        case ResultToMainMenu:
            profilesWindow->Hide();
            mainMenuWindow->Show(ScreenProfiles);
            break;
        case ResultToNewProfile:
            profilesWindow->Hide();
            newProfileWindow->Open(ScreenProfiles, true);
            break;
        case ResultToRenameProfile:
            profilesWindow->Hide();
            // The name selected in the list goes to the rename screen, and likewise to the delete
            // screen below.
            renameProfileWindow->Open(ScreenProfiles, true, profilesWindow->GetSelectedName());
            break;
        case ResultToDeleteProfile:
            profilesWindow->Hide();
            deleteProfileWindow->Open(ScreenProfiles, profilesWindow->GetSelectedName());
            break;
    }
}

void GameBase::HandleGameLogicLoadingWindow() {
    if (Result(gameLogicLoadingWindow) == ResultDone) {
        gameLogicLoadingWindow->Hide();
        gameCursor->Show(true);
        // A current profile is assumed here. This screen is opened by StartDay, which reads the
        // profile too.
        ProfileBase* profile = profileManager->GetCurrentProfile();
        // ClampLevels runs on the profile before its currentStage and currentLevel index the level
        // manager, as it does in StartDay.
        profile->ClampLevels(*levelManager);
        // The profile's carriedValue enters the new day; OnLevelWon stores it back from the
        // finished day.
        gameLogic =
            CreateGameLogic(levelManager->GetStage(profile->currentStage),
                            levelManager->GetLevel(profile->currentStage, profile->currentLevel),
                            profile->carriedValue);
        gameLogicWindow->Open(ScreenGameLogicLoading, gameLogic);
    }
}

void GameBase::HandleNewProfileWindow() {
    switch (Result(newProfileWindow)) {
        case ResultToNameConflict:
            newProfileWindow->Hide();
            profileNameConflictWindow->Show(ScreenNewProfile);
            break;
        case ResultToProfiles:
            newProfileWindow->Hide();
            profilesWindow->Show(ScreenNewProfile);
            break;
        case ResultToExit:
            newProfileWindow->Hide();
            exitWindow->Show(ScreenNewProfile);
            break;
    }
}

void GameBase::HandleRenameProfileWindow() {
    switch (Result(renameProfileWindow)) {
        case ResultToNameConflict:
            renameProfileWindow->Hide();
            profileNameConflictWindow->Show(ScreenRenameProfile);
            break;
        case ResultToProfiles:
            renameProfileWindow->Hide();
            profilesWindow->Show(ScreenRenameProfile);
            break;
    }
}

void GameBase::HandleDeleteProfileWindow() {
    switch (Result(deleteProfileWindow)) {
        case ResultToProfiles:
            deleteProfileWindow->Hide();
            profilesWindow->Show(ScreenDeleteProfile);
            break;
        case ResultToNewProfile:
            deleteProfileWindow->Hide();
            newProfileWindow->Open(ScreenDeleteProfile, true);
            break;
    }
}

void GameBase::HandleProfileNameConflictWindow() {
    switch (Result(profileNameConflictWindow)) {
        case ResultToNewProfile:
            profileNameConflictWindow->Hide();
            newProfileWindow->Open(ScreenProfileNameConflict, false);
            break;
        case ResultToRenameProfile:
            profileNameConflictWindow->Hide();
            // Coming from a name conflict, the rename screen gets an empty name.
            renameProfileWindow->Open(ScreenProfileNameConflict, false, std::wstring());
            break;
    }
}

void GameBase::HandleStartGameLogicWindow() {
    switch (Result(startGameLogicWindow)) {
        case ResultToMainMenu:
            startGameLogicWindow->Hide();
            mainMenuWindow->Show(ScreenStartGameLogic);
            break;
        case ResultPlay:
            StartDay();
            break;
    }
}

// The previous day's keeper goes only now, so that resources both days
// share stay loaded while the new day loads.
void GameBase::StartDay() {
    ProfileBase* profile = profileManager->GetCurrentProfile();
    profile->ClampLevels(*levelManager);
    // The keeper from two days ago is freed and the current one becomes the previous one, so at
    // most two keepers are held at a time.
    delete previousLevelDataKeeper;
    previousLevelDataKeeper = levelDataKeeper;
    levelDataKeeper = nullptr;
    levelDataKeeper =
        CreateGameLogicData(levelManager->GetStage(profile->currentStage),
                            levelManager->GetLevel(profile->currentStage, profile->currentLevel));
    std::vector<std::string> files;
    // Every resource file of the current stage and level is loaded into the new keeper. The keeper
    // is then handed to the loading screen, whose ResultDone leads to HandleGameLogicLoadingWindow
    // creating the logic.
    levelManager->GetLevelResourceFiles(LevelPair{profile->currentStage, profile->currentLevel},
                                        files);
    for (const std::string& file : files) {
        levelDataKeeper->LoadResources(file, false);
    }
    startGameLogicWindow->Hide();
    gameLogicLoadingWindow->Open(ScreenStartGameLogic, levelDataKeeper);
}

void GameBase::HandleContinueGameLogicWindow() {
    switch (Result(continueGameLogicWindow)) {
        case ResultToMainMenu:
            continueGameLogicWindow->Hide();
            mainMenuWindow->Show(ScreenContinueGameLogic);
            break;
        case ResultToStart: {
            ProfileBase* profile = profileManager->GetCurrentProfile();
            // ResultToStart drops the saved game: gameInProgress is cleared and saved before
            // ResetProgress. ResultToStartKeepingDay below reaches the start screen without
            // touching the profile.
            profile->gameInProgress = false;
            profile->Save();
            profile->ResetProgress();
            continueGameLogicWindow->Hide();
            startGameLogicWindow->Show(ScreenContinueGameLogic);
            break;
        }
        case ResultToStartKeepingDay:
            continueGameLogicWindow->Hide();
            startGameLogicWindow->Show(ScreenContinueGameLogic);
            break;
    }
}

void GameBase::HandleHighScoresWindow() {
    if (Result(highScoresWindow) == ResultToMainMenu) {
        highScoresWindow->Hide();
        mainMenuWindow->Show(ScreenHighScores);
    }
}

void GameBase::HandleOptionsWindow() {
    if (Result(optionsWindow) == ResultToMainMenu) {
        optionsWindow->Hide();
        mainMenuWindow->Show(ScreenOptions);
    }
}

void GameBase::HandleHelpWindow() {
    if (Result(helpWindow) == ResultToMainMenu) {
        helpWindow->Hide();
        mainMenuWindow->Show(ScreenHelp);
    }
}

void GameBase::HandleGameLogicWindow() {
    // Only these three results pause the day under an overlay; any other result returns with
    // nothing changed.
    GUIFrameworkWindow* next = nullptr;
    switch (Result(gameLogicWindow)) {
        case ResultToGameLogicMenu:
            next = gameLogicMenuWindow;
            break;
        case ResultPause:
            next = gameLogicPauseWindow;
            break;
        case ResultToExit:
            next = gameLogicGameExitWindow;
            break;
        default:
            return;
    }
    // The day screen is disabled and the logic paused while the overlay is up. ResumeDay reverses
    // both.
    gameLogicWindow->SetEnabled(false);
    next->Show(ScreenGameLogic);
    gameLogic->SetPaused(true);
}

void GameBase::HandleGameLogicPauseWindow() {
    if (Result(gameLogicPauseWindow) == ResultResume) {
        ResumeDay(gameLogicPauseWindow);
    }
}

void GameBase::HandleGameLogicMenuWindow() {
    switch (Result(gameLogicMenuWindow)) {
        case ResultResume:
            ResumeDay(gameLogicMenuWindow);
            break;
        case ResultToMenuExit:
            gameLogicMenuWindow->Hide();
            gameLogicMenuExitWindow->Show(ScreenGameLogicMenu);
            break;
        case ResultToRestart:
            gameLogicMenuWindow->Hide();
            gameLogicRestartWindow->Show(ScreenGameLogicMenu);
            break;
    }
}

void GameBase::HandleGameLogicMenuExitWindow() {
    switch (Result(gameLogicMenuExitWindow)) {
        case ResultToGameLogicMenu:
            gameLogicMenuExitWindow->Hide();
            gameLogicMenuWindow->Show(ScreenGameLogicMenuExit);
            break;
        case ResultToMainMenu:
            gameLogicMenuExitWindow->Hide();
            // EndDay also hides the day screen and deletes the logic before the main menu is
            // shown.
            EndDay();
            mainMenuWindow->Show(ScreenGameLogicMenuExit);
            break;
    }
}

void GameBase::HandleGameLogicRestartWindow() {
    switch (Result(gameLogicRestartWindow)) {
        case ResultToGameLogicMenu:
            gameLogicRestartWindow->Hide();
            gameLogicMenuWindow->Show(ScreenGameLogicRestart);
            break;
        case ResultToGameOver:
            gameLogicRestartWindow->Hide();
            gameOverWindow->Show(ScreenGameLogicRestart);
            break;
        case ResultToStart:
            gameLogicRestartWindow->Hide();
            EndDay();
            startGameLogicWindow->Show(ScreenGameLogicRestart);
            break;
    }
}

void GameBase::HandleGameLogicGameExitWindow() {
    switch (Result(gameLogicGameExitWindow)) {
        case ResultResume:
            ResumeDay(gameLogicGameExitWindow);
            break;
        case ResultQuit:
            engine->RequestExit();
            break;
    }
}

void GameBase::OnLevelWon() {
    ProfileBase* profile = profileManager->GetCurrentProfile();
    LevelRecord* level = gameLogic->GetLevel();
    gameLogicWindow->SetEnabled(false);
    // GetNextLevel returning the same pair marks the won level as the last one. Winning the final
    // level of the final stage gives next == day, so last is true and gameInProgress becomes
    // false.
    const LevelPair day{level->stageIndex, level->levelIndex};
    const LevelPair next = levelManager->GetNextLevel(day);
    profile->currentStage = next.stage;
    profile->currentLevel = next.level;
    profile->Save();
    const bool last = next == day;
    profile->SetReachedLevel(next, last);
    profile->carriedValue = gameLogic->GetCarriedValue();
    // The logic's score is zeroed after it is added. HandleGameOverWindow adds GetScore onto the
    // total again, so the same points would otherwise count twice.
    profile->totalScore = AddToTotal(profile->totalScore, gameLogic->GetScore());
    gameLogic->SetScore(0);
    profile->gameInProgress = !last;
    profile->Save();
    // The day's time is recorded under the profile's name and resultKey.
    profileManager->RecordLevelTime(*level, profile->name, profile->resultKey,
                                    gameLogic->GetTime());
    LevelResult* result = CreateLevelResult();
    FillLevelResult(result);
    // The profile takes ownership of the filled result through the unique_ptr.
    profile->AddLevelResult(std::unique_ptr<LevelResult>(result));
    // gameLogic is not deleted here. HandleLevelCompleteWindow still reads its level when it opens
    // the stage-complete screen.
    levelCompleteWindow->Open(ScreenGameLogic, level, gameLogic->GetTime());
}

// Nothing in the framework calls it; the game may.
void GameBase::ReturnToPreviousLevel() {
    ProfileBase* profile = profileManager->GetCurrentProfile();
    const LevelRecord* level = gameLogic->GetLevel();
    LevelPair previous{level->stageIndex, level->levelIndex};
    // Steps back one level. At a stage's first level it moves to the last level of the previous
    // stage; at {0, 0} it stays. From {2, 0}, with stage 1 holding four levels, it goes to {1, 3}.
    if (previous.level > 0) {
        --previous.level;
    } else if (previous.stage > 0) {
        --previous.stage;
        previous.level = static_cast<int>(levelManager->levels[previous.stage].size()) - 1;
    }
    profile->currentStage = previous.stage;
    profile->currentLevel = previous.level;
    profile->Save();
    // The level is read above, before EndDay deletes gameLogic.
    EndDay();
    startGameLogicWindow->Show(ScreenMainMenu);
}

void GameBase::OnLevelLost() {
    ProfileBase* profile = profileManager->GetCurrentProfile();
    gameLogicWindow->SetEnabled(false);
    // Losing ends the saved game. The lost day's score reaches the table only later, in
    // HandleGameOverWindow.
    profile->gameInProgress = false;
    profile->Save();
    gameOverWindow->Show(ScreenGameLogic);
}

void GameBase::HandleLevelCompleteWindow() {
    switch (Result(levelCompleteWindow)) {
        case ResultToStart:
            levelCompleteWindow->Hide();
            EndDay();
            startGameLogicWindow->Show(ScreenLevelComplete);
            break;
        case ResultToStageComplete:
            levelCompleteWindow->Hide();
            // The level comes from the logic, which is still alive; EndDay runs only on the
            // stage-complete results.
            stageCompleteWindow->Open(ScreenLevelComplete, gameLogic->GetLevel());
            break;
    }
}

void GameBase::HandleStageCompleteWindow() {
    switch (Result(stageCompleteWindow)) {
        case ResultToStart:
            stageCompleteWindow->Hide();
            EndDay();
            startGameLogicWindow->Show(ScreenStageComplete);
            break;
        case ResultToGameComplete:
            stageCompleteWindow->Hide();
            EndDay();
            gameCompleteWindow->Show(ScreenStageComplete);
            break;
    }
}

void GameBase::HandleGameCompleteWindow() {
    if (Result(gameCompleteWindow) != ResultDone) {
        return;
    }
    gameCompleteWindow->Hide();
    ProfileBase* profile = profileManager->GetCurrentProfile();
    // Only a total of exactly 0 skips the table. A negative total still enters, as 0, through
    // TableScore: -20 enters as 0.
    if (profile->totalScore == 0) {
        mainMenuWindow->Show(ScreenGameComplete);
        return;
    }
    HighScoreEntry* entry = highScoresTable->AddScore(profile->name, profile->resultKey,
                                                      TableScore(profile->totalScore));
    highScoresWindow->Open(ScreenGameComplete, entry);
}

void GameBase::HandleGameOverWindow() {
    switch (Result(gameOverWindow)) {
        case ResultDone: {
            gameOverWindow->Hide();
            ProfileBase* profile = profileManager->GetCurrentProfile();
            // The lost day's score is added for the table but never stored in the profile. A sum
            // of 0 goes straight back to the main menu.
            const std::int32_t score = AddToTotal(profile->totalScore, gameLogic->GetScore());
            if (score != 0) {
                HighScoreEntry* entry =
                    highScoresTable->AddScore(profile->name, profile->resultKey, TableScore(score));
                highScoresWindow->Open(ScreenGameOver, entry);
            } else {
                mainMenuWindow->Show(ScreenGameOver);
            }
            // EndDay comes after the score is read, because it deletes gameLogic.
            EndDay();
            break;
        }
        case ResultToRestart:
            gameOverWindow->Hide();
            gameLogicRestartWindow->Show(ScreenGameOver);
            break;
    }
}

}  // namespace GameFramework
