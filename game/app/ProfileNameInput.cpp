/*
 * Gives a profile name screen one view of its name box and its confirm and cancel buttons, each
 * found once by path under the window's own name. Every method tolerates a missing widget, and the
 * confirm button follows the trimmed name only when UpdateConfirm is called after the text
 * changes.
 */
#include "game/app/ProfileNameInput.h"

#include <cwctype>

#include "engine/gui/GUIButton.h"
#include "engine/gui/GUIEditBox.h"
#include "engine/input/Controls.h"
#include "guitools/GUIWindowBase.h"

namespace Mirabon {

// Walks inward from both ends: for L"  Ann \t" first stops at 2 and last at 5, giving L"Ann"; an
// all-blank text ends with first == last and yields an empty string.
std::wstring TrimName(const std::wstring& text) {
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && std::iswspace(static_cast<wint_t>(text[first]))) {
        ++first;
    }
    while (last > first && std::iswspace(static_cast<wint_t>(text[last - 1]))) {
        --last;
    }
    return text.substr(first, last - first);
}

ProfileNameInput::ProfileNameInput(const GUITools::GUIWindowBase& window) {
    const std::string& name = window.GetWindowName();
    editBox = window.GetEditBox(name + "/window/name");
    confirm = window.GetButton(name + "/window/button_1");
    cancel = window.GetButton(name + "/window/button_0");
}

std::wstring ProfileNameInput::Name() const {
    return editBox != nullptr ? TrimName(editBox->text) : std::wstring();
}

void ProfileNameInput::SetText(const std::wstring& text) {
    if (editBox != nullptr) {
        editBox->SetText(text);
    }
}

void ProfileNameInput::UpdateConfirm() {
    if (confirm != nullptr) {
        confirm->SetEnabled(!Name().empty());
    }
}

bool ProfileNameInput::IsCancelClicked() const {
    return cancel != nullptr && cancel->clicked;
}

// ENTER counts whenever the button's state is anything but disabled, and only while a Controls
// instance exists.
bool ProfileNameInput::IsConfirmed() const {
    if (confirm == nullptr) {
        return false;
    }
    if (confirm->clicked) {
        return true;
    }
    const QuenzaEngine::Controls* controls = QuenzaEngine::Controls::GetInstance();
    return confirm->state != QuenzaEngine::GUIButtonDisabled && controls != nullptr &&
           controls->IsKeyPressed("ENTER");
}

}  // namespace Mirabon
