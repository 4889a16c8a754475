#pragma once
// The café's catalogue of stages and working days, read from
// "data\levels\levels.xml": the file decides only how many stages there are
// and how many levels each holds; a day's content comes from the profile and
// the game data, so nothing else is read and no level names resource lists.

#include "framework/LevelManagerBase.h"

namespace Mirabon {

class LevelManager : public GameFramework::LevelManagerBase {
public:
    // Reads the catalogue; a file that cannot be read is a fatal error.
    LevelManager();
    ~LevelManager() override;

    GameFramework::StageRecord* CreateStage() override;
    GameFramework::LevelRecord* CreateLevel() override;
};

}  // namespace Mirabon
