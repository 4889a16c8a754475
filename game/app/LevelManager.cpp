/*
 * The game's level manager. It loads the level list as soon as it is made and makes plain
 * framework stage and level records. It reads them and lists their resource files just as the base
 * class does.
 */
#include "game/app/LevelManager.h"

namespace Mirabon {

// Any virtual call Load makes here resolves to this class's overrides, since the object is a
// LevelManager while its constructor runs.
LevelManager::LevelManager() {
    Load();
}

LevelManager::~LevelManager() = default;

void LevelManager::GetLevelResourceFiles(const GameFramework::LevelPair& level,
                                         std::vector<std::string>& files) {
    LevelManagerBase::GetLevelResourceFiles(level, files);
}

GameFramework::StageRecord* LevelManager::CreateStage() {
    return new GameFramework::StageRecord();
}

GameFramework::LevelRecord* LevelManager::CreateLevel() {
    return new GameFramework::LevelRecord();
}

void LevelManager::ReadStage(GameFramework::StageRecord* stage, GameTools::XMLNode* element) {
    LevelManagerBase::ReadStage(stage, element);
}

void LevelManager::ReadLevel(GameFramework::LevelRecord* level, GameTools::XMLNode* element) {
    LevelManagerBase::ReadLevel(level, element);
}

}  // namespace Mirabon
