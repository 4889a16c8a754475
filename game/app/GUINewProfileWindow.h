#pragma once
// The screen that creates a further profile, a menu window on
// "window_new_profile": a new name creates, selects and leads to the profile
// list (5); a name taken ignoring case leads to the name-conflict notice (9).
// Cancel leads back to the list (5), or to the exit dialog (4) when there is
// no profile, and then reads "common/exit".

#include "framework/GUIProfileWindowBases.h"
#include "game/app/ProfileNameInput.h"
#include "game/windows/GUIMenuWindow.h"

namespace Mirabon {

class GUINewProfileWindow : public GameFramework::GUINewProfileWindowBase, public GUIMenuWindow {
public:
    static constexpr char kWindowName[] = "window_new_profile";

    GUINewProfileWindow(GameFramework::ProfileManagerBase* profileManager,
                        GameFramework::AudioManager* audio, GameTools::DataKeeper* dataKeeper,
                        GUITools::GUIToolManager* toolManager, GUIMenuWindowManager* manager,
                        QuenzaEngine::GUIWindow* parent);
    ~GUINewProfileWindow() override;

    // Shows the screen; with startAfresh the name is emptied, otherwise the
    // typed text stays. The cancel caption follows whether profiles exist.
    void Open(int opener, bool startAfresh) override;

    bool HasNoProfile() const { return noProfile; }
    void Hide() override;
    void Update() override;

    const ProfileNameInput& GetInput() const { return input; }

private:
    ProfileNameInput input;
    GUITools::GUITextControl* cancelTitle = nullptr;
    bool noProfile = true;
};

}  // namespace Mirabon
