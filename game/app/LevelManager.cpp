#include "game/app/LevelManager.h"

namespace Mirabon {

LevelManager::LevelManager() {
    Load();
}

LevelManager::~LevelManager() = default;

GameFramework::StageRecord* LevelManager::CreateStage() {
    return new GameFramework::StageRecord();
}

GameFramework::LevelRecord* LevelManager::CreateLevel() {
    return new GameFramework::LevelRecord();
}

}  // namespace Mirabon
