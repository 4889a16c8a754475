#pragma once
// Owns every player profile of the save folder, knows the current one and
// keeps the profile list "profiles.pmf": the current profile's name and the
// fastest time of every level with the name of the profile that set it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace QuenzaEngine {
class FileBinary;
}
namespace GameTools {
class VersionedFile;
}

namespace GameFramework {

class AudioManager;
class ProfileBase;
struct LevelRecord;

// The fastest time of a level.
struct LevelTimeRecord {
    std::int32_t stage = 0;
    std::int32_t level = 0;
    std::wstring name;  // the profile that set the time
    std::int32_t resultKey = 0;
    float time = 0.0f;  // seconds
};

class ProfileManagerBase {
public:
    // Empty lists, no current profile; the game's constructor calls Load.
    ProfileManagerBase(AudioManager* audioManager, const std::string& folder,
                       const std::string& magic, int version);
    // Deletes every profile and record.
    virtual ~ProfileManagerBase();

    ProfileManagerBase(const ProfileManagerBase&) = delete;
    ProfileManagerBase& operator=(const ProfileManagerBase&) = delete;

    // Sets the audio manager's volumes from the current profile.
    virtual void ApplyProfileVolumes();
    // Loads every profile of the profiles folder, then the profile list; a
    // list that cannot be read is a first start (kept aside as ".bad").
    virtual void Load();
    // A new profile object loaded from the file of the profiles folder;
    // throws Error when it cannot be read.
    virtual ProfileBase* LoadProfile(const std::string& fileName) = 0;
    // A new profile object of the name with its file written; throws Error
    // when it cannot be created.
    virtual ProfileBase* NewProfile(const std::wstring& name) = 0;
    // Writes the body of the profile list.
    virtual void WriteProfileList(QuenzaEngine::FileBinary& file);
    // Reads the body of the profile list.
    virtual void ReadProfileList(QuenzaEngine::FileBinary& file);
    // Stores the audio manager's volumes in the profile and saves it.
    virtual void StoreVolumes(ProfileBase* profile);

    // The current profile, or null.
    ProfileBase* GetCurrentProfile() const { return currentProfile; }
    // The profile of the name (cut to 254 characters), case ignored, or null.
    ProfileBase* FindProfile(const std::wstring& name) const;
    // Sorts the profiles by name, case ignored.
    void SortProfiles();
    // Makes the profile (or none) current, saving the list when asked.
    void SelectProfile(ProfileBase* profile, bool save);
    // Writes the profile list; false (logged, the previous file kept) when it
    // cannot be written, and false without writing while a damaged list that
    // could not be moved aside holds the file's place.
    bool SaveProfileList();
    // The profile of the name if there is one, else a new one (not made
    // current); null (logged) when it cannot be created.
    ProfileBase* CreateProfile(const std::wstring& name);
    // Renames the profile; the profile that already has the new name when
    // there is one (nothing changes then), else null.
    ProfileBase* RenameProfile(const std::wstring& oldName, const std::wstring& newName);
    // Deletes the profile of the name with its files.
    void DeleteProfile(const std::wstring& name);
    // Records the time when it is the level's first or fastest; true then.
    bool RecordLevelTime(const LevelRecord& level, const std::wstring& name, std::int32_t resultKey,
                         float time);
    // The save folder.
    const std::string& GetFolder() const { return folder; }
    // The profiles folder.
    std::string GetProfilesFolder() const { return folder + "\\profiles"; }
    // The profile list's path.
    std::string GetListPath() const { return folder + "\\profiles.pmf"; }
    // Whether the profile list could not be read at load.
    bool IsFirstStart() const { return firstStart; }

    // The profiles, sorted by name, and the level times in the order first recorded.
    std::vector<std::unique_ptr<ProfileBase>> profiles;
    std::vector<std::unique_ptr<LevelTimeRecord>> levelTimes;

protected:
    AudioManager* audioManager;

private:
    void LoadProfiles();
    void LoadList();

    std::unique_ptr<GameTools::VersionedFile> listFile;
    ProfileBase* currentProfile = nullptr;
    std::string folder;
    bool firstStart = false;
    bool damagedListStays = false;
};

}  // namespace GameFramework
