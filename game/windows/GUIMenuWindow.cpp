/*
 * Implements a menu window's deferred show and its watch over the hide. Show(true) only marks the
 * show as pending. UpdateAnimated, which the manager runs once a frame, turns that into a real
 * show once the manager is idle or already holds this window. After Show(false) it waits for
 * IsHideFinished, then frees the manager's slot and drops the root window's shown flag. The appear
 * sound waits until the panel is really visible.
 */
#include "game/windows/GUIMenuWindow.h"

#include "engine/graphics/Model.h"
#include "engine/gui/GUIWindow.h"
#include "framework/AudioManager.h"
#include "game/windows/GUIMenuWindowManager.h"
#include "game/windows/GameSoundIds.h"
#include "guitools/GUITextControl.h"
#include "guitools/GUIWindowControl.h"

namespace Mirabon {

GUIMenuWindow::GUIMenuWindow(GameFramework::AudioManager* audio, GameTools::DataKeeper* dataKeeper,
                             GUITools::GUIToolManager* toolManager, GUIMenuWindowManager* manager,
                             QuenzaEngine::GUIWindow* parent, const std::string& windowName)
    : GUIWindowBase(dataKeeper, toolManager, parent, windowName), audio(audio), manager(manager) {
    // Registering here puts the window into the manager's update order at the position of its
    // construction.
    manager->AddWindow(this);
    const std::string& name = GetWindowName();
    if (HasWindowControl(name + "/window_animated")) {
        animatedPanel = GetWindowControl(name + "/window_animated");
    }
    if (HasWindowControl(name + "/window")) {
        panel = GetWindowControl(name + "/window");
    }
    if (HasTextControl(name + "/title")) {
        title = GetTextControl(name + "/title");
    }
    if (HasTextControl(name + "/window/text")) {
        panelText = GetTextControl(name + "/window/text");
    }
    // Both culling flags are cleared, so the panel's faces draw whichever way they wind.
    if (panel != nullptr && panel->GetWindow()->model != nullptr) {
        panel->GetWindow()->model->ClearFlags(QuenzaEngine::ModelCullCounterClockwise);
        panel->GetWindow()->model->ClearFlags(QuenzaEngine::ModelCullClockwise);
    }
    manager->SetPublisherLogos(*this);
}

void GUIMenuWindow::Update() {}

// shown records the request at once. A hide reaches the base only if a show had been requested. A
// show is left to UpdateAnimated.
void GUIMenuWindow::Show(bool show) {
    if (show) {
        showPending = true;
    } else {
        showPending = false;
        if (shown) {
            GUIWindowBase::Show(false);
        }
    }
    shown = show;
}

bool GUIMenuWindow::IsShown() {
    return shown && GUIWindowBase::IsShown();
}

bool GUIMenuWindow::IsComingIn() {
    // A pending show, or a base that has not yet shown, counts as coming in even before any
    // control animates.
    return shown && (showPending || !GUIWindowBase::IsShown() || AreControlsComingIn());
}

bool GUIMenuWindow::IsHideFinished() const {
    if (animatedPanel != nullptr && !animatedPanel->AreAnimationsFinished()) {
        return false;
    }
    if (panel != nullptr && panel->IsShown()) {
        return false;
    }
    return title == nullptr || !title->IsShown() || title->IsPrintingDone();
}

void GUIMenuWindow::UpdateAnimated() {
    // A window still holding the slot may show again at once. For example, Show(false) then
    // Show(true) before its hide ends does not wait for idle.
    if (showPending && (manager->IsIdle() || manager->GetActiveWindow() == this)) {
        showPending = false;
        manager->SetActive(this);
        GUIWindowBase::Show(true);
        // The sound is armed only when there is a panel, so the panel dereference below is reached
        // only with one.
        appearSoundPending = panel != nullptr;
    }
    GUIWindowBase::Update();
    GUIMenuWindow* const active = manager->GetActiveWindow();
    // The root's shown flag is dropped only after every hide animation ends, so the controls stay
    // drawn until then.
    if (!shown && !manager->IsIdle() && (active == this || active == nullptr) && IsHideFinished()) {
        if (active == this) {
            manager->ClearActive();
        }
        rootWindow->RemoveFlags(QuenzaEngine::GUIWindowShown);
    }
    // visible is checked as well, so the sound plays on the first frame the panel is actually
    // drawn.
    if (appearSoundPending && panel->IsShown() && panel->GetWindow()->visible) {
        if (audio != nullptr) {
            audio->PlaySound(SoundWindowAppear);
        }
        appearSoundPending = false;
    }
}

}  // namespace Mirabon
