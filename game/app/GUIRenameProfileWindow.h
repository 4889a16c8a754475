#pragma once
// The screen that renames the current profile, a menu window on
// "window_rename_profile": renamed, unchanged or cancelled it leads back to
// the profile list (5); a name another profile has leads to the
// name-conflict notice (9).

#include "framework/GUIProfileWindowBases.h"
#include "game/app/ProfileNameInput.h"
#include "game/windows/GUIMenuWindow.h"

namespace Mirabon {

class GUIRenameProfileWindow : public GameFramework::GUIRenameProfileWindowBase,
                               public GUIMenuWindow {
public:
    static constexpr char kWindowName[] = "window_rename_profile";

    GUIRenameProfileWindow(GameFramework::ProfileManagerBase* profileManager,
                           GameFramework::AudioManager* audio, GameTools::DataKeeper* dataKeeper,
                           GUITools::GUIToolManager* toolManager, GUIMenuWindowManager* manager,
                           QuenzaEngine::GUIWindow* parent);
    ~GUIRenameProfileWindow() override;

    // Shows the screen; with setName the old name is stored and typed in,
    // otherwise the typed text stays.
    void Open(int opener, bool setName, const std::wstring& name) override;
    void Hide() override;
    void Update() override;

    const ProfileNameInput& GetInput() const { return input; }

private:
    ProfileNameInput input;
};

}  // namespace Mirabon
