/*
 * Configures the quit question through the shared dialog template, passing its window name and two
 * button paths, each paired with its result. The template checks the pairs front to back every
 * frame, so the resume pair, placed last, overrides quit.
 */
#include "game/app/GUIGameLogicGameExitWindow.h"

namespace Mirabon {

GUIGameLogicGameExitWindow::GUIGameLogicGameExitWindow(GameFramework::AudioManager* audio,
                                                       GameTools::DataKeeper* dataKeeper,
                                                       GUITools::GUIToolManager* toolManager,
                                                       GUIMenuWindowManager* manager,
                                                       QuenzaEngine::GUIWindow* parent)
    : GUIGameLogicDialogWindow(audio, dataKeeper, toolManager, manager, parent, kWindowName,
                               {{"/window/button_1", GameFramework::ResultQuit},
                                {"/window/button_0", GameFramework::ResultResume}}) {}

GUIGameLogicGameExitWindow::~GUIGameLogicGameExitWindow() = default;

}  // namespace Mirabon
