/*
 * Helpers that shape the dialogs over a running day. Controls are found by the last segment of
 * their name. The shared backdrop's fader range and its show or hide timing are set on every
 * match. A panel's culling and leave animation and a title's hold are set on single controls.
 * Nothing here shows or hides a window: each helper only sets values on controls it is given or
 * finds.
 */
#include "game/app/GameLogicBackdrop.h"

#include "engine/graphics/Model.h"
#include "engine/gui/GUIWindow.h"
#include "guitools/GUIControl.h"
#include "guitools/GUITextControl.h"
#include "guitools/GUIWindowBase.h"
#include "guitools/GUIWindowControl.h"

namespace Mirabon {

// Returns the text after the last slash, or the whole name if there is none:
// "dialog/panel/background_game_logic_animated" gives "background_game_logic_animated", and a name
// ending in a slash gives an empty string.
std::string OwnControlName(const std::string& fullName) {
    const std::size_t slash = fullName.rfind('/');
    return slash == std::string::npos ? fullName : fullName.substr(slash + 1);
}

// Matches by own name only, so same-named controls under different parents of one window all get
// the action; null entries of the list are skipped.
void ForEachControlNamed(const GUITools::GUIWindowBase& window, const std::string& ownName,
                         const std::function<void(GUITools::GUIControl&)>& action) {
    for (GUITools::GUIControl* control : window.GetControls()) {
        if (control != nullptr && OwnControlName(control->GetName()) == ownName) {
            action(*control);
        }
    }
}

// A window without a root window is left as it is.
void PlaceOverDay(const GUITools::GUIWindowBase& window) {
    if (QuenzaEngine::GUIWindow* root = window.GetRootWindow()) {
        root->SetLayer(kOverDayLayer);
    }
}

void SetBackdropFader(const GUITools::GUIWindowBase& window, float minimum, float maximum) {
    // The bounds are captured by reference, which holds because the action runs only inside this
    // call.
    ForEachControlNamed(window, kGameLogicBackdrop, [&](GUITools::GUIControl& control) {
        control.SetFaderMin(minimum);
        control.SetFaderMax(maximum);
    });
}

}  // namespace Mirabon

namespace Mirabon {

// Resets the range to 0 to 1, which also undoes the 1 to 1 range HoldBackdrop pins, then sets only
// the show speed.
void FadeBackdropIn(const GUITools::GUIWindowBase& window) {
    ForEachControlNamed(window, kGameLogicBackdrop, [](GUITools::GUIControl& control) {
        control.SetFaderMin(0.0f);
        control.SetFaderMax(1.0f);
        control.SetShowSpeed(1.5f);
    });
}

// Sets the full range and a zero hide offset; HoldBackdrop sets that offset to 10, so this call is
// what brings it back.
void FadeBackdropOut(const GUITools::GUIWindowBase& window) {
    ForEachControlNamed(window, kGameLogicBackdrop, [](GUITools::GUIControl& control) {
        control.SetFaderMin(0.0f);
        control.SetFaderMax(1.0f);
        control.SetHideSpeed(1.2f);
        control.SetHideOffset(0.0f);
    });
}

// With minimum and maximum both 1 the fader can take no other value, so the backdrop stays at full
// strength however the window's hide runs.
void HoldBackdrop(const GUITools::GUIWindowBase& window) {
    ForEachControlNamed(window, kGameLogicBackdrop, [](GUITools::GUIControl& control) {
        control.SetFaderMin(1.0f);
        control.SetFaderMax(1.0f);
        control.SetHideOffset(10.0f);
    });
}

// Does nothing when the panel, its window or the window's model is missing. Turning culling on
// sets only the counter-clockwise flag; turning it off clears both directions.
void SetPanelCulling(GUITools::GUIWindowControl* panel, bool cull) {
    QuenzaEngine::Model* model =
        panel != nullptr && panel->GetWindow() != nullptr ? panel->GetWindow()->model : nullptr;
    if (model == nullptr) {
        return;
    }
    if (cull) {
        model->SetFlags(QuenzaEngine::ModelCullCounterClockwise);
    } else {
        model->ClearFlags(QuenzaEngine::ModelCullCounterClockwise);
        model->ClearFlags(QuenzaEngine::ModelCullClockwise);
    }
}

// Pinning the fader range at 1 to 1 keeps the panel fully opaque, so only the hide speed shapes
// its exit.
void SetPanelLeaving(GUITools::GUIWindowControl* panel, float hideSpeed) {
    if (panel != nullptr) {
        panel->SetHideSpeed(hideSpeed);
        panel->SetFaderMin(1.0f);
        panel->SetFaderMax(1.0f);
    }
}

// A null title is ignored.
void HoldTitle(GUITools::GUITextControl* title) {
    if (title != nullptr) {
        title->SetHideOffset(0.0f);
        title->SetHideSpeed(0.1f);
        title->SetFadeOffset(10.0f);
    }
}

}  // namespace Mirabon
