/*
 * Runs the welcome screen as both a framework window and a menu window. Show, Hide and Update call
 * the framework part first and the menu part second. Update reads the name input only while the
 * menu window is shown. Cancel sets the exit result, and a confirmed non-empty name creates the
 * profile and sets the main-menu result.
 */
#include "game/app/GUIWelcomeWindow.h"

namespace Mirabon {

GUIWelcomeWindow::GUIWelcomeWindow(GameFramework::ProfileManagerBase* profileManager,
                                   GameFramework::AudioManager* audio,
                                   GameTools::DataKeeper* dataKeeper,
                                   GUITools::GUIToolManager* toolManager,
                                   GUIMenuWindowManager* manager, QuenzaEngine::GUIWindow* parent)
    : GUIWelcomeWindowBase(profileManager),
      GUIMenuWindow(audio, dataKeeper, toolManager, manager, parent, kWindowName),
      input(*this) {}

GUIWelcomeWindow::~GUIWelcomeWindow() = default;

void GUIWelcomeWindow::Show(int opener) {
    GUIFrameworkWindow::Show(opener);
    GUIMenuWindow::Show(true);
    // Clears any name left from an earlier showing.
    input.SetText(std::wstring());
}

void GUIWelcomeWindow::Hide() {
    GUIFrameworkWindow::Hide();
    GUIMenuWindow::Show(false);
}

void GUIWelcomeWindow::Update() {
    GUIFrameworkWindow::Update();
    GUIMenuWindow::Update();
    if (!GUIMenuWindow::IsShown()) {
        return;
    }
    input.UpdateConfirm();
    if (input.IsCancelClicked()) {
        resultCode = GameFramework::ResultToExit;
    }
    const std::wstring name = input.Name();
    // A confirmation with an empty name is ignored, so the screen stays open.
    if (input.IsConfirmed() && !name.empty()) {
        CreateProfile(name);
        resultCode = GameFramework::ResultToMainMenu;
    }
}

}  // namespace Mirabon
