/*
 * Each show calls the base, then posts the done result, so the step does not wait for input.
 */
#include "game/app/GUIGameOverWindow.h"

namespace Mirabon {

GUIGameOverWindow::GUIGameOverWindow() = default;

GUIGameOverWindow::~GUIGameOverWindow() = default;

void GUIGameOverWindow::Show(int opener) {
    GUIGameOverWindowBase::Show(opener);
    PostResultNow(GameFramework::ResultDone);
}

}  // namespace Mirabon
