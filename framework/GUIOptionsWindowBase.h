#pragma once
// The base of the options screen of the main menu: display mode, full screen,
// sound and music volume. The game's screen moves the volumes live through the
// audio manager while the player drags the sliders and calls Apply,
// ResetToDefaults or RestoreVolumes when the player confirms, resets or
// cancels.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/GUIFrameworkWindow.h"

namespace QuenzaEngine {
struct EngineVariables;
}

namespace GameFramework {

class AudioManager;
class ProfileManagerBase;

// One display mode offered on the screen.
struct DisplayModeEntry {
    std::string text;  // width "x" height, in decimal
    std::int32_t width = 0;
    std::int32_t height = 0;
};

class GUIOptionsWindowBase : public GUIFrameworkWindow {
public:
    // An empty mode list; takes the configuration's video settings, which must exist.
    GUIOptionsWindowBase(AudioManager* audioManager, ProfileManagerBase* profileManager);
    ~GUIOptionsWindowBase() override;

    // Clears the result; while a full-screen toggle is pending the
    // full-screen choice follows the setting.
    void Update() override;
    // Stores the opener and takes the current mode, full-screen setting and
    // volumes as the screen's choices and snapshots.
    void Show(int opener) override;
    // Writes the chosen mode and full-screen setting (raising the video-mode
    // update when either changed), saves the configuration, and stores the
    // volumes in the current profile.
    virtual void Apply();
    // The default mode, full screen and the default volumes; nothing is
    // written until Apply.
    virtual void ResetToDefaults();
    // Puts the volumes back to what they were when the screen was shown.
    virtual void RestoreVolumes();

    // Offers a mode unless it is offered already; the list stays sorted by
    // width, then height.
    void AddDisplayMode(int width, int height);
    // Whether the mode is offered, with its index.
    bool FindDisplayMode(int width, int height, int* index = nullptr) const;
    // The index of the configuration's default mode; 0 when it is not offered.
    int FindDefaultDisplayMode() const;

    const std::vector<std::unique_ptr<DisplayModeEntry>>& GetDisplayModes() const { return modes; }
    int GetSelectedMode() const { return selectedMode; }
    void SetSelectedMode(int index) { selectedMode = index; }
    bool GetFullScreenChoice() const { return fullScreenChoice; }
    void SetFullScreenChoice(bool fullScreen) { fullScreenChoice = fullScreen; }
    int GetColorDepth() const { return colorDepth; }

protected:
    QuenzaEngine::EngineVariables* videoSettings;
    AudioManager* audioManager;
    ProfileManagerBase* profileManager;
    int selectedMode = 0;
    std::vector<std::unique_ptr<DisplayModeEntry>> modes;
    bool fullScreenChoice = false;
    int colorDepth = 0;
    float soundVolumeSnapshot = 0.0f;
    float musicVolumeSnapshot = 0.0f;
};

}  // namespace GameFramework
