#pragma once
// The first screen of a player without profiles, a menu window on
// "window_welcome": the typed name creates the first profile (or selects the
// one of that name) and leads to the main menu (3); cancel leads to the exit
// dialog (4).

#include "framework/GUIProfileWindowBases.h"
#include "game/app/ProfileNameInput.h"
#include "game/windows/GUIMenuWindow.h"

namespace Mirabon {

class GUIWelcomeWindow : public GameFramework::GUIWelcomeWindowBase, public GUIMenuWindow {
public:
    static constexpr char kWindowName[] = "window_welcome";

    GUIWelcomeWindow(GameFramework::ProfileManagerBase* profileManager,
                     GameFramework::AudioManager* audio, GameTools::DataKeeper* dataKeeper,
                     GUITools::GUIToolManager* toolManager, GUIMenuWindowManager* manager,
                     QuenzaEngine::GUIWindow* parent);
    ~GUIWelcomeWindow() override;

    // Shows the screen with an empty name.
    void Show(int opener) override;
    void Hide() override;
    void Update() override;

    const ProfileNameInput& GetInput() const { return input; }

private:
    ProfileNameInput input;
};

}  // namespace Mirabon
