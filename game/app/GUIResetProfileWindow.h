#pragma once
// The question whether to start the café over, asked after the game was
// finished: confirming clears the profile's café progress (and saves it);
// either button returns to the start-of-day screen.

#include "framework/GUIFrameworkWindow.h"
#include "game/windows/GUIMenuWindow.h"

namespace GameFramework {
class ProfileManagerBase;
}

namespace QuenzaEngine {
class GUIButton;
}

namespace Mirabon {

class GameData;

class GUIResetProfileWindow : public GameFramework::GUIFrameworkWindow, public GUIMenuWindow {
public:
    GUIResetProfileWindow(GameFramework::AudioManager* audio,
                          GameFramework::ProfileManagerBase* profileManager, GameData* gameData,
                          GUITools::GUIToolManager* toolManager, GUIMenuWindowManager* manager,
                          QuenzaEngine::GUIWindow* parent);

    void Show(int opener) override;
    void Hide() override;
    // Posts 13 on either button; confirming resets the progress first.
    void Update() override;

    QuenzaEngine::GUIButton* GetConfirmButton() const { return confirmButton; }
    QuenzaEngine::GUIButton* GetCancelButton() const { return cancelButton; }

private:
    GameFramework::ProfileManagerBase* profileManager;
    QuenzaEngine::GUIButton* confirmButton = nullptr;
    QuenzaEngine::GUIButton* cancelButton = nullptr;
};

}  // namespace Mirabon
