#pragma once
// Test hooks for the window, message and input stand-ins: events pushed into
// SDL's queue (they reach the windows and devices through PeekMessageA, like
// real input), failures of named calls, a lost input device, and the desktop
// values that are otherwise read from the display.

#include <string>

#include "platform/Win32Base.h"

namespace Platform::TestWindowing {

// Pushes a key press or release by SDL scancode (SDL_SCANCODE_A is 4); a
// repeat is an auto-repeated press. False when SDL refused the event.
bool PushKey(int scancode, bool down, bool repeat = false);
// The SDL scancode of a DirectInput key code (DIK_*), or 0 when none.
int ScancodeOfKeyCode(BYTE keyCode);
// Pushes typed text (UTF-8, at most 31 bytes).
bool PushText(const std::string& utf8);
// Pushes a mouse movement to (x, y) in the window's pixels by (dx, dy).
bool PushMouseMotion(HWND window, int x, int y, int dx, int dy);
// Pushes a mouse button change by SDL button number (1 left, 2 middle,
// 3 right, 4 and 5 the side buttons, up to 8).
bool PushMouseButton(HWND window, int button, bool down);
// Pushes a wheel movement in notches (positive: away from the user).
bool PushMouseWheel(HWND window, int notches);
// Pushes a gain or loss of the keyboard focus.
bool PushFocus(HWND window, bool gained);
// Pushes a request to close the window.
bool PushCloseRequest(HWND window);
// Pushes a request to quit the program.
bool PushQuit();
// The title shown on the window's title bar, as UTF-8; empty for no window.
std::string GetWindowTitleUtf8(HWND window);

// Window state changes reported by the window manager.
enum class WindowState { Minimized, Maximized, Restored };
// Pushes a window state change.
bool PushWindowState(HWND window, WindowState state);
// Pushes a move of the window's client area to (x, y) on the screen.
bool PushWindowMoved(HWND window, int x, int y);
// Pushes a resize of the window's client area.
bool PushWindowResized(HWND window, int width, int height);

// Makes the next `times` calls of a named call fail with `result`. Names:
// "RegisterClassA", "CreateWindowExA", "GetDC", "DirectInputCreateEx", and the
// device calls "Keyboard." or "Mouse." followed by "CreateDeviceEx",
// "SetDataFormat", "SetCooperativeLevel", "SetProperty", "Acquire",
// "GetDeviceState" or "GetDeviceData". The Win32 calls answer their failure
// value and ignore `result`.
void FailCall(const std::string& name, HRESULT result, int times = 1);
// Takes every acquired input device away, as when another program seizes it:
// its events are dropped and its reads answer DIERR_INPUTLOST until acquired again.
void LoseInputDevices();

// Sets the desktop's display mode that EnumDisplaySettingsA reports.
void SetDesktopMode(DWORD width, DWORD height, DWORD bitsPerPixel);
// Sets the work area that SystemParametersInfoA reports.
void SetWorkArea(const RECT& area);
// Sets the cursor display counter that ShowCursor moves.
void SetCursorDisplayCounter(int counter);
// The cursor display counter.
int GetCursorDisplayCounter();
// Whether SDL is told to show the cursor.
bool IsSdlCursorShown();

// Destroys every window and class, empties every queue, forgets all injected
// state and failures, and shuts SDL's video down so the next use starts afresh
// (with the video driver named by SDL_VIDEODRIVER at that time).
void Reset();

}  // namespace Platform::TestWindowing
