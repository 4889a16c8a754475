/*
 * A level data keeper whose custom loading step reports itself done only at step 101 or during a
 * load-all call.
 */
#include "game/gameplay/GameLogicData.h"

namespace Mirabon {

namespace {

constexpr unsigned kFirstCustomStep = 101;

}  // namespace

GameLogicData::GameLogicData(const std::string& language, std::int32_t stage, std::int32_t level)
    : DataKeeper(language), stage(stage), level(level) {}

GameLogicData::~GameLogicData() = default;

bool GameLogicData::LoadCustomStep(int step) {
    DataKeeper::LoadCustomStep(step);
    return GetLoadStep() == kFirstCustomStep || step == -1;
}

}  // namespace Mirabon
