/*
 * Sets up the mechanic's scene on the shared dialogue window. The constant below holds the window
 * description's name, two further names and four keyed entries. The constructor passes it, with
 * its other arguments, straight to GUIDialogueWindow.
 */
#include "game/windows/GUIMechanicWindow.h"

namespace Mirabon {

namespace {

const DialogueNames kMechanic = {
    "window_mechanic",
    "mechanic_hello",
    "mechanic_stand",
    {"mechanic/mechanic_hello", "mechanic/girl_hello", "mechanic/mechanic_text_0",
     "mechanic/girl_text_1"},
};

}  // namespace

GUIMechanicWindow::GUIMechanicWindow(GameFramework::AudioManager* audio,
                                     GameFramework::ProfileManagerBase* profileManager,
                                     GameData* gameData, GUITools::GUIToolManager* toolManager,
                                     GUIMenuWindowManager* manager, QuenzaEngine::GUIWindow* parent)
    : GUIDialogueWindow(kMechanic, audio, profileManager, gameData, toolManager, manager, parent) {}

}  // namespace Mirabon
