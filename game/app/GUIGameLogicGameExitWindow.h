#pragma once
// The question whether to quit the program during a day, on
// "window_game_logic_game_exit": quit posts 23, back resumes (19), and with
// both clicked in one frame the day resumes.

#include "framework/GUIScreenBases.h"
#include "game/app/GUIGameLogicDialogWindow.h"

namespace Mirabon {

class GUIGameLogicGameExitWindow
    : public GUIGameLogicDialogWindow<GameFramework::GUIGameLogicGameExitWindowBase> {
public:
    static constexpr char kWindowName[] = "window_game_logic_game_exit";

    GUIGameLogicGameExitWindow(GameFramework::AudioManager* audio,
                               GameTools::DataKeeper* dataKeeper,
                               GUITools::GUIToolManager* toolManager, GUIMenuWindowManager* manager,
                               QuenzaEngine::GUIWindow* parent);
    ~GUIGameLogicGameExitWindow() override;
};

}  // namespace Mirabon
