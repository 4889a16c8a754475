#pragma once
// The café's catalogue of stages and working days, read from
// "data\levels\levels.xml": the file decides only how many stages there are
// and how many levels each holds; a day's content comes from the profile and
// the game data, so nothing else is read and no level names resource lists.

#include <string>
#include <vector>

#include "framework/LevelManagerBase.h"

namespace Mirabon {

class LevelManager : public GameFramework::LevelManagerBase {
public:
    // Reads the catalogue; a file that cannot be read is a fatal error.
    LevelManager();
    ~LevelManager() override;

    // The framework's: a day names no resource lists of its own.
    void GetLevelResourceFiles(const GameFramework::LevelPair& level,
                               std::vector<std::string>& files) override;
    GameFramework::StageRecord* CreateStage() override;
    GameFramework::LevelRecord* CreateLevel() override;
    // The framework's: a stage counts its levels; nothing more is read.
    void ReadStage(GameFramework::StageRecord* stage, GameTools::XMLNode* element) override;
    // The framework's: nothing is read from a level's node.
    void ReadLevel(GameFramework::LevelRecord* level, GameTools::XMLNode* element) override;
};

}  // namespace Mirabon
