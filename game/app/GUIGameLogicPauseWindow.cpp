#include "game/app/GUIGameLogicPauseWindow.h"

namespace Mirabon {

GUIGameLogicPauseWindow::GUIGameLogicPauseWindow(GameFramework::AudioManager* audio,
                                                 GameTools::DataKeeper* dataKeeper,
                                                 GUITools::GUIToolManager* toolManager,
                                                 GUIMenuWindowManager* manager,
                                                 QuenzaEngine::GUIWindow* parent)
    : GUIGameLogicDialogWindow(audio, dataKeeper, toolManager, manager, parent, kWindowName,
                               {{"/window/button_0", GameFramework::ResultResume}}) {}

GUIGameLogicPauseWindow::~GUIGameLogicPauseWindow() = default;

}  // namespace Mirabon
