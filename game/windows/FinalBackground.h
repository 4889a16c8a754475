#pragma once
// The picture behind the final credits: the animated background of
// "data\final\background.xml", every layer created at once.

#include "guitools/GUIBackgroundBase.h"

namespace GameFramework {
class ProfileManagerBase;
}

namespace Mirabon {

class GameData;

class FinalBackground : public GUITools::GUIBackgroundBase {
public:
    // The background's description path.
    static constexpr char kDescriptionPath[] = "data\\final\\background.xml";

    // Builds the background under the parent with the game data as keeper,
    // then its basic and its additional layers.
    FinalBackground(GameFramework::ProfileManagerBase* profileManager, GameData* gameData,
                    QuenzaEngine::GUIWindow* parent);
    ~FinalBackground() override;

    GameFramework::ProfileManagerBase* GetProfileManager() const { return profileManager; }
    GameData* GetGameData() const { return gameData; }

private:
    GameFramework::ProfileManagerBase* profileManager;
    GameData* gameData;
};

}  // namespace Mirabon
