// Running a built window: update, show and hide, look-ups by full name and
// enabling single controls.

#include <string>

#include "engine/core/Log.h"
#include "engine/gui/GUIManager.h"
#include "engine/gui/GUIWindow.h"
#include "guitools/GUIButtonControl.h"
#include "guitools/GUICheckBoxControl.h"
#include "guitools/GUIEditBoxControl.h"
#include "guitools/GUIScrollControl.h"
#include "guitools/GUITextControl.h"
#include "guitools/GUIWindowBase.h"
#include "guitools/GUIWindowControl.h"

namespace GUITools {

namespace {

// The first control of the list with exactly the name, or null.
template <class Control>
Control* FindByName(const std::vector<Control*>& list, const std::string& name) {
    // Linear scan in list order with exact, case-sensitive comparison, so when two controls share
    // a name the one created first wins.
    for (Control* control : list) {
        if (control->GetName() == name) {
            return control;
        }
    }
    return nullptr;
}

// The control of the list, or null after logging the operation's error.
template <class Control>
Control* LookUp(const std::vector<Control*>& list, const std::string& name, const char* operation) {
    // The result is null both for a missing name and for a name that belongs to a control of
    // another type, because each typed list holds only one kind of control.
    Control* control = FindByName(list, name);
    if (control == nullptr) {
        QuenzaEngine::Log::Error(std::string("(GUIWindowBase::") + operation + "): Unknown \"" +
                                 name + "\" control");
    }
    return control;
}

}  // namespace

GUIWindowBase::~GUIWindowBase() {
    // Controls are owned only through controls; the typed lists hold the same pointers and delete
    // nothing. Deletion follows creation order, so parents go before their children, and the root
    // widget is removed only after every control is gone.
    for (GUIControl* control : controls) {
        delete control;
    }
    controls.clear();
    QuenzaEngine::GUIManager::GetInstance()->RemoveWindow(rootWindow);
}

void GUIWindowBase::Update() {
    // A hidden window does no per-frame work, so its controls are not updated until Show(true)
    // makes the root visible again.
    if (!rootWindow->visible) {
        return;
    }
    bool anythingShown = false;
    // enabledControls runs parallel to controls, so both are indexed by i. Disabled controls are
    // still updated, but they never keep the window up.
    for (std::size_t i = 0; i < controls.size(); ++i) {
        controls[i]->Update();
        if (enabledControls[i] && controls[i]->IsShown()) {
            anythingShown = true;
        }
    }
    // A hide ends here: Show(false) leaves the root flag set, and the flag is cleared only once no
    // enabled control reports itself shown. A window whose controls are all disabled loses the
    // flag on the first Update after Show(true).
    if (!anythingShown) {
        rootWindow->RemoveFlags(QuenzaEngine::GUIWindowShown);
    }
}

void GUIWindowBase::Show(bool show) {
    // The root flag goes on before the controls are told to show, so they appear inside a shown
    // parent. On hide, the root is left alone here, and Update removes the flag later.
    if (show) {
        rootWindow->AddFlags(QuenzaEngine::GUIWindowShown);
    }
    for (std::size_t i = 0; i < controls.size(); ++i) {
        // Disabled controls are skipped in both directions, so they stay hidden until
        // EnableControl(name, true) is followed by a Show(true).
        if (enabledControls[i]) {
            controls[i]->Show(show, true);
        }
    }
}

// Stays true during a hide until Update has seen every enabled control hidden.
bool GUIWindowBase::IsShown() {
    return rootWindow->visible;
}

bool GUIWindowBase::AreControlsComingIn() const {
    // Disabled controls are ignored, so a control that is disabled while it is coming in does not
    // keep this true.
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (enabledControls[i] && controls[i]->IsComingIn()) {
            return true;
        }
    }
    return false;
}

GUITextControl* GUIWindowBase::GetTextControl(const std::string& name) const {
    return LookUp(textControls, name, "GetTextControl");
}

GUIScrollControl* GUIWindowBase::GetScrollControl(const std::string& name) const {
    return LookUp(scrollControls, name, "GetScrollControl");
}

GUIEditBoxControl* GUIWindowBase::GetEditBoxControl(const std::string& name) const {
    return LookUp(editBoxControls, name, "GetEditBoxControl");
}

GUICheckBoxControl* GUIWindowBase::GetCheckBoxControl(const std::string& name) const {
    return LookUp(checkBoxControls, name, "GetCheckBoxControl");
}

GUIButtonControl* GUIWindowBase::GetButtonControl(const std::string& name) const {
    return LookUp(buttonControls, name, "GetButtonControl");
}

GUIWindowControl* GUIWindowBase::GetWindowControl(const std::string& name) const {
    return LookUp(windowControls, name, "GetWindowControl");
}

// Searches every control, whatever its type.
GUIControl* GUIWindowBase::GetControl(const std::string& name) const {
    return LookUp(controls, name, "GetControl");
}

// For controls a window may lack: unlike GetTextControl, no error is logged.
bool GUIWindowBase::HasTextControl(const std::string& name) const {
    return FindByName(textControls, name) != nullptr;
}

bool GUIWindowBase::HasWindowControl(const std::string& name) const {
    return FindByName(windowControls, name) != nullptr;
}

QuenzaEngine::GUIButton* GUIWindowBase::GetButton(const std::string& name) const {
    // GetButtonControl has already logged an unknown name under its own method name, so only the
    // null is passed on here.
    const GUIButtonControl* control = GetButtonControl(name);
    return control != nullptr ? control->GetButton() : nullptr;
}

QuenzaEngine::GUICheckBox* GUIWindowBase::GetCheckBox(const std::string& name) const {
    const GUICheckBoxControl* control = GetCheckBoxControl(name);
    return control != nullptr ? control->GetCheckBox() : nullptr;
}

QuenzaEngine::GUIEditBox* GUIWindowBase::GetEditBox(const std::string& name) const {
    const GUIEditBoxControl* control = GetEditBoxControl(name);
    return control != nullptr ? control->GetEditBox() : nullptr;
}

QuenzaEngine::GUIScroll* GUIWindowBase::GetScroll(const std::string& name) const {
    const GUIScrollControl* control = GetScrollControl(name);
    return control != nullptr ? control->GetScroll() : nullptr;
}

// The index is valid for both controls and enabledControls. An unknown name gives -1, and a
// duplicate name gives its first match.
int GUIWindowBase::FindControlIndex(const std::string& name) const {
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (controls[i]->GetName() == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool GUIWindowBase::IsControlEnabled(const std::string& name) const {
    const int index = FindControlIndex(name);
    if (index < 0) {
        QuenzaEngine::Log::Error("(GUIWindowBase::GetControl): Unknown \"" + name + "\" control");
        return false;
    }
    return enabledControls[index];
}

bool GUIWindowBase::IsControlEnabled(const GUIControl* control) const {
    // Works by name, so with duplicate names this reports the first control of that name, which
    // need not be this one. The control must not be null.
    return IsControlEnabled(control->GetName());
}

void GUIWindowBase::EnableControl(const std::string& name, bool enable) {
    const int index = FindControlIndex(name);
    if (index < 0) {
        QuenzaEngine::Log::Error("(GUIWindowBase::EnableControl): Unknown \"" + name +
                                 "\" control");
        return;
    }
    // Enabling does not show the control; it stays hidden until the window's next Show(true).
    enabledControls[index] = enable;
    if (!enable) {
        // Gone at once: no hide action, no fade.
        controls[index]->Show(false, false);
        // The widget's shown flag is also cleared directly, in addition to the control's own hide.
        controls[index]->GetWindow()->RemoveFlags(QuenzaEngine::GUIWindowShown);
    }
}

void GUIWindowBase::EnableControl(const GUIControl* control, bool enable) {
    // Resolves by name, with the same first-match rule and non-null requirement as
    // IsControlEnabled(const GUIControl*).
    EnableControl(control->GetName(), enable);
}

}  // namespace GUITools
