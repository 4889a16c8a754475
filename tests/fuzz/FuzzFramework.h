#pragma once
// The game's saved files as the fuzzing harnesses and the seed writer see
// them: a profile and a profile manager with the base fields only, under the
// magic and version a game gives them, and the save folder below the game
// folder.

#include <string>

#include "FuzzSupport.h"
#include "engine/core/FileManager.h"
#include "framework/ProfileBase.h"
#include "framework/ProfileManagerBase.h"

namespace FuzzSupport {

inline constexpr char kProfileMagic[] = "MBPRF";
inline constexpr int kProfileVersion = 108;
inline constexpr char kListMagic[] = "RKPMF";
inline constexpr int kListVersion = 100;

// A profile read from its file, or made anew for a name.
class SavedProfile : public GameFramework::ProfileBase {
public:
    SavedProfile(const std::string& fileName, const std::string& folder)
        : ProfileBase(fileName, folder, kProfileMagic, kProfileVersion) {
        Load(fileName);
    }
    SavedProfile(const std::wstring& name, const std::string& folder)
        : ProfileBase(name, folder, kProfileMagic, kProfileVersion) {
        Create(name);
    }
};

// The profiles of the folder and its profile list, loaded at construction.
class SavedProfiles : public GameFramework::ProfileManagerBase {
public:
    explicit SavedProfiles(const std::string& folder)
        : ProfileManagerBase(nullptr, folder, kListMagic, kListVersion) {
        Load();
    }
    GameFramework::ProfileBase* LoadProfile(const std::string& fileName) override {
        return new SavedProfile(fileName, GetFolder());
    }
    GameFramework::ProfileBase* NewProfile(const std::wstring& name) override {
        return new SavedProfile(name, GetFolder());
    }
};

// The save folder (the engine's form of the path), made on first use with a
// file manager over the game folder, through which saved files are opened.
inline std::string SaveFolder() {
    static const std::string folder = [] {
        Start();
        WriteGameFile("save/profiles/.keep", nullptr, 0);
        QuenzaEngine::FileManager::GetInstance(
            new QuenzaEngine::FileManager(GameFolder(), false, "data", 0));
        return GameFolder() + "\\save";
    }();
    return folder;
}

}  // namespace FuzzSupport
