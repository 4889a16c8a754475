#pragma once
// One player profile: name, progress through the stages and levels, the best
// time of every finished level, the tutorial tips shown, whether a game is in
// progress and the player's volumes. Each profile lives in a file of its own
// in the "profiles" folder of the save folder, rewritten after every change.
// The game derives its profile from this class and appends its own fields.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/LevelManagerBase.h"

namespace QuenzaEngine {
class FileBinary;
}
namespace GameTools {
class VersionedFile;
}

namespace GameFramework {

// The time of a finished level.
struct LevelResult {
    virtual ~LevelResult() = default;
    std::int32_t resultKey = 0;
    std::int32_t stage = 0;
    std::int32_t level = 0;
    float time = 0.0f;  // seconds
};

// The player's volumes, each 0 to 1.
struct ProfileVolumes {
    float soundVolume = 1.0f;
    float musicVolume = 1.0f;
};

class ProfileBase {
public:
    // For loading: the subclass's constructor then calls Load with the file
    // name. The folder is the save folder, which holds the "profiles" folder.
    ProfileBase(const std::string& fileName, const std::string& folder, const std::string& magic,
                int version);
    // For creating: the subclass's constructor then calls Create with the name.
    ProfileBase(const std::wstring& name, const std::string& folder, const std::string& magic,
                int version);
    // Deletes the results.
    virtual ~ProfileBase();

    ProfileBase(const ProfileBase&) = delete;
    ProfileBase& operator=(const ProfileBase&) = delete;

    // Carried value 3, total score 0.
    virtual void ResetProgress();
    // Reads the profile from its file in the profiles folder; a file that
    // cannot be read is logged as an error and throws an Error with no text.
    virtual void Load(const std::string& fileName);
    // Makes a new profile of the name and writes its file; throws Error
    // (logged) when no free file name can be found.
    virtual void Create(const std::wstring& name);
    // Writes the fields in file order, then WriteExtra.
    virtual void WriteBody(QuenzaEngine::FileBinary& file);
    // Reads what WriteBody writes, then ReadExtra.
    virtual void ReadBody(QuenzaEngine::FileBinary& file);
    // Writes the music volume, then the sound volume.
    virtual void WriteExtra(QuenzaEngine::FileBinary& file);
    // Reads the music volume, then the sound volume.
    virtual void ReadExtra(QuenzaEngine::FileBinary& file);

    // The path of a file of the profiles folder.
    std::string GetFilePath(const std::string& fileName) const;
    // The profiles folder.
    std::string GetProfilesFolder() const;
    // Writes the profile's file; false (logged, the previous file kept) when
    // it cannot be written.
    bool Save();
    // Gives the profile a new name (trimmed, at most 254 characters) and saves;
    // the file name stays.
    void Rename(const std::wstring& name);
    // Deletes the profile's file and its data folder.
    void DeleteFiles();
    // Takes the result: keeps the smaller time of a level already finished,
    // adds the time to the total time, and saves.
    void AddLevelResult(std::unique_ptr<LevelResult> result);
    // Moves the reached level forward to the pair (or marks it completed) and saves.
    void SetReachedLevel(const LevelPair& pair, bool completed);
    // Moves a current or reached level that the level list does not hold back
    // to the first level (with a warning) and saves; false when nothing changed.
    bool ClampLevels(const LevelManagerBase& levelManager);

    // The player's fields, read and written directly by the framework and the game.
    std::wstring name;
    std::string fileName;
    std::string dataPath;  // empty when the file name has no stem
    std::unique_ptr<ProfileVolumes> volumes;
    std::int32_t resultKey = 0;
    std::int32_t carriedValue = 0;
    std::int32_t totalScore = 0;
    std::int32_t currentStage = 0;
    std::int32_t currentLevel = 0;
    std::int32_t reachedStage = 0;
    std::int32_t reachedLevel = 0;
    bool reachedLevelCompleted = false;
    std::vector<std::unique_ptr<LevelResult>> results;
    float totalTime = 0.0f;
    std::uint32_t tutorialBits = 0;
    bool gameInProgress = false;

protected:
    // The save folder.
    const std::string& GetFolder() const { return folder; }

private:
    void SetFileName(const std::string& name);
    std::string ChooseFileName(const std::string& letters) const;
    bool IsBelowProfilesFolder(const std::string& path) const;

    std::unique_ptr<GameTools::VersionedFile> file;
    std::string folder;
};

}  // namespace GameFramework
