/*
 * Skips the stage-complete step: Open lets the base record the opener and the level, then posts
 * the start result at once without showing anything.
 */
#include "game/app/GUIStageCompleteWindow.h"

#include "game/app/LevelManager.h"

namespace Mirabon {

GUIStageCompleteWindow::GUIStageCompleteWindow(LevelManager* levelManager)
    : GUIStageCompleteWindowBase(levelManager) {}

GUIStageCompleteWindow::~GUIStageCompleteWindow() = default;

void GUIStageCompleteWindow::Open(int opener, const GameFramework::LevelRecord* record) {
    GUIStageCompleteWindowBase::Open(opener, record);
    PostResultNow(GameFramework::ResultToStart);
}

}  // namespace Mirabon
