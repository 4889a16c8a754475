#pragma once
// The pause over a day, on "window_game_logic_pause": its one button resumes (19).

#include "framework/GUIScreenBases.h"
#include "game/app/GUIGameLogicDialogWindow.h"

namespace Mirabon {

class GUIGameLogicPauseWindow
    : public GUIGameLogicDialogWindow<GameFramework::GUIGameLogicPauseWindowBase> {
public:
    static constexpr char kWindowName[] = "window_game_logic_pause";

    GUIGameLogicPauseWindow(GameFramework::AudioManager* audio, GameTools::DataKeeper* dataKeeper,
                            GUITools::GUIToolManager* toolManager, GUIMenuWindowManager* manager,
                            QuenzaEngine::GUIWindow* parent);
    ~GUIGameLogicPauseWindow() override;
};

}  // namespace Mirabon
