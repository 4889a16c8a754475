/*
 * Implements the opening of the screens that keep their arguments. Each Open first checks what it
 * needs, then shows the window through GUIFrameworkWindow::Show with the opener, then copies the
 * values that its getters return. The level-complete and stage-complete screens share one check
 * that turns a null record into an Error naming the screen.
 */
#include "framework/GUIScreenBases.h"

#include <string>

#include "engine/core/Error.h"
#include "framework/LevelManagerBase.h"

namespace GameFramework {

namespace {

// The message carries the screen's name, e.g. "The stage complete screen was opened without a
// level".
const LevelRecord& RequireRecord(const LevelRecord* record, const char* screen) {
    if (record == nullptr) {
        throw QuenzaEngine::Error(std::string("The ") + screen +
                                  " screen was opened without a level");
    }
    return *record;
}

}  // namespace

GUIHighScoresWindowBase::GUIHighScoresWindowBase(HighScoresTable* table) : table(table) {}

GUIHighScoresWindowBase::~GUIHighScoresWindowBase() = default;

void GUIHighScoresWindowBase::Open(int opener, HighScoreEntry* entry) {
    GUIFrameworkWindow::Show(opener);
    highlightedEntry = entry;
}

GUILevelCompleteWindowBase::GUILevelCompleteWindowBase(LevelManagerBase* levelManager)
    : levelManager(levelManager) {}

GUILevelCompleteWindowBase::~GUILevelCompleteWindowBase() = default;

void GUILevelCompleteWindowBase::Open(int opener, const LevelRecord* record, float time) {
    // The check comes before Show, so a null record leaves the window hidden and its stage, level
    // and time unchanged.
    const LevelRecord& level = RequireRecord(record, "level complete");
    GUIFrameworkWindow::Show(opener);
    stage = level.stageIndex;
    this->level = level.levelIndex;
    levelTime = time;
}

GUIStageCompleteWindowBase::GUIStageCompleteWindowBase(LevelManagerBase* levelManager)
    : levelManager(levelManager) {}

GUIStageCompleteWindowBase::~GUIStageCompleteWindowBase() = default;

void GUIStageCompleteWindowBase::Open(int opener, const LevelRecord* record) {
    const LevelRecord& level = RequireRecord(record, "stage complete");
    GUIFrameworkWindow::Show(opener);
    stage = level.stageIndex;
    this->level = level.levelIndex;
}

}  // namespace GameFramework
