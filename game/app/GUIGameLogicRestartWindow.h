#pragma once
// The question whether to restart the day, on "window_game_logic_restart":
// confirmed, it posts 13 behind a cover that stays opaque until it goes.

#include "framework/GUIScreenBases.h"
#include "game/app/GUIGameLogicConfirmWindow.h"

namespace Mirabon {

class GUIGameLogicRestartWindow
    : public GUIGameLogicConfirmWindow<GameFramework::GUIGameLogicRestartWindowBase> {
public:
    static constexpr char kWindowName[] = "window_game_logic_restart";

    GUIGameLogicRestartWindow(GameFramework::AudioManager* audio, GameTools::DataKeeper* dataKeeper,
                              GUITools::GUIToolManager* toolManager, GUIMenuWindowManager* manager,
                              QuenzaEngine::GUIWindow* parent);
    ~GUIGameLogicRestartWindow() override;
};

}  // namespace Mirabon
