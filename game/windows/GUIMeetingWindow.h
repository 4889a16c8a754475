#pragma once
// The meeting: the café's owner and the girl talk before the first day.

#include "game/windows/GUIDialogueWindow.h"

namespace Mirabon {

class GUIMeetingWindow : public GUIDialogueWindow {
public:
    GUIMeetingWindow(GameFramework::AudioManager* audio,
                     GameFramework::ProfileManagerBase* profileManager, GameData* gameData,
                     GUITools::GUIToolManager* toolManager, GUIMenuWindowManager* manager,
                     QuenzaEngine::GUIWindow* parent);
};

}  // namespace Mirabon
