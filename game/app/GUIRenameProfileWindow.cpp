/*
 * Runs the rename screen by pairing the rename base with a menu window and a name input bound to
 * this window. Open types the old name into the input only when asked to, and Update, only while
 * shown, turns the input's cancel or confirm into a result code.
 */
#include "game/app/GUIRenameProfileWindow.h"

namespace Mirabon {

GUIRenameProfileWindow::GUIRenameProfileWindow(GameFramework::ProfileManagerBase* profileManager,
                                               GameFramework::AudioManager* audio,
                                               GameTools::DataKeeper* dataKeeper,
                                               GUITools::GUIToolManager* toolManager,
                                               GUIMenuWindowManager* manager,
                                               QuenzaEngine::GUIWindow* parent)
    : GUIRenameProfileWindowBase(profileManager),
      GUIMenuWindow(audio, dataKeeper, toolManager, manager, parent, kWindowName),
      input(*this) {}

GUIRenameProfileWindow::~GUIRenameProfileWindow() = default;

void GUIRenameProfileWindow::Open(int opener, bool setName, const std::wstring& name) {
    GUIRenameProfileWindowBase::Open(opener, setName, name);
    GUIMenuWindow::Show(true);
    if (setName) {
        input.SetText(name);
    }
}

void GUIRenameProfileWindow::Hide() {
    GUIFrameworkWindow::Hide();
    GUIMenuWindow::Show(false);
}

void GUIRenameProfileWindow::Update() {
    GUIFrameworkWindow::Update();
    GUIMenuWindow::Update();
    if (!GUIMenuWindow::IsShown()) {
        return;
    }
    // The confirm state is refreshed before it and the name are read.
    input.UpdateConfirm();
    if (input.IsCancelClicked()) {
        resultCode = GameFramework::ResultToProfiles;
    }
    const std::wstring name = input.Name();
    // An empty name is ignored; because confirm is checked after cancel, it overrides cancel's
    // result in the same frame, and a rename that fails goes to the conflict notice.
    if (input.IsConfirmed() && !name.empty()) {
        resultCode = RenameProfile(name) ? GameFramework::ResultToProfiles
                                         : GameFramework::ResultToNameConflict;
    }
}

}  // namespace Mirabon
