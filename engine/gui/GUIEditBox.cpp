/*
 * Builds the edit box on GUIWindow. Each input pass takes at most one typed entry, sends
 * characters to TypeCharacter and editing keys to TypeKey, then prints the visible slice and, in
 * alternate blink periods, the caret glyph. The caret and the first visible index move together.
 * ScrollToCaret pushes the view forward until the caret fits, while Advance and ScrollBack jump it
 * by kScrollJump. Without a font every measure is zero.
 */
#include "engine/gui/GUIEditBox.h"

#include <algorithm>
#include <cmath>

#include "engine/core/TimerManager.h"
#include "engine/gui/GUIFont.h"
#include "engine/gui/GUIFontManager.h"
#include "engine/input/Controls.h"
#include "engine/sound/GUISoundManager.h"

namespace QuenzaEngine {

namespace {

// Editing keys, as Windows virtual-key codes.
constexpr std::uint16_t kBackspace = 8;
constexpr std::uint16_t kEnd = 35;
constexpr std::uint16_t kHome = 36;
constexpr std::uint16_t kLeft = 37;
constexpr std::uint16_t kRight = 39;
constexpr std::uint16_t kInsert = 45;
constexpr std::uint16_t kDelete = 46;

constexpr wchar_t kBlank = L' ';
// What a character that the font cannot draw is entered as.
constexpr wchar_t kStandIn = L'a';

// Clamps a negative difference to 0 before it becomes a size_t count, so it cannot turn into a
// huge length.
std::size_t Index(std::int32_t value) {
    return static_cast<std::size_t>(std::max(value, 0));
}

}  // namespace

GUIEditBox::GUIEditBox(GUIFontManager* fontManager, GUISoundManager* soundManager, Camera* camera,
                       std::uint32_t flags, const Vector2& position, const Vector2& size,
                       const Model* model, const ShaderDescriptor* shader, std::int32_t fontIndex,
                       const Color& fontColor, const Vector2& textOffset,
                       std::uint32_t maxCharacterCount, float maxTextWidth, float visibleTextWidth,
                       wchar_t cursorCharacter, GUIWindow* parent)
    : GUIWindow(fontManager, camera, flags, position, size, model, shader, parent),
      soundManager(soundManager),
      fontColor(fontColor),
      textOffset(textOffset),
      cursorCharacter(cursorCharacter),
      cursorString(1, cursorCharacter),
      maxCharacterCount(maxCharacterCount),
      maxTextWidth(maxTextWidth),
      visibleTextWidth(visibleTextWidth) {
    SetFont(fontIndex);
}

void GUIEditBox::SetFont(std::int32_t index) {
    fontIndex = index;
    font = fontManager != nullptr ? fontManager->GetFont(index) : nullptr;
}

float GUIEditBox::Measure(const std::wstring& part) const {
    return font != nullptr ? font->MeasureText(part, 0.0f, -1.0f).x : 0.0f;
}

std::int32_t GUIEditBox::LastCaretPosition() const {
    // Worked in 64 bits, so a count of 0 gives -1 rather than wrapping, then clamped to 0; text of
    // 3 with count 10 gives 3, text of 10 with count 10 gives 9.
    const std::int64_t last = std::min<std::int64_t>(static_cast<std::int64_t>(text.size()),
                                                     std::int64_t{maxCharacterCount} - 1);
    return static_cast<std::int32_t>(std::max<std::int64_t>(last, 0));
}

void GUIEditBox::SetText(const std::wstring& newText) {
    text = newText;
    caret = LastCaretPosition();
    firstVisible = 0;
    ScrollToCaret();
}

bool GUIEditBox::CanInsert(wchar_t character) const {
    if (text.size() + 1 > maxCharacterCount) {
        return false;
    }
    return Measure(text + character) <= maxTextWidth;
}

// The view never passes the caret: with a visible width narrower than the
// caret glyph the caret's own character is the first one shown.
void GUIEditBox::ScrollToCaret() {
    // With 8-unit glyphs, width 40 and caret 6: 48 + 8 > 40, then 40 + 8 > 40, then 32 + 8 fits,
    // so the view stops at 2.
    while (font != nullptr && firstVisible < caret &&
           Measure(text.substr(Index(firstVisible), Index(caret - firstVisible)) + cursorString) >
               visibleTextWidth) {
        ++firstVisible;
    }
}

void GUIEditBox::Advance() {
    const std::int32_t oldCaret = caret;
    const std::int32_t oldFirst = firstVisible;
    // First finds where the view would rest with the caret at the end; that caps the jump below.
    caret = LastCaretPosition();
    firstVisible = 0;
    ScrollToCaret();
    const std::int32_t firstAtEnd = firstVisible;
    caret = std::min<std::int32_t>(oldCaret + 1,
                                   static_cast<std::int32_t>(std::int64_t{maxCharacterCount} - 1));
    caret = std::max(caret, 0);
    const std::wstring shown =
        text.substr(std::min(Index(oldFirst), text.size()), Index(caret - oldFirst + 1));
    // When the old view no longer holds the new caret and its glyph, it jumps kScrollJump on, but
    // not past the resting view; old 0, jump 5, resting 3 gives 3.
    firstVisible = Measure(shown + cursorString) > visibleTextWidth
                       ? std::min(firstAtEnd, oldFirst + kScrollJump)
                       : oldFirst;
}

void GUIEditBox::ScrollBack() {
    if (caret <= firstVisible) {
        // Jumps back at most to 0, then moves forward again only as far as the caret needs.
        firstVisible -= std::min(kScrollJump, firstVisible);
        ScrollToCaret();
    }
}

bool GUIEditBox::TypeCharacter(wchar_t character) {
    if (!font->HasGlyph(character) && character != kBlank) {
        character = kStandIn;
    }
    const std::size_t at = Index(caret);
    // Overwriting at the end of the text falls through to an insertion, which is checked against
    // the count and width.
    if (overwrite && at < text.size()) {
        text[at] = character;
    } else if (!CanInsert(character)) {
        return false;
    } else {
        text.insert(std::min(at, text.size()), 1, character);
    }
    Advance();
    return true;
}

bool GUIEditBox::TypeKey(std::uint16_t key) {
    const std::int32_t length = static_cast<std::int32_t>(text.size());
    switch (key) {
        case kInsert:
            overwrite = !overwrite;
            return false;
        case kDelete:
            if (caret >= length) {
                return false;
            }
            text.erase(Index(caret), 1);
            return true;
        case kBackspace:
            if (caret <= 0) {
                return false;
            }
            // A full text keeps its caret on the last character, so there
            // Backspace takes that character away; anywhere else it takes the
            // character before the caret.
            if (caret + 1 == length && text.size() >= maxCharacterCount) {
                text.erase(Index(caret), 1);
            } else {
                text.erase(Index(caret - 1), 1);
                --caret;
                ScrollBack();
            }
            return true;
        case kLeft:
            if (caret > 0) {
                --caret;
                ScrollBack();
            }
            return false;
        case kRight:
            // Uses the same path as an insertion, so the view scrolls the same way.
            if (caret < length) {
                Advance();
            }
            return false;
        case kHome:
            caret = 0;
            firstVisible = 0;
            return false;
        case kEnd:
            caret = LastCaretPosition();
            ScrollToCaret();
            return false;
        default:
            return false;
    }
}

std::wstring GUIEditBox::VisiblePart() const {
    std::wstring part = text.substr(std::min(Index(firstVisible), text.size()));
    std::size_t count = part.size();
    // Drops characters from the end until the slice fits the visible width.
    while (count > 0 && Measure(part.substr(0, count)) > visibleTextWidth) {
        --count;
    }
    part.resize(count);
    return part;
}

bool GUIEditBox::UpdateInput(const Vector2& cursor, bool down, bool pressed) {
    if (!GUIWindow::UpdateInput(cursor, down, pressed) || font == nullptr) {
        return false;
    }
    Color color = fontColor;
    color.a *= GetAlpha();

    bool changed = false;
    std::uint16_t code = 0;
    bool isCharacter = false;
    const Controls* controls = Controls::GetInstance();
    if (keyboard && controls != nullptr && controls->GetTypedCharacter(code, isCharacter)) {
        changed = isCharacter ? TypeCharacter(static_cast<wchar_t>(code)) : TypeKey(code);
    }

    const std::wstring shown = VisiblePart();
    PrintText(0, fontIndex, textOffset, color, shown, 0.0f, -1.0f);

    if (keyboard) {
        const TimerManager* timers = TimerManager::GetInstance();
        const float time = timers != nullptr ? timers->GetClock()->GetTime() : 0.0f;
        // Whole periods of the clock: even periods show the caret and odd ones hide it; 0.5 s is
        // period 1, so the caret is hidden.
        if (static_cast<std::int64_t>(time / kCaretBlinkTime) % 2 == 0) {
            const std::wstring beforeCaret = shown.substr(0, Index(caret - firstVisible));
            PrintText(0, fontIndex, Vector2(textOffset.x + Measure(beforeCaret), textOffset.y),
                      color, cursorString, 0.0f, -1.0f);
        }
    }

    // Only changes to the text play the sound; caret moves and Insert stay silent because TypeKey
    // returns false for them.
    if (changed && soundManager != nullptr) {
        soundManager->PlaySound(printSound);
    }
    return true;
}

bool GUIEditBox::Render() {
    return GUIWindow::Render();
}

}  // namespace QuenzaEngine
