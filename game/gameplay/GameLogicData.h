#pragma once
// The data keeper of one level: the resources of the level's lists, loaded
// on the level's loading screen before the day starts. It has no data of its
// own, so its custom loading is done at its first step.

#include <cstdint>
#include <string>

#include "gametools/DataKeeper.h"

namespace Mirabon {

class GameLogicData : public GameTools::DataKeeper {
public:
    // The keeper for the language code, for the stage and level.
    GameLogicData(const std::string& language, std::int32_t stage, std::int32_t level);
    ~GameLogicData() override;

    // Done at step 101 (the first after the resource steps) and when
    // everything is loaded at once (-1); not done at any other step.
    bool LoadCustomStep(int step) override;

    std::int32_t stage;
    std::int32_t level;
};

}  // namespace Mirabon
