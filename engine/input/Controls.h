#pragma once
// The engine's input service: for every key and mouse button of the
// KeyNameTable, whether it is held and whether it went down in this frame,
// queried by name; the input lock; the Windows cursor's visibility; the last
// key typed into the main window; and the cursor position in the main
// window's client pixels. A device implementation fills the key states.

#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "engine/core/GlobalPointerHolder.h"
#include "engine/core/MathTypes.h"
#include "engine/input/KeyNameTable.h"

namespace QuenzaEngine {

class Controls : public GlobalPointerHolder<Controls> {
public:
    // Every key up, the cursor to be shown, input unlocked.
    Controls();
    // Shows the cursor again.
    virtual ~Controls();

    Controls(const Controls&) = delete;
    Controls& operator=(const Controls&) = delete;

    // Per frame, after the device read: follows the button swap, ends the
    // input lock when nothing is held, and re-asserts the cursor's visibility.
    virtual void Update();
    // At the end of the frame: forgets the pressed keys and moves on to the
    // next typed key.
    virtual void EndFrame();

    // Makes every query answer false until no key or button is held.
    void LockInput();
    // Whether input is locked.
    bool IsInputLocked() const { return inputLocked; }
    // Whether the Windows cursor is to be shown.
    bool IsCursorVisible() const { return cursorVisible; }
    // Sets whether the Windows cursor is to be shown and applies it at once.
    void SetCursorVisible(bool visible);
    // Brings the Windows cursor display counter to the shown or hidden side.
    void ApplyCursorVisibility();
    // The key typed into the main window handed on in this frame (keys typed
    // between two frames come one a frame, in order): a virtual-key code or a
    // UTF-16 character; false when locked or when nothing was typed.
    bool GetTypedCharacter(std::uint16_t& code, bool& isCharacter) const;
    // The cursor position in client pixels, mapped into the 4:3 area when a
    // full-screen picture is stretched over a wider or narrower desktop.
    Vector2 GetCursorPosition() const;
    // Places the cursor at a position in the same mapped client pixels.
    void SetCursorPosition(const Vector2& position) const;
    // Whether the named key or button went down in this frame.
    bool IsKeyPressed(const std::string& name) const;
    // Whether the named key or button is held or went down in this frame.
    bool IsKeyDown(const std::string& name) const;
    // Whether any key or button went down in this frame.
    bool IsAnyKeyPressed() const;
    // Whether any key or button is held or went down in this frame.
    bool IsAnyKeyDown() const;

protected:
    // The name that reports device mouse button n (0 to 7) in this frame.
    const std::string& GetMouseButtonName(std::size_t button) const;

    // Every table name: true while held, as last read. Written only by the
    // device implementation.
    std::map<std::string, bool> keyDown;
    // Every table name: true when it went down in this frame's read.
    std::map<std::string, bool> keyPressed;

private:
    void UpdateButtonSwap();
    void UpdateInputLock();
    static bool AnyVirtualKeyHeld();

    bool cursorVisible = true;
    std::array<std::string, KeyNameTable::MouseButtonCount> mouseButtonNames;
    bool inputLocked = false;
    float lockTime = 0.0f;
};

}  // namespace QuenzaEngine
