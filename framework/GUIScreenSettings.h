#pragma once
// What the screens with a full-screen choice read of the configuration.

namespace QuenzaEngine {
struct EngineVariables;
}

namespace GameFramework {

class AudioManager;
class ProfileManagerBase;

// The storage of v_mode and v_fullscreen; an Error naming the screen when the
// configuration does not exist.
QuenzaEngine::EngineVariables* VideoSettingsOfConfig(const char* screen);
// Whether a full-screen toggle (v_window_change_mode) is pending.
bool IsWindowModeChangePending();
// Saves the configuration when it exists.
void SaveConfig();
// Stores the audio manager's music and sound volumes in the current profile
// and saves it; nothing without a current profile.
void StoreVolumesInCurrentProfile(const AudioManager* audioManager,
                                  const ProfileManagerBase* profileManager);

}  // namespace GameFramework
