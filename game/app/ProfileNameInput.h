#pragma once
// What the three profile name screens share: the name edit box, the confirm
// and the cancel button. The name is the box's text without white space at
// either end; confirm is enabled exactly while that name is not empty, and
// the screen confirms on a click or on ENTER while confirm is not disabled.

#include <string>

namespace QuenzaEngine {
class GUIButton;
class GUIEditBox;
}  // namespace QuenzaEngine

namespace GUITools {
class GUIWindowBase;
}

namespace Mirabon {

// The text without white space (as iswspace tells it) at either end.
std::wstring TrimName(const std::wstring& text);

class ProfileNameInput {
public:
    // Looks up "/window/name", "/window/button_1" and "/window/button_0" of the window.
    explicit ProfileNameInput(const GUITools::GUIWindowBase& window);

    // The trimmed name of the box; empty without a box.
    std::wstring Name() const;
    // Sets the box's text.
    void SetText(const std::wstring& text);
    // Enables confirm exactly while the name is not empty.
    void UpdateConfirm();
    bool IsCancelClicked() const;
    // A click on confirm, or ENTER going down this frame while confirm is enabled.
    bool IsConfirmed() const;

    QuenzaEngine::GUIEditBox* GetEditBox() const { return editBox; }
    QuenzaEngine::GUIButton* GetConfirm() const { return confirm; }
    QuenzaEngine::GUIButton* GetCancel() const { return cancel; }

private:
    QuenzaEngine::GUIEditBox* editBox = nullptr;
    QuenzaEngine::GUIButton* confirm = nullptr;
    QuenzaEngine::GUIButton* cancel = nullptr;
};

}  // namespace Mirabon
