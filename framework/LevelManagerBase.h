#pragma once
// The catalogue of the game's stages and their levels, read once from
// "data\levels\levels.xml"; the game derives its records and reads its own
// attributes through the virtual operations.

#include <memory>
#include <string>
#include <vector>

namespace GameTools {
class XMLNode;
}

namespace GameFramework {

// One stage.
struct StageRecord {
    virtual ~StageRecord() = default;
    int stageIndex = 0;  // 0-based
    int levelCount = 0;
};

// One level of a stage.
struct LevelRecord {
    virtual ~LevelRecord() = default;
    int stageIndex = 0;  // 0-based
    int levelIndex = 0;  // 0-based
};

// A stage and a level by value.
struct LevelPair {
    int stage = 0;
    int level = 0;
    bool operator==(const LevelPair&) const = default;
};

class LevelManagerBase {
public:
    // Empty lists; the game's constructor calls Load.
    LevelManagerBase();
    // Deletes every record.
    virtual ~LevelManagerBase();

    LevelManagerBase(const LevelManagerBase&) = delete;
    LevelManagerBase& operator=(const LevelManagerBase&) = delete;

    // Appends the extra resource lists of the level's data keeper (none here).
    virtual void GetLevelResourceFiles(const LevelPair& level, std::vector<std::string>& files);
    // Reads the level list; a file that cannot be read is a fatal error.
    virtual void Load();
    // A new stage record.
    virtual StageRecord* CreateStage() = 0;
    // A new, zeroed level record.
    virtual LevelRecord* CreateLevel() = 0;
    // Reads the game's attributes of a stage element (here: level count 0).
    virtual void ReadStage(StageRecord* stage, GameTools::XMLNode* element);
    // Reads the game's attributes of a level element (nothing here).
    virtual void ReadLevel(LevelRecord* level, GameTools::XMLNode* element);

    // Whether the pair names a level of the list.
    bool IsValidLevel(const LevelPair& pair) const;
    // Whether the pair is the last level of the last stage that holds levels;
    // false for a pair that names no level.
    bool IsLastLevel(const LevelPair& pair) const;
    // The level after the pair, past stages without levels; the pair itself
    // for the last level and for a pair that names no level.
    LevelPair GetNextLevel(const LevelPair& pair) const;
    // The number of stages.
    int GetStageCount() const { return static_cast<int>(stages.size()); }
    // The stage record, or null.
    StageRecord* GetStage(int stage) const;
    // The level record, or null.
    LevelRecord* GetLevel(int stage, int level) const;

    // The stages in file order, and each stage's levels.
    std::vector<std::unique_ptr<StageRecord>> stages;
    std::vector<std::vector<std::unique_ptr<LevelRecord>>> levels;

private:
    void ReadList();
    // The first stage from the index on that holds a level; the stage count when none.
    int FirstStageWithLevels(int from) const;
};

}  // namespace GameFramework
