/*
 * Keeps a full-screen choice and snapshots of both volumes for the in-level menu. Show takes them
 * from the video settings and the audio manager. Update makes the choice follow the setting while
 * a window-mode change is pending. ApplyWindowMode writes a differing choice and raises the change
 * command, and Hide saves the configuration and stores the volumes in the current profile.
 */
#include "framework/GUIGameLogicMenuWindowBase.h"

#include "engine/core/Config.h"
#include "framework/AudioManager.h"
#include "framework/GUIScreenSettings.h"
#include "framework/ProfileManagerBase.h"

namespace GameFramework {

GUIGameLogicMenuWindowBase::GUIGameLogicMenuWindowBase(AudioManager* audioManager,
                                                       ProfileManagerBase* profileManager)
    : videoSettings(VideoSettingsOfConfig("in-level menu")),
      audioManager(audioManager),
      profileManager(profileManager) {
    // audioManager is dereferenced here, so it must not be null.
    soundVolumeSnapshot = audioManager->GetSoundVolume();
    musicVolumeSnapshot = audioManager->GetMusicVolume();
}

GUIGameLogicMenuWindowBase::~GUIGameLogicMenuWindowBase() = default;

void GUIGameLogicMenuWindowBase::Update() {
    GUIFrameworkWindow::Update();
    if (IsWindowModeChangePending()) {
        // Each frame of a pending change overwrites the player's choice with the setting.
        fullScreenChoice = videoSettings->v_fullscreen;
    }
}

void GUIGameLogicMenuWindowBase::Show(int opener) {
    GUIFrameworkWindow::Show(opener);
    fullScreenChoice = videoSettings->v_fullscreen;
    soundVolumeSnapshot = audioManager->GetSoundVolume();
    musicVolumeSnapshot = audioManager->GetMusicVolume();
}

void GUIGameLogicMenuWindowBase::Hide() {
    GUIFrameworkWindow::Hide();
    SaveConfig();
    StoreVolumesInCurrentProfile(audioManager, profileManager);
}

void GUIGameLogicMenuWindowBase::ApplyWindowMode() {
    // An unchanged choice writes nothing, skips the save and raises no command.
    if (fullScreenChoice == videoSettings->v_fullscreen) {
        return;
    }
    videoSettings->v_fullscreen = fullScreenChoice;
    SaveConfig();
    if (QuenzaEngine::Config* config = QuenzaEngine::Config::GetInstance()) {
        // The command is raised only after the new value has been saved.
        config->SetCommandIdle("v_window_change_mode", false);
    }
}

}  // namespace GameFramework
