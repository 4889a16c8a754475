/*
 * Wires the exit dialog's quit and back buttons and shows or hides the framework window together
 * with the menu window. Update maps clicks to results, and back depends, through BackResult, on
 * the screen that opened the dialog.
 */
#include "game/app/GUIExitWindow.h"

#include "engine/gui/GUIButton.h"

namespace Mirabon {

GUIExitWindow::GUIExitWindow(GameFramework::AudioManager* audio, GameTools::DataKeeper* dataKeeper,
                             GUITools::GUIToolManager* toolManager, GUIMenuWindowManager* manager,
                             QuenzaEngine::GUIWindow* parent)
    : GUIMenuWindow(audio, dataKeeper, toolManager, manager, parent, kWindowName) {
    quitButton = GetButton(GetWindowName() + "/window/button_1");
    backButton = GetButton(GetWindowName() + "/window/button_0");
}

GUIExitWindow::~GUIExitWindow() = default;

void GUIExitWindow::Show(int opener) {
    GUIFrameworkWindow::Show(opener);
    GUIMenuWindow::Show(true);
}

void GUIExitWindow::Hide() {
    GUIFrameworkWindow::Hide();
    GUIMenuWindow::Show(false);
}

int GUIExitWindow::BackResult(int opener) {
    switch (opener) {
        case GameFramework::ScreenWelcome:
            return GameFramework::ResultToWelcome;
        case GameFramework::ScreenMainMenu:
            return GameFramework::ResultToMainMenu;
        case GameFramework::ScreenNewProfile:
            return GameFramework::ResultToNewProfile;
        default:
            return GameFramework::ResultNone;
    }
}

void GUIExitWindow::Update() {
    GUIFrameworkWindow::Update();
    GUIMenuWindow::Update();
    if (!GUIMenuWindow::IsShown()) {
        return;
    }
    if (quitButton != nullptr && quitButton->clicked) {
        resultCode = GameFramework::ResultQuit;
    }
    // For an opener BackResult does not know, back is ignored and the dialog stays up. With a
    // known opener, a back click in the same frame as quit overrides it.
    const int back = BackResult(openerId);
    if (backButton != nullptr && backButton->clicked && back != GameFramework::ResultNone) {
        resultCode = back;
    }
}

}  // namespace Mirabon
