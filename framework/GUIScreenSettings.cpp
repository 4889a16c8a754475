/*
 * Small helpers over the engine's configuration singleton and the current profile. Each helper
 * asks Config::GetInstance anew on every call. Only VideoSettingsOfConfig treats a missing
 * configuration as an Error; the other helpers then do nothing or answer false.
 */
#include "framework/GUIScreenSettings.h"

#include <string>

#include "engine/core/Config.h"
#include "engine/core/Error.h"
#include "framework/AudioManager.h"
#include "framework/ProfileBase.h"
#include "framework/ProfileManagerBase.h"

namespace GameFramework {

QuenzaEngine::EngineVariables* VideoSettingsOfConfig(const char* screen) {
    QuenzaEngine::Config* config = QuenzaEngine::Config::GetInstance();
    if (config == nullptr) {
        throw QuenzaEngine::Error(std::string("The ") + screen +
                                  " screen needs the engine's configuration");
    }
    // The pointer points into the configuration object itself, so writes through it change the
    // configuration's own engine variables.
    return &config->engineVariables;
}

bool IsWindowModeChangePending() {
    const QuenzaEngine::Config* config = QuenzaEngine::Config::GetInstance();
    return config != nullptr && !config->IsCommandIdle("v_window_change_mode");
}

void SaveConfig() {
    if (QuenzaEngine::Config* config = QuenzaEngine::Config::GetInstance()) {
        config->Save();
    }
}

void StoreVolumesInCurrentProfile(const AudioManager* audioManager,
                                  const ProfileManagerBase* profileManager) {
    // Both managers must be non-null; only a missing current profile is tolerated.
    ProfileBase* profile = profileManager->GetCurrentProfile();
    if (profile == nullptr) {
        return;
    }
    profile->volumes->musicVolume = audioManager->GetMusicVolume();
    profile->volumes->soundVolume = audioManager->GetSoundVolume();
    profile->Save();
}

}  // namespace GameFramework
