#include "game/app/GUIGameLogicRestartWindow.h"

namespace Mirabon {

GUIGameLogicRestartWindow::GUIGameLogicRestartWindow(GameFramework::AudioManager* audio,
                                                     GameTools::DataKeeper* dataKeeper,
                                                     GUITools::GUIToolManager* toolManager,
                                                     GUIMenuWindowManager* manager,
                                                     QuenzaEngine::GUIWindow* parent)
    : GUIGameLogicConfirmWindow(audio, dataKeeper, toolManager, manager, parent, kWindowName,
                                GameFramework::ResultToStart, GUIScreenCover::Uncover::Hold) {}

GUIGameLogicRestartWindow::~GUIGameLogicRestartWindow() = default;

}  // namespace Mirabon
