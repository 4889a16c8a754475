// The screens' results, three passes a frame: each existing screen's result
// goes to its handler, then what was seen is cleared; then every screen, the
// tutorial and the day's logic are updated.

#include "framework/GUITutorialWindowBase.h"
#include "framework/GameBase.h"
#include "framework/GameBaseScreens.h"
#include "framework/GameLogicBase.h"
#include "framework/Tutorial.h"

namespace GameFramework {

namespace {

// Clears a result that was seen; a result posted outside an update (its
// seen flag cleared) survives one acknowledgement.
void Acknowledge(GUIFrameworkWindow* screen) {
    // Screens stay null until created, and the acknowledge loop passes every pointer, so null ones
    // are skipped.
    if (screen == nullptr) {
        return;
    }
    screen->AcknowledgeResult();
}

void UpdateScreen(GUIFrameworkWindow* screen) {
    if (screen != nullptr) {
        screen->Update();
    }
}

}  // namespace

// Each handler only reads its own screen's result code and may hide it and show another. No
// handler clears a code; AcknowledgeWindowResults does that after every pass. Each pointer is
// checked here because the handlers dereference their screen.
void GameBase::DispatchWindowResults() {
    if (logosWindow != nullptr) {
        HandleLogosWindow();
    }
    if (loadingWindow != nullptr) {
        HandleLoadingWindow();
    }
    if (welcomeWindow != nullptr) {
        HandleWelcomeWindow();
    }
    if (exitWindow != nullptr) {
        HandleExitWindow();
    }
    if (mainMenuWindow != nullptr) {
        HandleMainMenuWindow();
    }
    if (profilesWindow != nullptr) {
        HandleProfilesWindow();
    }
    if (gameLogicLoadingWindow != nullptr) {
        HandleGameLogicLoadingWindow();
    }
    if (newProfileWindow != nullptr) {
        HandleNewProfileWindow();
    }
    if (renameProfileWindow != nullptr) {
        HandleRenameProfileWindow();
    }
    if (deleteProfileWindow != nullptr) {
        HandleDeleteProfileWindow();
    }
    if (profileNameConflictWindow != nullptr) {
        HandleProfileNameConflictWindow();
    }
    if (startGameLogicWindow != nullptr) {
        HandleStartGameLogicWindow();
    }
    if (continueGameLogicWindow != nullptr) {
        HandleContinueGameLogicWindow();
    }
    if (highScoresWindow != nullptr) {
        HandleHighScoresWindow();
    }
    if (optionsWindow != nullptr) {
        HandleOptionsWindow();
    }
    if (helpWindow != nullptr) {
        HandleHelpWindow();
    }
    if (gameLogicWindow != nullptr) {
        HandleGameLogicWindow();
    }
    if (gameLogicPauseWindow != nullptr) {
        HandleGameLogicPauseWindow();
    }
    if (gameLogicMenuWindow != nullptr) {
        HandleGameLogicMenuWindow();
    }
    if (gameLogicMenuExitWindow != nullptr) {
        HandleGameLogicMenuExitWindow();
    }
    if (gameLogicRestartWindow != nullptr) {
        HandleGameLogicRestartWindow();
    }
    if (gameLogicGameExitWindow != nullptr) {
        HandleGameLogicGameExitWindow();
    }
    // The won or lost reaction runs only while the logic reports a state change. Any other state
    // is ignored. The flag is cleared in AcknowledgeWindowResults, so OnLevelWon or OnLevelLost
    // runs once per change, not once per pass.
    if (gameLogic != nullptr && gameLogic->IsStateChanged()) {
        if (gameLogic->GetState() == GameLogicBase::Won) {
            OnLevelWon();
        } else if (gameLogic->GetState() == GameLogicBase::Lost) {
            OnLevelLost();
        }
    }
    // The level-complete and game-over screens, which OnLevelWon and OnLevelLost open, are handled
    // after those calls in the same pass.
    if (levelCompleteWindow != nullptr) {
        HandleLevelCompleteWindow();
    }
    if (stageCompleteWindow != nullptr) {
        HandleStageCompleteWindow();
    }
    if (gameCompleteWindow != nullptr) {
        HandleGameCompleteWindow();
    }
    if (gameOverWindow != nullptr) {
        HandleGameOverWindow();
    }
}

// Update calls this after every dispatch pass. Without it, a result code left in place would fire
// its handler again on the next pass.
void GameBase::AcknowledgeWindowResults() {
    for (GUIFrameworkWindow* screen : std::initializer_list<GUIFrameworkWindow*>{
             logosWindow,
             loadingWindow,
             gameLogicLoadingWindow,
             welcomeWindow,
             exitWindow,
             mainMenuWindow,
             profilesWindow,
             newProfileWindow,
             renameProfileWindow,
             deleteProfileWindow,
             profileNameConflictWindow,
             startGameLogicWindow,
             continueGameLogicWindow,
             highScoresWindow,
             optionsWindow,
             helpWindow,
             gameLogicWindow,
             gameLogicPauseWindow,
             gameLogicMenuWindow,
             gameLogicMenuExitWindow,
             gameLogicRestartWindow,
             gameLogicGameExitWindow,
             levelCompleteWindow,
             stageCompleteWindow,
             gameCompleteWindow,
             gameOverWindow,
         }) {
        // The order of this list differs from the dispatch order; each screen is cleared on its
        // own.
        Acknowledge(screen);
    }
    // gameLogic is null between days, since EndDay deletes it.
    if (gameLogic != nullptr) {
        gameLogic->SetStateChanged(false);
    }
}

void GameBase::UpdateWindows() {
    // The tutorial and its window update before any screen.
    if (tutorial != nullptr) {
        tutorial->Update();
    }
    if (tutorialWindow != nullptr) {
        tutorialWindow->Update();
    }
    for (GUIFrameworkWindow* screen : std::initializer_list<GUIFrameworkWindow*>{
             logosWindow,
             loadingWindow,
             welcomeWindow,
             exitWindow,
             mainMenuWindow,
             profilesWindow,
             newProfileWindow,
             renameProfileWindow,
             deleteProfileWindow,
             profileNameConflictWindow,
             gameLogicLoadingWindow,
             startGameLogicWindow,
             continueGameLogicWindow,
             highScoresWindow,
             optionsWindow,
             helpWindow,
             gameLogicWindow,
             gameLogicPauseWindow,
             gameLogicMenuWindow,
             gameLogicMenuExitWindow,
             gameLogicRestartWindow,
             gameLogicGameExitWindow,
         }) {
        UpdateScreen(screen);
    }
    // The day's logic updates between the in-day screens and the four end-of-day screens.
    if (gameLogic != nullptr) {
        gameLogic->Update();
    }
    for (GUIFrameworkWindow* screen : std::initializer_list<GUIFrameworkWindow*>{
             levelCompleteWindow,
             stageCompleteWindow,
             gameCompleteWindow,
             gameOverWindow,
         }) {
        UpdateScreen(screen);
    }
}

}  // namespace GameFramework
