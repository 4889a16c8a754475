/*
 * Builds the background from its description with only the basic layers, then lifts the front
 * window kFrontLayerRaise layers above the base's place.
 */
#include "game/app/GUIBackground.h"

#include "engine/gui/GUIWindow.h"
#include "game/gameplay/GameData.h"

namespace Mirabon {

GUIBackground::GUIBackground(GameData* gameData)
    : GUIBackgroundBase(gameData, nullptr, kDescriptionPath) {
    CreateBasicLayers();
    GetFrontWindow()->SetLayer(GetFrontWindow()->layer + kFrontLayerRaise);
}

GUIBackground::~GUIBackground() = default;

}  // namespace Mirabon
