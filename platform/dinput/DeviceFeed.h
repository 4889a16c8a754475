#pragma once
// What the message pump tells the DirectInput devices. Internal to platform/.

#include "platform/Win32Base.h"

namespace Platform::DirectInputFeed {

// A key went down or up (auto-repeat is not reported).
void KeyChanged(BYTE keyCode, bool down);
// A mouse button (0 to 7) went down or up.
void ButtonChanged(int button, bool down);
// The mouse moved by (dx, dy).
void MouseMoved(int dx, int dy);
// The wheel turned by dz (120 a notch).
void WheelMoved(int dz);
// Every acquired device is taken away.
void LoseDevices();
// Every device forgets its buffered events and movement.
void ResetDevices();

}  // namespace Platform::DirectInputFeed
