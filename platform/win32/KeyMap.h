#pragma once
// The keyboard's keys: SDL scancode to DirectInput key code and virtual-key code.

#include "platform/Win32Base.h"

namespace Platform::Win32 {

struct KeyCodes {
    BYTE keyCode;     // DIK_* code, 0 when the key has none
    BYTE virtualKey;  // VK_* code (left/right variant for modifiers), 0 when none
};

// The codes of an SDL scancode; both 0 for keys outside the table.
KeyCodes CodesOfScancode(int scancode);
// The SDL scancode of a DirectInput key code, or 0.
int ScancodeOfKeyCode(BYTE keyCode);
// The virtual-key code a key message carries: VK_SHIFT, VK_CONTROL and VK_MENU
// for either side's modifier, the code itself for every other key.
BYTE MessageVirtualKey(BYTE virtualKey);

}  // namespace Platform::Win32
