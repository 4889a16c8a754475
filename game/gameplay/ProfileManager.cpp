/*
 * Ties the framework's profile list to the café's Profile: the list calls LoadProfile and
 * NewProfile, and each builds a Profile in the manager's folder.
 */
#include "game/gameplay/ProfileManager.h"

#include "game/gameplay/Profile.h"

namespace Mirabon {

ProfileManager::ProfileManager(GameFramework::AudioManager* audioManager, const std::string& folder)
    : ProfileManagerBase(audioManager, folder, kListMagic, kListVersion) {
    // Load runs in the constructor's body, so the virtual calls it makes reach this class's
    // LoadProfile and NewProfile.
    Load();
}

GameFramework::ProfileBase* ProfileManager::LoadProfile(const std::string& fileName) {
    return new Profile(fileName, GetFolder());
}

GameFramework::ProfileBase* ProfileManager::NewProfile(const std::wstring& name) {
    return new Profile(name, GetFolder());
}

}  // namespace Mirabon
