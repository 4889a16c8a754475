#pragma once
// The base of the menu opened during a level: full screen and the two
// volumes. Closing the menu in any way keeps the volumes the player left.

#include "framework/GUIFrameworkWindow.h"

namespace QuenzaEngine {
struct EngineVariables;
}

namespace GameFramework {

class AudioManager;
class ProfileManagerBase;

class GUIGameLogicMenuWindowBase : public GUIFrameworkWindow {
public:
    // Takes the configuration's video settings, which must exist.
    GUIGameLogicMenuWindowBase(AudioManager* audioManager, ProfileManagerBase* profileManager);
    ~GUIGameLogicMenuWindowBase() override;

    // Clears the result; while a full-screen toggle is pending the
    // full-screen choice follows the setting.
    void Update() override;
    // Stores the opener and takes the full-screen setting and the volumes.
    void Show(int opener) override;
    // Saves the configuration and stores the volumes in the current profile.
    void Hide() override;
    // When the choice differs from the setting: writes it, saves the
    // configuration and raises the window-mode change.
    virtual void ApplyWindowMode();

    bool GetFullScreenChoice() const { return fullScreenChoice; }
    void SetFullScreenChoice(bool fullScreen) { fullScreenChoice = fullScreen; }
    float GetSoundVolumeSnapshot() const { return soundVolumeSnapshot; }
    float GetMusicVolumeSnapshot() const { return musicVolumeSnapshot; }

protected:
    QuenzaEngine::EngineVariables* videoSettings;
    AudioManager* audioManager;
    ProfileManagerBase* profileManager;
    bool fullScreenChoice = false;
    float soundVolumeSnapshot = 0.0f;
    float musicVolumeSnapshot = 0.0f;
};

}  // namespace GameFramework
