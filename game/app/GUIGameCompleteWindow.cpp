/*
 * Shows the framework's game-complete step and at once posts ResultDone, so the step never waits
 * for input.
 */
#include "game/app/GUIGameCompleteWindow.h"

namespace Mirabon {

GUIGameCompleteWindow::GUIGameCompleteWindow() = default;

GUIGameCompleteWindow::~GUIGameCompleteWindow() = default;

void GUIGameCompleteWindow::Show(int opener) {
    GUIGameCompleteWindowBase::Show(opener);
    PostResultNow(GameFramework::ResultDone);
}

}  // namespace Mirabon
