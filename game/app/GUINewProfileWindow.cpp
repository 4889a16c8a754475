/*
 * Wraps the new-profile screen around a name input. Open shows the window, may clear the name, and
 * records whether any profile exists, which chooses both the cancel caption and where cancel
 * leads. Each shown Update checks the input for cancel and confirm and sets the result from
 * whichever applies.
 */
#include "game/app/GUINewProfileWindow.h"

#include "framework/ProfileManagerBase.h"
#include "guitools/GUITextControl.h"

namespace Mirabon {

GUINewProfileWindow::GUINewProfileWindow(GameFramework::ProfileManagerBase* profileManager,
                                         GameFramework::AudioManager* audio,
                                         GameTools::DataKeeper* dataKeeper,
                                         GUITools::GUIToolManager* toolManager,
                                         GUIMenuWindowManager* manager,
                                         QuenzaEngine::GUIWindow* parent)
    : GUINewProfileWindowBase(profileManager),
      GUIMenuWindow(audio, dataKeeper, toolManager, manager, parent, kWindowName),
      input(*this) {
    // The caption of the first button, which acts as cancel.
    cancelTitle = GetTextControl(GetWindowName() + "/window/button_0/title");
}

GUINewProfileWindow::~GUINewProfileWindow() = default;

void GUINewProfileWindow::Open(int opener, bool startAfresh) {
    GUINewProfileWindowBase::Open(opener, startAfresh);
    GUIMenuWindow::Show(true);
    if (startAfresh) {
        input.SetText(std::wstring());
    }
    // This is worked out again at every Open, because profiles may have been added or removed
    // since the last one.
    noProfile = profileManager->profiles.empty();
    if (cancelTitle != nullptr) {
        cancelTitle->SetText(noProfile ? "common/exit" : "common/cancel");
    }
}

void GUINewProfileWindow::Hide() {
    GUIFrameworkWindow::Hide();
    GUIMenuWindow::Show(false);
}

void GUINewProfileWindow::Update() {
    GUIFrameworkWindow::Update();
    GUIMenuWindow::Update();
    if (!GUIMenuWindow::IsShown()) {
        return;
    }
    input.UpdateConfirm();
    // Cancel is checked before confirm, so a confirmed name in the same frame overrides the cancel
    // result.
    if (input.IsCancelClicked()) {
        resultCode = noProfile ? GameFramework::ResultToExit : GameFramework::ResultToProfiles;
    }
    const std::wstring name = input.Name();
    // A confirmed empty name changes nothing. Otherwise the result depends on whether
    // CreateProfile accepts the name.
    if (input.IsConfirmed() && !name.empty()) {
        resultCode = CreateProfile(name) ? GameFramework::ResultToProfiles
                                         : GameFramework::ResultToNameConflict;
    }
}

}  // namespace Mirabon
