/*
 * Holds the per-level state that the application object polls. The level timer runs only while the
 * state is Running. Each real state transition sets a changed flag that the caller must clear. The
 * timer comes from the engine's TimerManager when one exists and is handed back to it on
 * destruction; otherwise the logic owns and deletes it. Cheat keys reach OnCheatKey only while the
 * console is enabled.
 */
#include "framework/GameLogicBase.h"

#include <string>

#include "engine/core/MessageManager.h"
#include "engine/core/Timer.h"
#include "engine/core/TimerManager.h"
#include "engine/gui/Console.h"
#include "engine/input/Controls.h"
#include "framework/HighScoresTable.h"
#include "framework/LevelManagerBase.h"

namespace GameFramework {

using QuenzaEngine::GlobalPointerHolder;

GameLogicBase::GameLogicBase(AudioManager* audioManager, StageRecord* stage, LevelRecord* level,
                             int carriedValue)
    : audioManager(audioManager), stage(stage), level(level), carriedValue(carriedValue) {
    if (auto* log = GlobalPointerHolder<QuenzaEngine::MessageManager>::GetInstance()) {
        log->LogMessage("");
        // Indices are shown 1-based: stageIndex 1 and levelIndex 2 log "Loading level 2-3...", and
        // a null level logs "0-0".
        const int stageNumber = level != nullptr ? level->stageIndex + 1 : 0;
        const int levelNumber = level != nullptr ? level->levelIndex + 1 : 0;
        log->LogMessage("Loading level " + std::to_string(stageNumber) + "-" +
                        std::to_string(levelNumber) + "...");
    }
    auto* timers = GlobalPointerHolder<QuenzaEngine::TimerManager>::GetInstance();
    if (timers != nullptr) {
        levelTimer = timers->CreateTimer(0.0f, false);
    } else {
        // Without the engine (a logic tested alone) the timer is our own.
        levelTimer = new QuenzaEngine::Timer(0.0f, false);
    }
    levelTimer->SetTime(0.0f);
    levelTimer->SetPaused(true);
    scoreKeeper = new ScoreKeeper(0);
}

GameLogicBase::~GameLogicBase() {
    delete scoreKeeper;
    // The same choice is made again here, so a TimerManager must exist at destruction exactly when
    // it existed at construction.
    auto* timers = GlobalPointerHolder<QuenzaEngine::TimerManager>::GetInstance();
    if (timers != nullptr) {
        timers->RemoveTimer(levelTimer);
    } else {
        delete levelTimer;
    }
}

void GameLogicBase::Update() {
    auto* console = GlobalPointerHolder<QuenzaEngine::Console>::GetInstance();
    if (console != nullptr && console->IsEnabled()) {
        HandleCheatKeys();
    }
}

void GameLogicBase::SetState(int newState) {
    // Setting the current state again neither touches the timer nor raises the flag; Running to
    // Won, for example, pauses the timer and sets stateChanged, which stays set until
    // SetStateChanged(false).
    if (newState != state) {
        levelTimer->SetPaused(newState != Running);
        stateChanged = true;
    }
    state = newState;
}

void GameLogicBase::OnCheatKey(bool, int) {}

float GameLogicBase::GetTime() const {
    return levelTimer->GetTime();
}

void GameLogicBase::PauseTimer(bool paused) {
    levelTimer->SetPaused(paused);
}

bool GameLogicBase::IsTimerPaused() const {
    return levelTimer->IsPaused();
}

int GameLogicBase::GetScore() const {
    return scoreKeeper->score;
}

void GameLogicBase::SetScore(int score) {
    scoreKeeper->score = score;
}

void GameLogicBase::SetPaused(bool paused) {
    // A won or lost level is left alone here, so pausing or unpausing after the end cannot restart
    // the timer.
    if (state == Won || state == Lost) {
        return;
    }
    SetState(paused ? Paused : Running);
}

void GameLogicBase::HandleCheatKeys() {
    auto* controls = GlobalPointerHolder<QuenzaEngine::Controls>::GetInstance();
    if (controls == nullptr) {
        return;
    }
    // Either shift key counts; several function keys pressed in the same frame each get a call, in
    // order from F1 to F12.
    const bool shift = controls->IsKeyDown("LSHIFT") || controls->IsKeyDown("RSHIFT");
    for (int n = 1; n <= 12; ++n) {
        // Built by appending: see "GCC 12's false warnings" in README.md.
        std::string key(1, 'F');
        key.append(std::to_string(n));
        if (controls->IsKeyPressed(key)) {
            OnCheatKey(shift, n);
        }
    }
}

}  // namespace GameFramework
