#pragma once
// The café's profile manager: the framework's list of profiles, whose
// profiles are the café's Profile, with the list file's magic and version.

#include <string>

#include "framework/ProfileManagerBase.h"

namespace Mirabon {

class ProfileManager : public GameFramework::ProfileManagerBase {
public:
    // The magic and version of the profile list "profiles.pmf".
    static constexpr char kListMagic[] = "RKPMF";
    static constexpr int kListVersion = 100;

    // Loads every profile of the save folder's profiles (skipping those that
    // cannot be read), then the profile list.
    ProfileManager(GameFramework::AudioManager* audioManager, const std::string& folder);

    // A Profile loaded from the file of the profiles folder.
    GameFramework::ProfileBase* LoadProfile(const std::string& fileName) override;
    // A new Profile of the name, its file written.
    GameFramework::ProfileBase* NewProfile(const std::wstring& name) override;
};

}  // namespace Mirabon
