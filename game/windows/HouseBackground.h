#pragma once
// The picture of the player's house: the animated background of
// "data\house\background.xml", whose elements may also be "texture_pack"
// elements naming a record of the house-upgrades file; such an element
// becomes a layer showing that record's picture of the house texture pack at
// the record's place. Layers whose names contain "upgrade" show only when
// the name contains the name of a house upgrade the current player has
// bought, and a part just bought is revealed with a fade and a burst.

#include <string>
#include <vector>

#include "game/windows/HousePicture.h"
#include "guitools/GUIBackgroundBase.h"

namespace GameFramework {
class ProfileManagerBase;
}

namespace QuenzaEngine {
class ParticleSystem;
}

namespace GUITools {
class GUIBackgroundLayer;
}

namespace Mirabon {

class GameData;

class HouseBackground : public GUITools::GUIBackgroundBase {
public:
    // The background's description path.
    static constexpr char kDescriptionPath[] = "data\\house\\background.xml";
    // A layer whose name holds this text is an upgrade layer.
    static constexpr char kUpgradeMark[] = "upgrade";
    // The fade-in speed of a revealed part, per second.
    static constexpr float kRevealSpeed = 0.5f;

    // Builds the background under the parent with the game data as keeper,
    // reads the house-upgrades file (any error in it ends the run), creates
    // the basic and then the additional layers and finds the upgrade layers.
    HouseBackground(GameFramework::ProfileManagerBase* profileManager, GameData* gameData,
                    QuenzaEngine::GUIWindow* parent);
    // Removes the build effects; the base removes the layers.
    ~HouseBackground() override;

    // Enables each upgrade layer that matches the current player's purchases
    // (on every call, hides included), then shows or hides as the base does.
    void Show(bool show, bool fade, float speed) override;
    // The base's model and particle layers, or a picture layer for a
    // "texture_pack" element whose "name" is a key of the file; else null.
    GUITools::GUIBackgroundLayer* CreateLayer(GameTools::XMLNode* element, int number) override;
    // Fades in every upgrade layer whose name contains the upgrade's name,
    // each with a burst of "game_logic/house/build" over it.
    void ShowBuiltPart(const std::string& upgradeName);

    const HousePictures& GetPictures() const { return pictures; }
    const std::vector<GUITools::GUIBackgroundLayer*>& GetUpgradeLayers() const {
        return upgradeLayers;
    }
    const std::vector<QuenzaEngine::ParticleSystem*>& GetBuildEffects() const {
        return buildEffects;
    }

private:
    void StartBuildEffect(const GUITools::GUIBackgroundLayer& layer);

    GameFramework::ProfileManagerBase* profileManager;
    GameData* gameData;
    HousePictures pictures;
    std::vector<GUITools::GUIBackgroundLayer*> upgradeLayers;  // owned by the base
    std::vector<QuenzaEngine::ParticleSystem*> buildEffects;   // registered clones
};

}  // namespace Mirabon
