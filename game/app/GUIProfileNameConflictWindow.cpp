/*
 * Shows the notice that a typed profile name is taken and sends the player back to the naming
 * screen that opened it. Show and Hide pair the framework window's state with the menu window's
 * visibility, and Update acts only while the window is shown.
 */
#include "game/app/GUIProfileNameConflictWindow.h"

#include "engine/gui/GUIButton.h"
#include "engine/input/Controls.h"

namespace Mirabon {

GUIProfileNameConflictWindow::GUIProfileNameConflictWindow(GameFramework::AudioManager* audio,
                                                           GameTools::DataKeeper* dataKeeper,
                                                           GUITools::GUIToolManager* toolManager,
                                                           GUIMenuWindowManager* manager,
                                                           QuenzaEngine::GUIWindow* parent)
    : GUIMenuWindow(audio, dataKeeper, toolManager, manager, parent, kWindowName) {
    backButton = GetButton(GetWindowName() + "/window/button_0");
}

GUIProfileNameConflictWindow::~GUIProfileNameConflictWindow() = default;

void GUIProfileNameConflictWindow::Show(int opener) {
    GUIFrameworkWindow::Show(opener);
    GUIMenuWindow::Show(true);
}

void GUIProfileNameConflictWindow::Hide() {
    GUIFrameworkWindow::Hide();
    GUIMenuWindow::Show(false);
}

void GUIProfileNameConflictWindow::Update() {
    GUIFrameworkWindow::Update();
    GUIMenuWindow::Update();
    if (!GUIMenuWindow::IsShown()) {
        return;
    }
    const QuenzaEngine::Controls* controls = QuenzaEngine::Controls::GetInstance();
    // ENTER works even when the button is missing; with no Controls instance no key counts as
    // pressed.
    const bool enter = controls != nullptr && controls->IsKeyPressed("ENTER");
    if ((backButton != nullptr && backButton->clicked) || enter) {
        // Every opener other than the new-profile screen, not only the rename screen, is sent to
        // rename.
        resultCode = openerId == GameFramework::ScreenNewProfile
                         ? GameFramework::ResultToNewProfile
                         : GameFramework::ResultToRenameProfile;
    }
}

}  // namespace Mirabon
