/*
 * Base of the HUD window. Open stores the game logic, takes the current profile and a full-screen
 * snapshot, and switches the HUD on. Hide forgets the logic and the profile. Update refreshes the
 * snapshot while a window-mode change is pending.
 */
#include "framework/GUIGameLogicWindowBase.h"

#include "engine/core/Config.h"
#include "engine/core/Window.h"
#include "framework/GUIScreenSettings.h"
#include "framework/ProfileManagerBase.h"

namespace GameFramework {

GUIGameLogicWindowBase::GUIGameLogicWindowBase(ProfileManagerBase* profileManager)
    : videoSettings(VideoSettingsOfConfig("game")), profileManager(profileManager) {}

GUIGameLogicWindowBase::~GUIGameLogicWindowBase() = default;

void GUIGameLogicWindowBase::Update() {
    GUIFrameworkWindow::Update();
    if (IsWindowModeChangePending()) {
        fullScreenSnapshot = videoSettings->v_fullscreen;
    }
}

void GUIGameLogicWindowBase::Hide() {
    GUIFrameworkWindow::Hide();
    // After Hide both getters return null until the next Open.
    currentProfile = nullptr;
    gameLogic = nullptr;
}

void GUIGameLogicWindowBase::Open(int opener, GameLogicBase* logic) {
    GUIFrameworkWindow::Show(opener);
    gameLogic = logic;
    // Without a profile manager the profile stays null.
    currentProfile = profileManager != nullptr ? profileManager->GetCurrentProfile() : nullptr;
    fullScreenSnapshot = videoSettings->v_fullscreen;
    // Open always re-enables, undoing any earlier SetEnabled(false).
    SetEnabled(true);
}

void GUIGameLogicWindowBase::SetEnabled(bool enable) {
    enabled = enable;
}

void GUIGameLogicWindowBase::MinimizeMainWindow() {
    if (QuenzaEngine::Window* window = QuenzaEngine::Window::GetInstance()) {
        window->Minimize();
    }
}

}  // namespace GameFramework
