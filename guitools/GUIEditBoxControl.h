#pragma once
// The "edit_box" control: an engine text-entry widget whose font, colours,
// limits and caret character come from the description and reach the widget
// on every frame while it is visible.

#include <string>

#include "guitools/GUIControl.h"

namespace QuenzaEngine {
class GUIEditBox;
}

namespace GUITools {

class GUIFontTool;

class GUIEditBoxControl : public GUIControl {
public:
    // Creates the edit box under the parent from the description's model and shader.
    GUIEditBoxControl(GameTools::DataKeeper* dataKeeper, GUIFontTool* fontTool,
                      QuenzaEngine::GUIWindow* parent, const GUIControlDescription& description);
    // Removes the edit box.
    ~GUIEditBoxControl() override;

    // The control step, then the text settings passed to the edit box.
    void Update() override;

    // The font by name; an empty or unknown name gives no font (index -1).
    void SetFont(const std::string& fontName);
    const std::string& GetFontName() const { return fontName; }
    int GetFontIndex() const { return fontIndex; }
    void SetFontColor(const QuenzaEngine::Color& value) { fontColor = value; }
    const QuenzaEngine::Color& GetFontColor() const { return fontColor; }
    void SetTextOffset(const QuenzaEngine::Vector2& value) { textOffset = value; }
    const QuenzaEngine::Vector2& GetTextOffset() const { return textOffset; }
    void SetCursorCharacter(wchar_t value) { cursorCharacter = value; }
    wchar_t GetCursorCharacter() const { return cursorCharacter; }
    void SetMaxCharacterCount(int value) { maxCharacterCount = value; }
    int GetMaxCharacterCount() const { return maxCharacterCount; }
    void SetMaxTextLength(float value) { maxTextLength = value; }
    float GetMaxTextLength() const { return maxTextLength; }
    void SetVisibleTextWidth(float value) { visibleTextWidth = value; }
    float GetVisibleTextWidth() const { return visibleTextWidth; }

    // The engine edit box.
    QuenzaEngine::GUIEditBox* GetEditBox() const { return editBox; }

private:
    GUIFontTool* fontTool;
    QuenzaEngine::GUIEditBox* editBox = nullptr;
    std::string fontName;
    int fontIndex = -1;
    QuenzaEngine::Color fontColor{1.0f, 1.0f, 1.0f, 1.0f};
    QuenzaEngine::Vector2 textOffset{0.0f, 0.0f};
    wchar_t cursorCharacter = L'_';
    int maxCharacterCount = 255;
    float maxTextLength = 800.0f;
    float visibleTextWidth = 800.0f;
};

}  // namespace GUITools
