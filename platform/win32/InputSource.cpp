/*
 * Passes the window code's input state and services to the DirectInput code: held keys become a
 * 256-entry key-code table through KeyMap, buttons are read with a range check, and the other
 * calls forward unchanged.
 */
#include "platform/win32/InputSource.h"

#include <cstring>

#include "platform/win32/KeyMap.h"
#include "platform/win32/WindowSystem.h"

namespace Platform::Win32Input {

namespace {

constexpr BYTE kDown = 0x80;

}  // namespace

// The caller's buffer must hold 256 bytes; scancodes sharing one key code both mark the same
// entry.
void FillHeldKeys(BYTE* state) {
    std::memset(state, 0, 256);
    const auto& input = Win32::GetState().input;
    for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode) {
        const BYTE keyCode = Win32::CodesOfScancode(scancode).keyCode;
        if (input.keyDown[scancode] && keyCode != 0) {
            state[keyCode] = kDown;
        }
    }
}

bool IsButtonHeld(int button) {
    const auto& buttons = Win32::GetState().input.buttonDown;
    return button >= 0 && button < static_cast<int>(buttons.size()) && buttons[button];
}

HINSTANCE ProgramModule() {
    return Win32::ProgramModule();
}

bool StartEvents() {
    return Win32::EnsureVideo();
}

std::optional<HRESULT> TakeFailure(const std::string& name) {
    return Win32::TakeFailure(name);
}

}  // namespace Platform::Win32Input
