#pragma once
// The single-line text entry widget: takes one typed key per frame, keeps a
// text with a caret within a character count and a drawn width, scrolls the
// visible part so that the caret stays in view, draws it with a blinking
// caret in a bitmap font, and plays a sound whenever the text changes.

#include <cstdint>
#include <string>

#include "engine/gui/GUIWindow.h"

namespace QuenzaEngine {

class GUIFont;
class GUISoundManager;

class GUIEditBox : public GUIWindow {
public:
    // The caret shows for this long and then hides for as long, in seconds.
    static constexpr float kCaretBlinkTime = 0.4f;
    // How many characters the view jumps when the caret leaves it.
    static constexpr std::int32_t kScrollJump = 5;

    // An empty text with the caret at 0, typing on, overwrite off; the font
    // is looked up by index (none for -1).
    GUIEditBox(GUIFontManager* fontManager, GUISoundManager* soundManager, Camera* camera,
               std::uint32_t flags, const Vector2& position, const Vector2& size,
               const Model* model, const ShaderDescriptor* shader, std::int32_t fontIndex,
               const Color& fontColor, const Vector2& textOffset, std::uint32_t maxCharacterCount,
               float maxTextWidth, float visibleTextWidth, wchar_t cursorCharacter,
               GUIWindow* parent);

    // The hover test, this frame's typed key, and the printing of the visible
    // text and caret; false when hidden or without font.
    bool UpdateInput(const Vector2& cursor, bool down, bool pressed) override;
    // Draws the window with the lines printed by the input pass.
    bool Render() override;

    // Takes the font of the index (none for -1).
    void SetFont(std::int32_t index);
    // Replaces the text; the caret goes to the end (at most the last allowed
    // character) and the view to the start, then follows the caret.
    void SetText(const std::wstring& newText);
    // Whether one more character fits the character count and the drawn width.
    bool CanInsert(wchar_t character) const;
    // Moves the view forward until the caret and the caret glyph fit the
    // visible width.
    void ScrollToCaret();

    GUISoundManager* soundManager;
    std::int32_t fontIndex = -1;
    GUIFont* font = nullptr;
    Color fontColor;
    // Where the text starts, relative to the window's text origin.
    Vector2 textOffset;
    wchar_t cursorCharacter;
    // The cursor character alone.
    std::wstring cursorString;
    std::uint32_t maxCharacterCount;
    float maxTextWidth;
    float visibleTextWidth;
    // Typing replaces the character at the caret.
    bool overwrite = false;
    // Index of the caret in the text (0 .. length).
    std::int32_t caret = 0;
    // Index of the first drawn character.
    std::int32_t firstVisible = 0;
    std::wstring text;
    // Takes typed keys.
    bool keyboard = true;
    std::string printSound = "gui_default_edit_box_print";

private:
    // Applies one typed character; true when the text changed.
    bool TypeCharacter(wchar_t character);
    // Applies one editing key (a virtual-key code); true when the text changed.
    bool TypeKey(std::uint16_t key);
    // Moves the caret on after an insertion or for Right.
    void Advance();
    // Brings the view back when the caret has reached its first character.
    void ScrollBack();
    // The last index the caret may take: the length, at most the count - 1.
    std::int32_t LastCaretPosition() const;
    // The drawn width of a text in the edit box's font at its own size.
    float Measure(const std::wstring& part) const;
    // The visible part of the text: from the first visible character, cut to
    // the visible width.
    std::wstring VisiblePart() const;
};

}  // namespace QuenzaEngine
