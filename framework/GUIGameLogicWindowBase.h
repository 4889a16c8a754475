#pragma once
// The base of the HUD, the screen shown while a day is played. It knows the
// running game logic and the current profile while it is open, can be
// switched off without being hidden (while a dialog lies over the day), keeps
// a snapshot of the full-screen setting for the HUD's check box, and can
// minimise the main window.

#include "framework/GUIFrameworkWindow.h"

namespace QuenzaEngine {
struct EngineVariables;
}

namespace GameFramework {

class GameLogicBase;
class ProfileBase;
class ProfileManagerBase;

class GUIGameLogicWindowBase : public GUIFrameworkWindow {
public:
    // Hidden and off; takes the configuration's video settings, which must exist.
    explicit GUIGameLogicWindowBase(ProfileManagerBase* profileManager);
    ~GUIGameLogicWindowBase() override;

    // Clears the result; while a full-screen toggle is pending the snapshot
    // follows the full-screen setting.
    void Update() override;
    // Forgets the game logic and the profile.
    void Hide() override;
    // Opens the HUD for the day's logic: stores the opener, takes the current
    // profile and the full-screen setting, and switches the HUD on.
    virtual void Open(int opener, GameLogicBase* logic);
    // Switches the HUD's reaction to the player on or off.
    virtual void SetEnabled(bool enabled);

    // Asks the system to minimise the main window.
    void MinimizeMainWindow();

    bool IsEnabled() const { return enabled; }
    GameLogicBase* GetGameLogic() const { return gameLogic; }
    ProfileBase* GetCurrentProfile() const { return currentProfile; }
    bool GetFullScreenSnapshot() const { return fullScreenSnapshot; }

protected:
    QuenzaEngine::EngineVariables* videoSettings;
    ProfileManagerBase* profileManager;
    ProfileBase* currentProfile = nullptr;
    GameLogicBase* gameLogic = nullptr;
    bool fullScreenSnapshot = false;
    bool enabled = false;
};

}  // namespace GameFramework
