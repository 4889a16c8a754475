/*
 * Runs the base open, then LoadAll, then posts the done result, so the result is posted only after
 * LoadAll has returned.
 */
#include "game/app/GUIGameLogicLoadingWindow.h"

namespace Mirabon {

GUIGameLogicLoadingWindow::GUIGameLogicLoadingWindow(LevelManager* levelManager)
    : levelManager(levelManager) {}

GUIGameLogicLoadingWindow::~GUIGameLogicLoadingWindow() = default;

void GUIGameLogicLoadingWindow::Open(int opener, GameTools::DataKeeper* keeper) {
    GUILoadingWindowBase::Open(opener, keeper);
    LoadAll();
    PostResultNow(GameFramework::ResultDone);
}

}  // namespace Mirabon
