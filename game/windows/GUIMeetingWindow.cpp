/*
 * Sets up the meeting scene on the shared dialogue window. The constant below holds the window
 * description's name, two further names and four keyed entries. The constructor passes it
 * unchanged to GUIDialogueWindow.
 */
#include "game/windows/GUIMeetingWindow.h"

namespace Mirabon {

namespace {

const DialogueNames kMeeting = {
    "window_meeting",
    "owner_hello",
    "owner_stand",
    {"meeting/owner_hello", "meeting/girl_hello", "meeting/owner_how_fly", "meeting/girl_how_fly"},
};

}  // namespace

GUIMeetingWindow::GUIMeetingWindow(GameFramework::AudioManager* audio,
                                   GameFramework::ProfileManagerBase* profileManager,
                                   GameData* gameData, GUITools::GUIToolManager* toolManager,
                                   GUIMenuWindowManager* manager, QuenzaEngine::GUIWindow* parent)
    : GUIDialogueWindow(kMeeting, audio, profileManager, gameData, toolManager, manager, parent) {}

}  // namespace Mirabon
