/*
 * Window bases for the profile screens, each holding the profile manager and passing names to it.
 * The welcome and new-profile screens create and select a profile. The rename and delete screens
 * act on a name stored by their Open. The new-profile and rename screens refuse a name another
 * profile already holds.
 */
#include "framework/GUIProfileWindowBases.h"

#include "engine/core/Strings.h"
#include "framework/ProfileManagerBase.h"

namespace GameFramework {

GUIWelcomeWindowBase::GUIWelcomeWindowBase(ProfileManagerBase* profileManager)
    : profileManager(profileManager) {}

GUIWelcomeWindowBase::~GUIWelcomeWindowBase() = default;

void GUIWelcomeWindowBase::CreateProfile(const std::wstring& name) {
    // An existing profile of the name is returned as it is and only selected.
    ProfileBase* profile = profileManager->CreateProfile(name);
    // The created or found profile becomes the selected one.
    profileManager->SelectProfile(profile, true);
}

GUINewProfileWindowBase::GUINewProfileWindowBase(ProfileManagerBase* profileManager)
    : profileManager(profileManager) {}

GUINewProfileWindowBase::~GUINewProfileWindowBase() = default;

void GUINewProfileWindowBase::Open(int opener, bool afresh) {
    GUIFrameworkWindow::Show(opener);
    startAfresh = afresh;
}

bool GUINewProfileWindowBase::CreateProfile(const std::wstring& name) {
    // The check runs first because CreateProfile would hand back the existing profile instead of
    // refusing.
    if (profileManager->FindProfile(name) != nullptr) {
        return false;
    }
    // Selection follows creation, as on the welcome screen.
    ProfileBase* profile = profileManager->CreateProfile(name);
    profileManager->SelectProfile(profile, true);
    return true;
}

GUIRenameProfileWindowBase::GUIRenameProfileWindowBase(ProfileManagerBase* profileManager)
    : profileManager(profileManager) {}

GUIRenameProfileWindowBase::~GUIRenameProfileWindowBase() = default;

void GUIRenameProfileWindowBase::Open(int opener, bool setName, const std::wstring& name) {
    GUIFrameworkWindow::Show(opener);
    // With `setName` false the name from an earlier Open is kept.
    if (setName) {
        oldName = name;
    }
}

bool GUIRenameProfileWindowBase::RenameProfile(const std::wstring& newName) {
    // A case-only change, such as "Player" to "PLAYER", returns true without renaming.
    if (QuenzaEngine::ToLowerW(newName) == QuenzaEngine::ToLowerW(oldName)) {
        return true;
    }
    // Any other profile already holding the new name refuses the rename.
    if (profileManager->FindProfile(newName) != nullptr) {
        return false;
    }
    profileManager->RenameProfile(oldName, newName);
    return true;
}

GUIDeleteProfileWindowBase::GUIDeleteProfileWindowBase(ProfileManagerBase* profileManager)
    : profileManager(profileManager) {}

GUIDeleteProfileWindowBase::~GUIDeleteProfileWindowBase() = default;

void GUIDeleteProfileWindowBase::Open(int opener, const std::wstring& profileName) {
    GUIFrameworkWindow::Show(opener);
    name = profileName;
}

void GUIDeleteProfileWindowBase::DeleteProfile() {
    // Acts on the name stored by Open, which is empty if Open was never called.
    profileManager->DeleteProfile(name);
}

GUIProfilesWindowBase::GUIProfilesWindowBase(ProfileManagerBase* profileManager)
    : profileManager(profileManager) {}

GUIProfilesWindowBase::~GUIProfilesWindowBase() = default;

}  // namespace GameFramework
