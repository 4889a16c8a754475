/*
 * Runs the question whether to reset the current profile, as a menu window on the game data. The
 * confirm button resets the game progress of the current profile when it is the game's own Profile
 * type. Either button then ends the screen with the start-of-day result. Show and Hide pair the
 * framework window's state with the menu window's visibility.
 */
#include "game/app/GUIResetProfileWindow.h"

#include "engine/gui/GUIButton.h"
#include "framework/ProfileManagerBase.h"
#include "game/gameplay/GameData.h"
#include "game/gameplay/Profile.h"

namespace Mirabon {

using namespace GameFramework;

GUIResetProfileWindow::GUIResetProfileWindow(AudioManager* audio,
                                             ProfileManagerBase* profileManager, GameData* gameData,
                                             GUITools::GUIToolManager* toolManager,
                                             GUIMenuWindowManager* manager,
                                             QuenzaEngine::GUIWindow* parent)
    : GUIMenuWindow(audio, gameData, toolManager, manager, parent, "window_reset_profile"),
      profileManager(profileManager) {
    confirmButton = GetButton(GetWindowName() + "/window/button_1");
    cancelButton = GetButton(GetWindowName() + "/window/button_0");
}

void GUIResetProfileWindow::Show(int opener) {
    GUIFrameworkWindow::Show(opener);
    GUIMenuWindow::Show(true);
}

void GUIResetProfileWindow::Hide() {
    GUIFrameworkWindow::Hide();
    GUIMenuWindow::Show(false);
}

void GUIResetProfileWindow::Update() {
    GUIFrameworkWindow::Update();
    GUIMenuWindow::Update();
    if (!GUIMenuWindow::IsShown()) {
        return;
    }
    if (confirmButton != nullptr && confirmButton->clicked) {
        // The cast gives null for a profile of another type; that, a null manager or no current
        // profile all skip the reset but still post the result.
        auto* profile = profileManager != nullptr
                            ? dynamic_cast<Profile*>(profileManager->GetCurrentProfile())
                            : nullptr;
        if (profile != nullptr) {
            profile->ResetGameProgress();
        }
        // Confirm posts the same result as cancel; the reset above is the only difference.
        resultCode = ResultToStart;
    }
    if (cancelButton != nullptr && cancelButton->clicked) {
        resultCode = ResultToStart;
    }
}

}  // namespace Mirabon
