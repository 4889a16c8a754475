/*
 * Keeps the registered menu windows and the single active slot. SetActive fills the slot only when
 * idle, and ClearActive empties it. UpdateWindows steps every window's animation in two passes
 * split by its show request.
 */
#include "game/windows/GUIMenuWindowManager.h"

#include <string>

#include "engine/gui/GUIWindow.h"
#include "game/gameplay/GameData.h"
#include "game/windows/GUIMenuWindow.h"
#include "guitools/GUIWindowBase.h"
#include "guitools/GUIWindowControl.h"

namespace Mirabon {

GUIMenuWindowManager::GUIMenuWindowManager(GameData* gameData) : gameData(gameData) {}

void GUIMenuWindowManager::AddWindow(GUIMenuWindow* window) {
    windows.push_back(window);
}

// A second window asking while the slot is held is ignored. Its show stays pending, so its
// UpdateAnimated asks again on the next frame.
void GUIMenuWindowManager::SetActive(GUIMenuWindow* window) {
    if (!idle) {
        return;
    }
    activeWindow = window;
    idle = false;
}

void GUIMenuWindowManager::ClearActive() {
    idle = true;
    activeWindow = nullptr;
}

void GUIMenuWindowManager::BeginUpdate() {}

void GUIMenuWindowManager::UpdateWindows() {
    // Hidden windows go first. One that finishes hiding calls ClearActive, so a pending window in
    // the second pass takes the slot in the same frame.
    for (const bool shownPass : {false, true}) {
        for (GUIMenuWindow* window : windows) {
            if (window->IsShowRequested() == shownPass) {
                window->UpdateAnimated();
            }
        }
    }
}

void GUIMenuWindowManager::SetPublisherLogos(GUITools::GUIWindowBase& window) {
    // Index 0 and 1 pair each control with publisherLogos[0] and [1]. A missing control is
    // skipped, and a missing logo or missing game data disables the control.
    for (int index = 0; index < 2; ++index) {
        const std::string name =
            window.GetWindowName() + "/logo_additional_" + std::to_string(index);
        if (!window.HasWindowControl(name)) {
            continue;
        }
        GUITools::GUIWindowControl* control = window.GetWindowControl(name);
        QuenzaEngine::ShaderUser* logo =
            gameData != nullptr ? gameData->publisherLogos[index] : nullptr;
        if (logo != nullptr) {
            control->GetWindow()->SetShaderUser(*logo);
        } else {
            window.EnableControl(control, false);
        }
    }
}

}  // namespace Mirabon
