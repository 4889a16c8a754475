#pragma once
// What the window stand-in tells the DirectInput stand-in: the keys and
// buttons that SDL's events left held, the program's module, the start of
// SDL's event source and the failures tests asked for. The input devices
// reach the window stand-in through these calls only (and it reaches them
// through platform/dinput/DeviceFeed.h). Internal to platform/.

#include <optional>
#include <string>

#include "platform/Win32Base.h"

namespace Platform::Win32Input {

// Sets state[code] to 0x80 for every held key that has a key code (DIK_*)
// and clears the other 255 entries.
void FillHeldKeys(BYTE* state);
// Whether the mouse button (0 to 7) is held.
bool IsButtonHeld(int button);
// The program's module handle.
HINSTANCE ProgramModule();
// Starts SDL's video (and event) subsystem once; false when it cannot start.
bool StartEvents();
// Takes one pending failure of a named call, if the tests set one.
std::optional<HRESULT> TakeFailure(const std::string& name);

}  // namespace Platform::Win32Input
