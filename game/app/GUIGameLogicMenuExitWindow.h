#pragma once
// The question whether to leave the day for the main menu, on
// "window_game_logic_menu_exit": confirmed, it posts 3 behind a cover that
// then fades out.

#include "framework/GUIScreenBases.h"
#include "game/app/GUIGameLogicConfirmWindow.h"

namespace Mirabon {

class GUIGameLogicMenuExitWindow
    : public GUIGameLogicConfirmWindow<GameFramework::GUIGameLogicMenuExitWindowBase> {
public:
    static constexpr char kWindowName[] = "window_game_logic_menu_exit";

    GUIGameLogicMenuExitWindow(GameFramework::AudioManager* audio,
                               GameTools::DataKeeper* dataKeeper,
                               GUITools::GUIToolManager* toolManager, GUIMenuWindowManager* manager,
                               QuenzaEngine::GUIWindow* parent);
    ~GUIGameLogicMenuExitWindow() override;
};

}  // namespace Mirabon
