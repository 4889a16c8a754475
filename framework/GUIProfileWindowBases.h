#pragma once
// The bases of the profile screens. The game's screens collect the names; these
// bases decide when a profile is created, selected, renamed or deleted and when
// a name is refused.

#include <string>

#include "framework/GUIFrameworkWindow.h"

namespace GameFramework {

class ProfileManagerBase;

// The first screen of a player without profiles.
class GUIWelcomeWindowBase : public GUIFrameworkWindow {
public:
    explicit GUIWelcomeWindowBase(ProfileManagerBase* profileManager);
    ~GUIWelcomeWindowBase() override;

    // Creates the profile (or finds the one of that name), makes it current
    // and saves the profile list.
    void CreateProfile(const std::wstring& name);

protected:
    ProfileManagerBase* profileManager;
};

class GUINewProfileWindowBase : public GUIFrameworkWindow {
public:
    explicit GUINewProfileWindowBase(ProfileManagerBase* profileManager);
    ~GUINewProfileWindowBase() override;

    // Stores the opener; `startAfresh` tells the game's screen to begin with
    // an empty name (true) or keep the name typed before (false).
    virtual void Open(int opener, bool startAfresh);
    // False, changing nothing, when a profile of the name exists (ignoring
    // case); otherwise creates the profile, makes it current, saves the list.
    bool CreateProfile(const std::wstring& name);

    bool IsStartAfresh() const { return startAfresh; }

protected:
    ProfileManagerBase* profileManager;
    bool startAfresh = true;
};

class GUIRenameProfileWindowBase : public GUIFrameworkWindow {
public:
    explicit GUIRenameProfileWindowBase(ProfileManagerBase* profileManager);
    ~GUIRenameProfileWindowBase() override;

    // Stores the opener and, when `setName` is true, the name of the profile
    // to rename; with false the name stored before stays.
    virtual void Open(int opener, bool setName, const std::wstring& name);
    // True without any change when the new name equals the old one ignoring
    // case; false when another profile has the new name; otherwise renames.
    bool RenameProfile(const std::wstring& newName);

    const std::wstring& GetOldName() const { return oldName; }

protected:
    ProfileManagerBase* profileManager;
    std::wstring oldName;
};

class GUIDeleteProfileWindowBase : public GUIFrameworkWindow {
public:
    explicit GUIDeleteProfileWindowBase(ProfileManagerBase* profileManager);
    ~GUIDeleteProfileWindowBase() override;

    // Stores the opener and the name of the profile to delete.
    virtual void Open(int opener, const std::wstring& name);
    // Deletes the stored profile and its files.
    void DeleteProfile();

    const std::wstring& GetName() const { return name; }

protected:
    ProfileManagerBase* profileManager;
    std::wstring name;
};

// The profile list; the game's screen keeps the highlighted profile's name in
// `selectedName`, which the rename and delete screens are opened with.
class GUIProfilesWindowBase : public GUIFrameworkWindow {
public:
    explicit GUIProfilesWindowBase(ProfileManagerBase* profileManager);
    ~GUIProfilesWindowBase() override;

    const std::wstring& GetSelectedName() const { return selectedName; }
    void SetSelectedName(const std::wstring& name) { selectedName = name; }

protected:
    ProfileManagerBase* profileManager;
    std::wstring selectedName;
};

class GUIProfileNameConflictWindowBase : public GUIFrameworkWindow {
public:
    GUIProfileNameConflictWindowBase() = default;
    ~GUIProfileNameConflictWindowBase() override = default;
};

}  // namespace GameFramework
