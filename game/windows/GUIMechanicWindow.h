#pragma once
// The mechanic's visit: the mechanic and the girl talk before the first upgrade.

#include "game/windows/GUIDialogueWindow.h"

namespace Mirabon {

class GUIMechanicWindow : public GUIDialogueWindow {
public:
    GUIMechanicWindow(GameFramework::AudioManager* audio,
                      GameFramework::ProfileManagerBase* profileManager, GameData* gameData,
                      GUITools::GUIToolManager* toolManager, GUIMenuWindowManager* manager,
                      QuenzaEngine::GUIWindow* parent);
};

}  // namespace Mirabon
