/*
 * Wires the delete-profile question to its two buttons and passes the profile name into the
 * panel's text as the PROFILE_NAME variable. Open runs the base Open, which takes the opener and
 * name, before the menu window shows. Hide and Update step the framework window first, then the
 * menu window. Delete is checked after cancel, so if both report a click in one frame, the profile
 * is deleted.
 */
#include "game/app/GUIDeleteProfileWindow.h"

#include "engine/gui/GUIButton.h"
#include "framework/ProfileManagerBase.h"
#include "guitools/GUITextControl.h"

namespace Mirabon {

GUIDeleteProfileWindow::GUIDeleteProfileWindow(GameFramework::ProfileManagerBase* profileManager,
                                               GameFramework::AudioManager* audio,
                                               GameTools::DataKeeper* dataKeeper,
                                               GUITools::GUIToolManager* toolManager,
                                               GUIMenuWindowManager* manager,
                                               QuenzaEngine::GUIWindow* parent)
    : GUIDeleteProfileWindowBase(profileManager),
      GUIMenuWindow(audio, dataKeeper, toolManager, manager, parent, kWindowName) {
    deleteButton = GetButton(GetWindowName() + "/window/button_1");
    cancelButton = GetButton(GetWindowName() + "/window/button_0");
}

GUIDeleteProfileWindow::~GUIDeleteProfileWindow() = default;

void GUIDeleteProfileWindow::Open(int opener, const std::wstring& name) {
    GUIDeleteProfileWindowBase::Open(opener, name);
    GUIMenuWindow::Show(true);
    // The question's text sets the name in its language's quotation marks.
    if (panelText != nullptr) {
        // Only the bare name is passed; the panel's text decides how it is set.
        panelText->SetVariable("PROFILE_NAME", name);
    }
}

void GUIDeleteProfileWindow::Hide() {
    GUIFrameworkWindow::Hide();
    GUIMenuWindow::Show(false);
}

void GUIDeleteProfileWindow::Update() {
    GUIFrameworkWindow::Update();
    GUIMenuWindow::Update();
    if (!GUIMenuWindow::IsShown()) {
        return;
    }
    if (cancelButton != nullptr && cancelButton->clicked) {
        resultCode = GameFramework::ResultToProfiles;
    }
    if (deleteButton != nullptr && deleteButton->clicked) {
        DeleteProfile();
        // The list is read after DeleteProfile has removed the entry, so deleting the only profile
        // leaves it empty and leads to the new-profile screen.
        resultCode = profileManager->profiles.empty() ? GameFramework::ResultToNewProfile
                                                      : GameFramework::ResultToProfiles;
    }
}

}  // namespace Mirabon
