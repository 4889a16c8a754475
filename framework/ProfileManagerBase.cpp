/*
 * Owns the loaded profiles, the current one and the profile list file, which stores the current
 * profile's name and the best time per stage, level and result key. Load reads the profiles before
 * the list because the list names the current profile only by name, and FindProfile resolves that
 * name against the loaded profiles. Creating, renaming and deleting a profile rewrite the list,
 * and RecordLevelTime rewrites it when it keeps a time. The subclass supplies the profile objects
 * through LoadProfile and NewProfile. The audio manager may be null; it carries volumes to and
 * from the profiles.
 */
#include "framework/ProfileManagerBase.h"

#include <algorithm>

#include "engine/core/Error.h"
#include "engine/core/FileBinary.h"
#include "engine/core/FileManager.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Strings.h"
#include "framework/AudioManager.h"
#include "framework/LevelManagerBase.h"
#include "framework/ProfileBase.h"
#include "framework/SavedFiles.h"
#include "gametools/VersionedFile.h"

namespace GameFramework {

using namespace QuenzaEngine;

namespace {

// The shortest stored record: stage, level, an empty name (3 bytes), key, time.
constexpr std::uint32_t kMinRecordSize = 4 + 4 + 3 + 4 + 4;

}  // namespace

ProfileManagerBase::ProfileManagerBase(AudioManager* audioManager, const std::string& folder,
                                       const std::string& magic, int version)
    : audioManager(audioManager),
      listFile(std::make_unique<GameTools::VersionedFile>(magic, version)),
      folder(folder) {}

ProfileManagerBase::~ProfileManagerBase() = default;

void ProfileManagerBase::ApplyProfileVolumes() {
    if (currentProfile == nullptr || audioManager == nullptr) {
        return;
    }
    audioManager->SetMusicVolume(currentProfile->volumes->musicVolume);
    audioManager->SetSoundVolume(currentProfile->volumes->soundVolume);
}

void ProfileManagerBase::Load() {
    LoadProfiles();
    SortProfiles();
    LoadList();
    // When the list names no loaded profile, or could not be read, there is no current profile;
    // the first profile in name order is then selected and the list is saved.
    if (currentProfile == nullptr && !profiles.empty()) {
        SelectProfile(profiles.front().get(), true);
    }
}

void ProfileManagerBase::LoadProfiles() {
    std::vector<std::string> found;
    // The engine's file manager lists the files when there is one; otherwise the disk is searched
    // directly.
    if (const FileManager* files = FileManager::GetInstance()) {
        files->GetFileList(GetProfilesFolder(), "*.prf", found);
    } else {
        FindFiles(GetProfilesFolder(), "*.prf", found);
    }
    for (const std::string& path : found) {
        // Folders are compared case ignored, so only files directly in the profiles folder are
        // loaded.
        if (ToLower(GetFileFolder(path)) != ToLower(GetProfilesFolder())) {
            continue;  // a file in a profile's data folder is not a profile
        }
        try {
            profiles.emplace_back(LoadProfile(GetFileName(path)));
        } catch (const Error&) {
            // The profile has logged why. Its file is moved aside, so that a
            // new profile cannot take its name and the player hears of it.
            const std::string name = GetFileName(path);
            KeepDamagedFile(GetProfilesFolder() + "\\" + name,
                            "The profile \"" + name + "\" cannot be read");
        }
    }
}

void ProfileManagerBase::LoadList() {
    try {
        listFile->Open(GetListPath(), false);
        ReadProfileList(*listFile->GetFile());
        listFile->Close();
    } catch (const FileError& error) {
        listFile->Discard();
        firstStart = true;
        currentProfile = nullptr;
        levelTimes.clear();
        damagedListStays =
            !KeepDamagedFile(GetListPath(), "The profile list cannot be read (" + error.GetText() +
                                                ") and is written anew");
        SaveProfileList();
    }
}

ProfileBase* ProfileManagerBase::FindProfile(const std::wstring& name) const {
    // Names are cut the way profiles store them and compared in lower case, so "ANNA" finds a
    // profile named "anna". With several equal names, the first in sorted order wins.
    const std::wstring wanted = ToLowerW(LimitName(name));
    for (const auto& profile : profiles) {
        if (ToLowerW(profile->name) == wanted) {
            return profile.get();
        }
    }
    return nullptr;
}

void ProfileManagerBase::SortProfiles() {
    // stable_sort keeps profiles whose names differ only in case in their previous order.
    std::stable_sort(profiles.begin(), profiles.end(), [](const auto& a, const auto& b) {
        return ToLowerW(a->name) < ToLowerW(b->name);
    });
}

void ProfileManagerBase::SelectProfile(ProfileBase* profile, bool save) {
    currentProfile = profile;
    if (save) {
        SaveProfileList();
    }
}

bool ProfileManagerBase::SaveProfileList() {
    if (damagedListStays) {
        return false;
    }
    return SaveVersionedFile(*listFile, GetListPath(),
                             [this](FileBinary& out) { WriteProfileList(out); });
}

void ProfileManagerBase::WriteProfileList(FileBinary& out) {
    // An empty name stands for no current profile; ReadProfileList then selects none.
    out.WriteWString(currentProfile != nullptr ? currentProfile->name : std::wstring());
    out.WriteUInt32(static_cast<std::uint32_t>(levelTimes.size()));
    for (const auto& record : levelTimes) {
        out.WriteInt32(record->stage);
        out.WriteInt32(record->level);
        out.WriteWString(record->name);
        out.WriteInt32(record->resultKey);
        out.WriteFloat(record->time);
    }
}

void ProfileManagerBase::ReadProfileList(FileBinary& in) {
    std::wstring name;
    in.ReadWString(name);
    if (!name.empty()) {
        // A name that no loaded profile has selects null. Selecting does not save here, because
        // the list is still being read.
        SelectProfile(FindProfile(name), false);
    }
    const std::uint32_t count = in.ReadUInt32();
    CheckRecordCount(in, count, kMinRecordSize);
    // Records are appended to any already held; LoadList clears them only on failure.
    levelTimes.reserve(levelTimes.size() + count);
    for (std::uint32_t i = 0; i < count; ++i) {
        auto record = std::make_unique<LevelTimeRecord>();
        record->stage = in.ReadInt32();
        record->level = in.ReadInt32();
        in.ReadWString(record->name);
        record->resultKey = in.ReadInt32();
        record->time = in.ReadFloat();
        levelTimes.push_back(std::move(record));
    }
}

void ProfileManagerBase::StoreVolumes(ProfileBase* profile) {
    // Without an audio manager the profile is still saved, with the volumes it already has.
    if (audioManager != nullptr) {
        profile->volumes->musicVolume = audioManager->GetMusicVolume();
        profile->volumes->soundVolume = audioManager->GetSoundVolume();
    }
    profile->Save();
}

ProfileBase* ProfileManagerBase::CreateProfile(const std::wstring& name) {
    // The name is trimmed and cut as the profile will store it, so "  Anna " finds "anna" and
    // returns that profile unchanged.
    if (ProfileBase* existing = FindProfile(LimitName(TrimmedW(name)))) {
        return existing;
    }
    std::unique_ptr<ProfileBase> profile;
    try {
        // When NewProfile throws, nothing is added and the list is not written.
        profile.reset(NewProfile(name));
    } catch (const Error&) {
        Log::Error("The profile \"" + WideToNarrow(name) + "\" is not created");
        return nullptr;
    }
    ProfileBase* created = profile.get();
    // The new profile takes the current audio volumes and is saved again with them before it joins
    // the sorted list.
    StoreVolumes(created);
    profiles.push_back(std::move(profile));
    SortProfiles();
    SaveProfileList();
    return created;
}

ProfileBase* ProfileManagerBase::RenameProfile(const std::wstring& oldName,
                                               const std::wstring& newName) {
    // Changing only the case of a name finds the profile itself here: "anna" to "Anna" returns
    // that profile and changes nothing.
    if (ProfileBase* existing = FindProfile(LimitName(TrimmedW(newName)))) {
        return existing;
    }
    ProfileBase* profile = FindProfile(oldName);
    if (profile == nullptr) {
        return nullptr;
    }
    profile->Rename(newName);
    SortProfiles();
    SaveProfileList();
    // Null both after a rename and when no profile has the old name.
    return nullptr;
}

void ProfileManagerBase::DeleteProfile(const std::wstring& name) {
    ProfileBase* profile = FindProfile(name);
    if (profile == nullptr) {
        return;
    }
    // The files are deleted before the object is removed from the list.
    profile->DeleteFiles();
    const auto place = std::find_if(profiles.begin(), profiles.end(),
                                    [profile](const auto& p) { return p.get() == profile; });
    // The profile came from this list, so the search always finds it.
    std::unique_ptr<ProfileBase> removed = std::move(*place);
    profiles.erase(place);
    if (currentProfile == profile) {
        // A deleted current profile is replaced by the first in name order, or by none. The list
        // is saved only once, at the end.
        SelectProfile(profiles.empty() ? nullptr : profiles.front().get(), false);
    }
    removed.reset();
    SaveProfileList();
}

bool ProfileManagerBase::RecordLevelTime(const LevelRecord& level, const std::wstring& name,
                                         std::int32_t resultKey, float time) {
    // Times are matched by stage, level and result key, and only a strictly smaller time replaces
    // the record and its name. With 42.5 s stored, a new 42.5 s returns false and 40 s returns
    // true.
    for (const auto& record : levelTimes) {
        if (record->stage == level.stageIndex && record->level == level.levelIndex &&
            record->resultKey == resultKey) {
            if (time < record->time) {
                record->name = LimitName(name);
                record->time = time;
                SaveProfileList();
                return true;
            }
            return false;
        }
    }
    auto record = std::make_unique<LevelTimeRecord>();
    record->stage = level.stageIndex;
    record->level = level.levelIndex;
    record->name = LimitName(name);
    record->resultKey = resultKey;
    record->time = time;
    levelTimes.push_back(std::move(record));
    SaveProfileList();
    return true;
}

}  // namespace GameFramework
