#pragma once
// The animated background behind the logos, the menus and every screen
// between the working days, described by "data\ui\background\background.xml".
// Its front widget, raised above the layers, is the parent of every screen's
// window, so fading the background never touches a screen.

#include "guitools/GUIBackgroundBase.h"

namespace Mirabon {

class GameData;

class GUIBackground : public GUITools::GUIBackgroundBase {
public:
    // The description's path.
    static constexpr char kDescriptionPath[] = "data\\ui\\background\\background.xml";
    // How far the front widget lies above the base's place for it.
    static constexpr int kFrontLayerRaise = 20;

    // Reads the description and creates the basic layers; the additional
    // ones wait for CreateAdditionalLayers.
    explicit GUIBackground(GameData* gameData);
    ~GUIBackground() override;
};

}  // namespace Mirabon
