/*
 * Configures the leave-for-menu question through the confirm template with the main-menu result
 * and the FadeOut uncover mode. The restart question passes the same template its own result and
 * Hold instead.
 */
#include "game/app/GUIGameLogicMenuExitWindow.h"

namespace Mirabon {

GUIGameLogicMenuExitWindow::GUIGameLogicMenuExitWindow(GameFramework::AudioManager* audio,
                                                       GameTools::DataKeeper* dataKeeper,
                                                       GUITools::GUIToolManager* toolManager,
                                                       GUIMenuWindowManager* manager,
                                                       QuenzaEngine::GUIWindow* parent)
    : GUIGameLogicConfirmWindow(audio, dataKeeper, toolManager, manager, parent, kWindowName,
                                GameFramework::ResultToMainMenu, GUIScreenCover::Uncover::FadeOut) {
}

GUIGameLogicMenuExitWindow::~GUIGameLogicMenuExitWindow() = default;

}  // namespace Mirabon
