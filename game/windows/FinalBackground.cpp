/*
 * Builds the final credits background and every one of its layers in the constructor, keeping the
 * profile manager and game data for the getters.
 */
#include "game/windows/FinalBackground.h"

#include "game/gameplay/GameData.h"

namespace Mirabon {

FinalBackground::FinalBackground(GameFramework::ProfileManagerBase* profileManager,
                                 GameData* gameData, QuenzaEngine::GUIWindow* parent)
    : GUIBackgroundBase(gameData, parent, kDescriptionPath),
      profileManager(profileManager),
      gameData(gameData) {
    CreateBasicLayers();
    CreateAdditionalLayers();
}

FinalBackground::~FinalBackground() = default;

}  // namespace Mirabon
